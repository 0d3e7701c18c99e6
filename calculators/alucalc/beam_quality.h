#pragma once
// Beam quality of a spectrum in aluminium: half-value layers, effective
// energies and photon fluence per exposure. Pure computation over the three
// per-bin arrays; reading and writing the files is main.cpp's job.
#include "formats/data_tables.h"
#include "formats/work_files.h"

namespace alucalc {

// Refuses, with an InputError naming the table and the line, tables that
// the computation cannot use (their rows' order the readers check): every
// coefficient whose logarithm is taken (aluminium, rows 1 to 300) or that
// weighs the sums divided by (air, rows 2 to 300; row 1 is never used)
// must be a finite number above 0.
void CheckTables(const formats::BinTableRows& aluminum, const formats::BinTableRows& air);

// Results as computed. A value that could not be computed is 0 (see the
// note above formats::BeamQuality for when that happens).
struct BeamQualityValues {
  float first_hvl = 0;             // cm Al
  float second_hvl = 0;            // cm Al
  float effective_energy1 = 0;     // keV
  float effective_energy2 = 0;     // keV
  float fluence_per_exposure = 0;  // photons per mm^2 per 1 C/kg
};

// mu_aluminum: 1/cm; mu_en_air: cm^2/g; relative_fluence: the spectrum.
// Element i is energy bin i (0.5*i keV); element 0 is not used.
BeamQualityValues ComputeBeamQuality(const formats::BinArrayF& mu_aluminum,
                                     const formats::BinArrayF& mu_en_air,
                                     const formats::BinArrayF& relative_fluence);

// Energy (keV) at which aluminium's coefficient equals ln 2 / hvl (hvl in
// cm), interpolated log-log between the bins around it; 0 when hvl is not
// positive or the coefficient lies below the table's last bin.
float EffectiveEnergy(const formats::BinArrayF& mu_aluminum, float hvl);

// The five values of "HVL_S2.dat": half-value layers in mm.
formats::BeamQuality ToBeamQualityRecord(const BeamQualityValues& values);

}  // namespace alucalc
