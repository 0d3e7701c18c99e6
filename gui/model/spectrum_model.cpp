/*
 * Computes the incident spectrum: for each phase step of the waveform the electron energy t0 =
 * V·sin(phi) gives a bremsstrahlung spectrum summed over electron energies, damped by
 * self-absorption along cot(theta)(t0²−t²)/(ρC), with K lines above 70 keV. The steps are weighted
 * and averaged, then filtered by Al and Cu and divided by energy. The limits and checks come
 * before; emptySpectrumCause reruns the model with least filtration to explain an empty result.
 */
#include "model/spectrum_model.h"

#include <cmath>

namespace gui {

namespace {

constexpr double kPi = 3.14159;              // the model's own value of pi
constexpr double kTungstenDensity = 19.3;    // g/cm^3
constexpr double kElectronRestEnergy = 511;  // keV
constexpr double kKLineThreshold = 70;       // keV, T0 above which K lines appear
constexpr double kSinglePhaseKnee = 0.75;    // sine at which the weight reaches 1
constexpr double kSinglePhaseExponent = 1.5;

double radians(double degrees) { return kPi * degrees / 180.0; }

// Thomson-Whiddington constant C of the electron range in tungsten.
double rangeConstant(double t0) {
  return 141766 + 12157 * t0 - 111.046 * t0 * t0 + 0.552536 * t0 * t0 * t0 -
         0.000970158 * t0 * t0 * t0 * t0;
}

// K-line yield factor, 0 at and below 70 keV.
double kLineFactor(double t0) {
  // Written as a negated comparison so that a NaN t0 also gives 0.
  if (!(t0 > kKLineThreshold)) return 0;
  return (std::sqrt(8.79856 * t0 - 595.149) - 4.55528) / 4.39928;
}

struct KLine {
  int bin;
  double share;
};
constexpr KLine kKLines[] = {{119, 0.5048}, {116, 0.2908}, {134, 0.162}, {138, 0.0424}};

}  // namespace

LimitedValue limitTubeVoltage(double kv) {
  // 150 kV or more becomes 149.5 and 30 or less becomes 30, each with new box text; values between
  // pass unchanged.
  if (kv >= kTubeVoltageCeiling) return {kMaxTubeVoltage, std::string("149.5")};
  if (kv <= kMinTubeVoltage) return {kMinTubeVoltage, std::string("30")};
  return {kv, std::nullopt};
}

LimitedValue limitInherentFiltration(double cm) {
  if (cm < kMinInherentCm) return {kMinInherentCm, std::string("1")};
  return {cm, std::nullopt};
}

double pathFactor(double targetAngleDegrees) { return 1.0 / std::tan(radians(targetAngleDegrees)); }

SpectrumRefusal checkConditions(const SpectrumConditions& c) {
  // NaN fails both comparisons and is refused as well.
  if (!(c.targetAngle > 0 && c.targetAngle < 90)) return SpectrumRefusal::TargetAngle;
  if (!(c.alCm >= 0 && c.cuCm >= 0)) return SpectrumRefusal::NegativeFilter;
  return SpectrumRefusal::None;
}

int phaseStepCount(int rectification) {
  switch (rectification) {
    case 2:
      return 16;  // 75..90 degrees by 1
    case 3:
      return 45;  // 2..90 degrees by 2
    // Rectification 1 and any other value use a single step at 90 degrees, so t0 equals the tube
    // voltage.
    default:
      return 1;  // 90 degrees
  }
}

double phaseWeight(int rectification, double phiDegrees) {
  if (rectification != 3) return 1.0;
  // Example: phi 30 gives 0.5 / 0.75 = 0.667 and a weight of about 0.544; from about 48.6 degrees
  // on the ratio is capped and the weight is 1.
  double s = std::sin(radians(phiDegrees)) / kSinglePhaseKnee;
  if (s > 1) s = 1;
  return std::pow(s, kSinglePhaseExponent);
}

double computeIncidentSpectrum(const SpectrumConditions& c, const AttenuationTables& mu,
                               BinArray& incident, BinArray& phase) {
  for (int i = 1; i <= kBins; ++i) incident[i] = 0;
  const double v = c.tubeVoltage;
  const double cot = pathFactor(c.targetAngle);
  const int steps = phaseStepCount(c.rectification);
  // First angle and step agree with phaseStepCount: 75..90 by 1 for 2, 2..90 by 2 for 3, else 90
  // alone.
  const double firstPhi = c.rectification == 2 ? 75 : c.rectification == 3 ? 2 : 90;
  const double phiStep = c.rectification == 3 ? 2 : 1;

  double lastT0 = 0;
  for (int step = 0; step < steps; ++step) {
    const double phi = firstPhi + phiStep * step;
    const double t0 = v * std::sin(radians(phi));
    lastT0 = t0;
    const double w = phaseWeight(c.rectification, phi);
    const double cRange = rangeConstant(t0);
    const double b0 = 0.03658 + 0.000029 * t0;

    int lastBin = 1;
    double total = 0;
    // Bins run from 2 up to t0's bin; with bins of 0.5 keV, t0 = 80 reaches bin 160.
    for (int i = 2; i <= t0 / kKeVPerBin && i <= kBins; ++i) {
      const double e = kKeVPerBin * i;
      double s = 0;
      // Sums over electron energies t from the bin energy up to t0 in bin steps, each damped by
      // tungsten attenuation over its depth x.
      for (int n = 0;; ++n) {
        const double t = e + kKeVPerBin * n;
        if (t > t0) break;
        const double r = e / t;
        const double b =
            b0 * (1 - 5.049 * r + 10.847 * r * r - 10.516 * r * r * r + 3.842 * r * r * r * r);
        const double d = 1036.1 * std::exp(-0.04695 * t) + 202.41;
        const double x = cot * (t0 * t0 - t * t) / (kTungstenDensity * cRange);
        s += std::exp(-mu.tungsten[i] * x) * b * (1 + kElectronRestEnergy / t) / d;
      }
      phase[i] = s;
      total += s;
      lastBin = i;
    }
    if (t0 > kKLineThreshold) {
      // The K lines take a percentage of this step's bremsstrahlung total, split over four bins by
      // shares that add up to 1.
      const double pk = 0.01 * kLineFactor(t0) * total;
      for (const KLine& line : kKLines) phase[line.bin] += line.share * pk;
    }
    for (int i = 2; i <= lastBin; ++i) incident[i] += w * phase[i];
  }

  // The mean over the step count; phi rises to 90, so the last step's t0 is the largest and covers
  // every filled bin.
  for (int i = 2; i <= lastT0 / kKeVPerBin && i <= kBins; ++i) incident[i] /= steps;

  double peak = 0;
  // Inherent and added aluminium attenuate together; dividing by the bin energy turns the result
  // into photon fluence per bin.
  for (int i = 2; i <= v / kKeVPerBin && i <= kBins; ++i) {
    incident[i] *= std::exp(-mu.aluminum[i] * (c.inherentCm + c.alCm)) *
                   std::exp(-mu.copper[i] * c.cuCm) / (kKeVPerBin * i);
    if (incident[i] > peak) peak = incident[i];
  }
  return peak;
}

SpectrumRefusal emptySpectrumCause(const SpectrumConditions& c, const AttenuationTables& mu) {
  SpectrumConditions least = c;
  least.inherentCm = kMinInherentCm;
  least.alCm = 0;
  least.cuCm = 0;
  BinArray incident{}, phase{};
  const double peak = computeIncidentSpectrum(least, mu, incident, phase);
  // A finite positive peak with least filtration means the filters removed the photons; otherwise
  // the target angle is blamed.
  return peak > 0 && std::isfinite(peak) ? SpectrumRefusal::Empty : SpectrumRefusal::TargetAbsorbs;
}

}  // namespace gui
