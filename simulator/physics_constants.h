#pragma once
// Constants shared by the transport, the samplers and the run. They are
// single-precision on purpose: the results depend on these exact values.
#include "formats/history_share.h"
#include "formats/work_files.h"

namespace photrak {

inline constexpr float kPi = 3.141592f;               // seven digits, as the run has always used
inline constexpr float kElectronRestEnergy = 511.0f;  // keV
inline constexpr float kWavelengthEnergy = 12.4f;     // keV * Angstrom (lambda = 12.4 / E)
inline constexpr float kKeVPerBin = formats::kKeVPerBin;  // keV per energy bin
// 5 keV: below it a photon is dropped, and no history starts.
inline constexpr float kEnergyCutoff = kKeVPerBin * formats::kFirstSimulatedBin;

}  // namespace photrak
