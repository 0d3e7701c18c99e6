#pragma once
// Constants shared by the transport, the samplers and the run. They are
// single-precision on purpose: the results depend on these exact values.

namespace photrak {

inline constexpr float kPi = 3.141592f;               // seven digits, as the run has always used
inline constexpr float kEnergyCutoff = 5.0f;          // keV
inline constexpr float kElectronRestEnergy = 511.0f;  // keV
inline constexpr float kWavelengthEnergy = 12.4f;     // keV * Angstrom (lambda = 12.4 / E)
inline constexpr float kBinWidth = 0.5f;              // keV per energy bin

}  // namespace photrak
