#pragma once
// The variables that several windows share (Module1's variables): one set
// for both editions; a variable never set counts as 0. They keep the names
// the system gives them.
#include <array>

#include "model/bins.h"
#include "model/edition.h"

namespace gui {

struct SharedState {
  // Start window and main input windows.
  gui::Edition Edition = gui::Edition::None;
  int Rectification = 0;  // 1 constant potential, 2 three-phase 12-peak, 3 single-phase

  // Attenuation tables (1/cm) and the spectrum model.
  BinArray MuTungsten{};
  BinArray MuAluminum{};
  BinArray MuCopper{};
  BinArray MuLead{};
  BinArray IncidentSpectrum{};
  BinArray PhaseSpectrum{};
  // Each computation reads only the tables it needs, so each set keeps its
  // own state: the spectrum's three (tungsten, aluminium, copper) and lead.
  bool TablesRead = false;     // MuTungsten, MuAluminum and MuCopper were read
  bool LeadTableRead = false;  // MuLead was read

  // Presses that arrive while an earlier one is inside its yields or
  // waits are ignored (BusyGuard).
  bool SpectrumBusy = false;         // the spectrum button of either main window
  bool BeamQualityBusy = false;      // the spectrum window's OK
  bool SimulationStartBusy = false;  // a start dialog's start (both write "B2F.txt")
  // Counts the spectra written to "B_SPCTL.dat": a beam quality read
  // belongs to the spectrum of the count it was read for.
  unsigned SpectrumGeneration = 0;

  // The loaded result, its refined map and beam geometry are App::result.
  bool ResultLoadBusy = false;  // a load of either edition is inside its yield
  bool KermaMapBusy = false;    // a map button of either edition waits or yields
};

}  // namespace gui
