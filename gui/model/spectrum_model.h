#pragma once
// Tucker's formula for the incident X-ray spectrum of a tungsten target:
// bremsstrahlung with self-absorption, averaged over the phase steps of the
// tube-voltage waveform, the four tungsten K lines, then Al/Cu filtration
// and conversion to photon fluence per energy bin. Pure: tests call it
// directly.
#include <optional>
#include <string>

#include "model/bins.h"

namespace gui {

inline constexpr double kMaxTubeVoltage = 149.5;    // kV, what 150 kV or more becomes
inline constexpr double kTubeVoltageCeiling = 150;  // kV
inline constexpr double kMinTubeVoltage = 30;       // kV
inline constexpr double kMinInherentCm = 0.1;       // cm, 1 mm Al equivalent

// A condition after its limit: the value to use and, when the limit
// changed it, the text the box is given.
struct LimitedValue {
  double value = 0;
  std::optional<std::string> newText;
};
LimitedValue limitTubeVoltage(double kv);
LimitedValue limitInherentFiltration(double cm);

struct SpectrumConditions {
  double tubeVoltage = 0;  // kV, after its limit
  double targetAngle = 0;  // degrees
  double inherentCm = 0;   // cm Al, after its limit
  double alCm = 0;         // cm
  double cuCm = 0;         // cm
  int rectification = 1;   // 1, 2 or 3
};

struct AttenuationTables {
  const BinArray& tungsten;
  const BinArray& aluminum;
  const BinArray& copper;
};

// Why a computation is refused before anything is written. Empty: no
// photon passes the filters; TargetAbsorbs: no photon leaves the target at
// this target angle, whatever the filters.
enum class SpectrumRefusal { None, TargetAngle, NegativeFilter, Empty, TargetAbsorbs };

// Conditions the model cannot handle: a target angle that gives no sound
// path factor (not above 0 or not below 90 degrees) or a negative filter.
SpectrumRefusal checkConditions(const SpectrumConditions& c);

// The path factor 1 / tan(theta), with the constant 3.14159 for pi.
double pathFactor(double targetAngleDegrees);

// Phase angles (degrees) and the weight of each step.
int phaseStepCount(int rectification);
double phaseWeight(int rectification, double phiDegrees);

// Accumulates the spectrum into `incident` (bins 1..300 are zeroed first)
// using `phase` as the per-step work array, and returns the largest
// filtered bin (the peak; 0 when no bin is positive).
double computeIncidentSpectrum(const SpectrumConditions& c, const AttenuationTables& mu,
                               BinArray& incident, BinArray& phase);

// For a spectrum that came out empty: TargetAbsorbs when the least
// filtration the model allows (1 mm Al, no added filter) leaves no photon
// either, so only the target angle (through the self-absorption path
// 1 / tan(theta)) can be the cause; Empty when the filters took them.
SpectrumRefusal emptySpectrumCause(const SpectrumConditions& c, const AttenuationTables& mu);

}  // namespace gui
