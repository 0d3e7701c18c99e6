#include "beam_quality.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "formats/text_error.h"

namespace alucalc {
namespace {

using formats::BinArrayF;
using formats::kBins;

constexpr int kFirstWeightedBin = 11;              // 5.5 keV: lower bins carry no weight
constexpr int kFirstFluenceBin = 2;                // 1 keV: bin 1 is never used
constexpr float kKeVPerBin = formats::kKeVPerBin;  // keV per bin index
constexpr float kStepThickness = 0.01f;            // cm of aluminium per curve step
constexpr float kPercent = 100.0f;
constexpr float kHalfLevel = 50.0f;     // percent
constexpr float kQuarterLevel = 25.0f;  // percent
constexpr float kLn2 = 0.693147f;
constexpr float kErgPerKeV = 1.602e-9f;
constexpr float kErgPerBinIndex = kErgPerKeV * kKeVPerBin;
constexpr float kErgPerGramPerRoentgen = 86.9f;  // erg/g in air
constexpr float kRoentgenPerCoulombPerKg = 3876.0f;
constexpr float kMmPerCm = formats::kMmPerCm;
constexpr float kCm2PerMm2 = 1.0f / (kMmPerCm * kMmPerCm);

// The curve's nominal 300 steps (3 cm) are continued, for hard beams whose
// quarter-value thickness lies beyond them, up to 999 steps: then every
// half-value layer found stays below 9.99 cm, inside the "(F6.3)" field in mm.
constexpr int kNominalSteps = 300;
constexpr int kMaxSteps = 999;
static_assert(kMaxSteps >= kNominalSteps);

// "(F15.0)" holds 14 digits and the point.
constexpr float kFluenceFieldLimit = 1.0e14f;

using Curve = std::array<float, kMaxSteps + 1>;  // [1..steps], percent

// Thickness (cm) where the curve first falls below `level`, counting from
// step 2 and interpolating ln R between the two steps around it.
std::optional<float> ThicknessBelow(const Curve& r, int steps, float level) {
  for (int k = 2; k <= steps; ++k) {
    if (r[k] < level) {
      const float lower = std::log(r[k - 1]);
      const float fraction = (std::log(level) - lower) / (std::log(r[k]) - lower);
      return (static_cast<float>(k - 1) + fraction) * kStepThickness;
    }
  }
  return std::nullopt;
}

float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

// The last bin the sums run to, one past the spectrum's last non-zero bin;
// 0 when every bin is 0. After a non-zero bin 300 they stop at 300: bin
// 301 lies past the table and would only add zeros.
int LastSummedBin(const BinArrayF& relative_fluence) {
  for (int i = kBins; i >= 1; --i) {
    if (relative_fluence[i] != 0.0f) return i < kBins ? i + 1 : kBins;
  }
  return 0;
}

// Each bin's share of the spectrum's air kerma, mu_en(E) times fluence
// times E, from kFirstWeightedBin to `last`; none when the kerma is 0.
std::optional<BinArrayF> AirKermaShares(const BinArrayF& mu_en_air,
                                        const BinArrayF& relative_fluence, int last) {
  BinArrayF share{};
  float kerma = 0.0f;
  for (int i = kFirstWeightedBin; i <= last; ++i) {
    share[i] = mu_en_air[i] * relative_fluence[i] * static_cast<float>(i) * kKeVPerBin;
    kerma += share[i];
  }
  if (kerma == 0.0f) return std::nullopt;
  for (int i = kFirstWeightedBin; i <= last; ++i) share[i] = share[i] / kerma;
  return share;
}

// The air kerma left behind 1..steps curve steps of aluminium, in percent
// of the unfiltered one: the nominal steps, and past them until it falls
// below the quarter level or the curve ends.
struct Transmission {
  Curve percent{};
  int steps = 0;
};

Transmission TransmissionInAluminum(const BinArrayF& mu_aluminum, BinArrayF share, int last) {
  // The shares' sum as rounded, not 1, is what the curve starts from.
  float unfiltered = 0.0f;
  for (int i = kFirstWeightedBin; i <= last; ++i) unfiltered += share[i];
  Transmission t;
  while (t.steps < kMaxSteps) {
    ++t.steps;
    float filtered = 0.0f;
    for (int i = kFirstWeightedBin; i <= last; ++i) {
      share[i] = share[i] * std::exp(-mu_aluminum[i] * kStepThickness);
      filtered += share[i];
    }
    t.percent[t.steps] = filtered / unfiltered * kPercent;
    if (t.steps >= kNominalSteps && t.percent[t.steps] < kQuarterLevel) break;
  }
  return t;
}

// Photons per mm^2 of the spectrum's shape scaled to an exposure of 1 C/kg.
float FluencePerExposure(const BinArrayF& mu_en_air, const BinArrayF& relative_fluence, int last) {
  float photons = 0.0f;
  float air_kerma = 0.0f;  // erg/g
  for (int i = kFirstFluenceBin; i <= last; ++i) {
    photons += relative_fluence[i];
    air_kerma += mu_en_air[i] * relative_fluence[i] * static_cast<float>(i) * kErgPerBinIndex;
  }
  const float roentgen = air_kerma / kErgPerGramPerRoentgen;
  const float to_unit_exposure = kRoentgenPerCoulombPerKg / roentgen;
  return FiniteOrZero(to_unit_exposure * photons * kCm2PerMm2);
}

void CheckTable(const char* file, const formats::BinTableRows& t, int first_row, const char* use) {
  for (int i = first_row; i <= kBins; ++i) {
    if (!(t.value[i] > 0.0f && std::isfinite(t.value[i])))
      throw formats::InputError(
          file, i, std::string("the coefficient must be a finite number above 0: ") + use);
  }
}

}  // namespace

void CheckTables(const formats::BinTableRows& aluminum, const formats::BinTableRows& air) {
  CheckTable(formats::kAluminumTableName, aluminum, 1, "its logarithm is taken");
  CheckTable(formats::kMuEnAirTableName, air, kFirstFluenceBin,
             "it weighs the air kerma that the results are divided by");
}

float EffectiveEnergy(const BinArrayF& mu_aluminum, float hvl) {
  if (!(hvl > 0.0f)) return 0.0f;
  const float mu = kLn2 / hvl;
  for (int i = 2; i <= kBins; ++i) {
    if (mu_aluminum[i] < mu) {
      const float ln_mu_i = std::log(mu_aluminum[i]);
      const float f = (ln_mu_i - std::log(mu)) / (ln_mu_i - std::log(mu_aluminum[i - 1]));
      const float ln_e = std::log(kKeVPerBin * static_cast<float>(i));
      const float ln_e_below = std::log(kKeVPerBin * static_cast<float>(i - 1));
      return FiniteOrZero(std::exp(ln_e - f * (ln_e - ln_e_below)));
    }
  }
  return 0.0f;
}

BeamQualityValues ComputeBeamQuality(const BinArrayF& mu_aluminum, const BinArrayF& mu_en_air,
                                     const BinArrayF& relative_fluence) {
  BeamQualityValues out;
  const int last = LastSummedBin(relative_fluence);
  if (last == 0) return out;
  if (const auto shares = AirKermaShares(mu_en_air, relative_fluence, last)) {
    const Transmission transmission = TransmissionInAluminum(mu_aluminum, *shares, last);
    const auto half = ThicknessBelow(transmission.percent, transmission.steps, kHalfLevel);
    const auto quarter = ThicknessBelow(transmission.percent, transmission.steps, kQuarterLevel);
    if (half) {
      out.first_hvl = FiniteOrZero(*half);
      if (quarter) out.second_hvl = FiniteOrZero(*quarter - *half);
    }
    out.effective_energy1 = EffectiveEnergy(mu_aluminum, out.first_hvl);
    out.effective_energy2 = EffectiveEnergy(mu_aluminum, out.second_hvl);
  }
  out.fluence_per_exposure = FluencePerExposure(mu_en_air, relative_fluence, last);
  return out;
}

formats::BeamQuality ToBeamQualityRecord(const BeamQualityValues& v) {
  formats::BeamQuality q;
  q.first_hvl_mm = v.first_hvl * kMmPerCm;
  q.effective_energy1 = v.effective_energy1;
  q.second_hvl_mm = v.second_hvl * kMmPerCm;
  q.effective_energy2 = v.effective_energy2;
  q.fluence_per_exposure =
      std::abs(v.fluence_per_exposure) < kFluenceFieldLimit ? v.fluence_per_exposure : 0.0f;
  return q;
}

}  // namespace alucalc
