#include "interaction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "draw_tables.h"
#include "lagged_fibonacci_rng.h"

namespace photrak {

FormFactorTable MakeFormFactorTable(const formats::PhantomTable& table) {
  FormFactorTable t;
  for (int r = 1; r <= FormFactorTable::kRows; ++r) {
    t.x[r] = table.form_factor[r][0];
    t.f[r] = table.form_factor[r][1];
    t.s[r] = table.form_factor[r][2];
  }
  for (int r = 2; r <= FormFactorTable::kRows; ++r) {
    t.x_step[r] = t.x[r] - t.x[r - 1];
    t.f_step[r] = t.f[r] - t.f[r - 1];
    t.s_slope[r] = (t.s[r] - t.s[r - 1]) / t.x_step[r];
  }
  t.f_max = t.f[FormFactorTable::kRows];
  t.s_max = t.s[FormFactorTable::kRows];

  constexpr int n = FormFactorTable::kRows;
  constexpr int buckets = FormFactorTable::kBuckets;
  t.q_bucket_scale = static_cast<float>(buckets) / kMaxMomentumTransferForS;
  t.r_bucket_scale = t.f_max > 0.0f ? static_cast<float>(buckets) / t.f_max : 0.0f;
  for (int b = 0; b <= buckets; ++b) {
    // Lower bounds in double: below every float value that falls in b + 1.
    const double q_low = static_cast<double>(b) / buckets * kMaxMomentumTransferForS;
    const double r_low = static_cast<double>(b) / buckets * t.f_max;
    int rq = 2, rr = 2;
    while (rq < n && t.x[rq] <= q_low) ++rq;
    while (rr < n && t.f[rr] <= r_low) ++rr;
    t.q_start[b] = static_cast<std::uint8_t>(rq);
    t.r_start[b] = static_cast<std::uint8_t>(rr);
  }
  return t;
}

namespace {

// The least share of its trials that each sampler must be able to accept
// at every energy a photon scatters at: the samplers have no bound on
// their trials, and a table that lets one accept less would make a run
// of 10^9 histories last days. Far below the committed table's: the
// Compton sampler accepts 0.30 of its trials at 5 keV, the coherent at
// least 0.18.
constexpr double kMinAcceptance = 0.01;
constexpr int kDrawSteps = 256;  // steps of U2 per Kahn branch in the Compton bound

// What the samplers' searches and interpolations need of the rows.
std::optional<TableFault> CheckFormFactorRows(const formats::PhantomTable& table) {
  constexpr int n = FormFactorTable::kRows;
  const auto& ff = table.form_factor;
  for (int r = 1; r <= n; ++r)
    for (float v : ff[r])
      if (!std::isfinite(v)) return TableFault{r, "every value must be a finite number"};
  for (int r = 2; r <= n; ++r) {
    if (!(ff[r][0] > ff[r - 1][0]))
      return TableFault{r, "the momentum transfer x must rise from row to row"};
    if (ff[r][1] < ff[r - 1][1]) return TableFault{r, "the cumulative form factor F must not fall"};
  }
  if (!(ff[n][0] >= kMaxMomentumTransferForS))
    return TableFault{n, "the last momentum transfer x must be at least 10"};
  if (!(ff[n][1] > 0.0f)) return TableFault{n, "the last form factor F must be above 0"};
  if (ff[2][1] == ff[1][1] && ff[1][1] > 0.0f)
    return TableFault{2, "F of row 2 must exceed F of row 1 unless F of row 1 is 0"};
  if (!(ff[n][2] > 0.0f)) return TableFault{n, "the last scattering function S must be above 0"};
  return std::nullopt;
}

// The last row whose x lies within the reach q of a photon (row 1 at least).
int LastRowWithin(const FormFactorTable& t, float reach) {
  int last = 1;
  while (last < FormFactorTable::kRows && t.x[last + 1] <= reach) ++last;
  return last;
}

// Coherent: a trial with s = q * 12.4 / E <= 1 is kept for every U' up to
// 0.5 at least. Its q comes from one draw, which takes one of the
// generator's 16384 values: each is tried, as the sampler computes it, at
// the 5 keV cut-off. A higher energy keeps every q that 5 keV keeps, so
// half their share bounds the acceptance from below at every energy.
std::optional<TableFault> CheckCoherentAcceptance(const FormFactorTable& t) {
  const float q_reach = kEnergyCutoff / kWavelengthEnergy;
  std::int32_t kept = 0;
  for (std::int32_t w = 0; w < LaggedFibonacciRng::kModulus; ++w) {
    const float q = CoherentMomentumTransfer(t, LaggedFibonacciRng::UniformOfWord(w) * t.f_max);
    if (q * kWavelengthEnergy / kEnergyCutoff <= 1.0f) ++kept;
  }
  const double bound = 0.5 * kept / LaggedFibonacciRng::kModulus;
  if (bound >= kMinAcceptance) return std::nullopt;
  char text[320];
  if (kept == 0) {
    const float q_min = CoherentMomentumTransfer(t, 0.0f);
    std::snprintf(
        text, sizeof text,
        "F leaves the coherent sampler no momentum transfer x below %g (this row), so it could "
        "never scatter a photon below %g keV; photons scatter down to %g keV, which takes an x "
        "of at most %.4g",
        static_cast<double>(q_min), static_cast<double>(q_min * kWavelengthEnergy),
        static_cast<double>(kEnergyCutoff), static_cast<double>(q_reach));
    return TableFault{FormFactorRow(t, 0.0f) - 1, text};
  }
  const int last = LastRowWithin(t, q_reach);
  std::snprintf(text, sizeof text,
                "F gives only %.2g of the coherent sampler's trials an x within the reach of a %g "
                "keV photon (at most %.4g, rows 1 to %d), so it would accept as few as %.2g of "
                "them; a table must let it accept at least %g",
                2.0 * bound, static_cast<double>(kEnergyCutoff), static_cast<double>(q_reach), last,
                bound, kMinAcceptance);
  return TableFault{last, text};
}

// The least S / Smax over q in [qa, qb], at most 1 (U4 < 1 passes it);
// 1 from q = 10 on, where there is no S test. S is linear between rows,
// so its least value lies at an end or at a row between.
double LeastSRatio(const FormFactorTable& t, double qa, double qb) {
  if (qa >= kMaxMomentumTransferForS) return 1.0;
  const float lo = static_cast<float>(qa);
  const float hi = std::min(static_cast<float>(qb), std::nextafter(kMaxMomentumTransferForS, 0.0f));
  float least = std::min(IncoherentScatteringFunction(t, lo), IncoherentScatteringFunction(t, hi));
  for (int r = MomentumTransferRow(t, lo); r <= FormFactorTable::kRows && t.x[r] < hi; ++r)
    least = std::min(least, t.s[r]);
  return std::clamp(static_cast<double>(least) / t.s_max, 0.0, 1.0);
}

// A lower bound of the share of Compton trials accepted at e (keV): each
// of Kahn's branches is cut into equal steps of its draw U2, and on each
// step the Klein-Nishina bound and S / Smax are taken at their least
// values over the step's range of eta and of q.
double ComptonAcceptanceBound(const FormFactorTable& t, double e) {
  const double a = kElectronRestEnergy / e;
  const double p = (a + 2.0) / (9.0 * a + 2.0);
  auto q_of = [&](double eta) {
    return std::sqrt(std::min(2.0, a * (eta - 1.0)) / 2.0) * e / kWavelengthEnergy;
  };
  auto low_bound = [](double eta) { return 4.0 * (1.0 / eta - 1.0 / (eta * eta)); };
  auto square = [&](double eta) { return (1.0 + a - a * eta) * (1.0 + a - a * eta); };
  double low = 0.0, high = 0.0;
  for (int k = 0; k < kDrawSteps; ++k) {
    const double u0 = static_cast<double>(k) / kDrawSteps;
    const double u1 = static_cast<double>(k + 1) / kDrawSteps;
    // U1 <= P: eta = 1 + (2/A) U2; the bound has one peak, so its least
    // value on a step lies at an end.
    const double l0 = 1.0 + 2.0 / a * u0, l1 = 1.0 + 2.0 / a * u1;
    low += std::min({1.0, low_bound(l0), low_bound(l1)}) * LeastSRatio(t, q_of(l0), q_of(l1));
    // U1 > P: eta = (A + 2) / (A + 2 (1 - U2)); of 0.5 (g^2 + 1/eta) the
    // square is least at an end, or 0 where g = 1 + A - A eta crosses 0.
    const double h0 = (a + 2.0) / (a + 2.0 * (1.0 - u0)), h1 = (a + 2.0) / (a + 2.0 * (1.0 - u1));
    const double zero = (1.0 + a) / a;
    const double g2 = h0 <= zero && zero <= h1 ? 0.0 : std::min(square(h0), square(h1));
    high += std::min(1.0, 0.5 * (g2 + 1.0 / h1)) * LeastSRatio(t, q_of(h0), q_of(h1));
  }
  return (p * low + (1.0 - p) * high) / kDrawSteps;
}

// Compton: a trial whose q has S(q) > 0 is kept for small enough U4. S is
// linear between rows, so its largest value within the reach of a 5 keV
// photon lies at 0, at a row or at the reach; a higher energy reaches
// further.
std::optional<TableFault> CheckComptonCanAccept(const FormFactorTable& t) {
  const float q_reach = kEnergyCutoff / kWavelengthEnergy;
  float s_best =
      std::max(IncoherentScatteringFunction(t, 0.0f), IncoherentScatteringFunction(t, q_reach));
  const int last = LastRowWithin(t, q_reach);
  for (int r = 1; r <= last && t.x[r] <= q_reach; ++r)
    if (t.x[r] >= 0.0f) s_best = std::max(s_best, t.s[r]);
  if (s_best > 0.0f) return std::nullopt;
  char text[240];
  std::snprintf(
      text, sizeof text,
      "the scattering function S is not above 0 anywhere from x = 0 to %.4g (this row and "
      "before), the reach of a %g keV photon, so the Compton sampler could never scatter one",
      static_cast<double>(q_reach), static_cast<double>(kEnergyCutoff));
  return TableFault{last, text};
}

// Compton: S must let the sampler accept enough of its trials at every
// energy a photon has, from the cut-off to the top bin (tried every half
// keV); the lowest energy where it falls short is named.
std::optional<TableFault> CheckComptonAcceptance(const FormFactorTable& t) {
  if (auto never = CheckComptonCanAccept(t)) return never;
  for (int bin = formats::kFirstSimulatedBin; bin <= formats::kBins; ++bin) {
    const double e = kKeVPerBin * bin;
    const double bound = ComptonAcceptanceBound(t, e);
    if (bound >= kMinAcceptance) continue;
    const float q_reach = static_cast<float>(e / kWavelengthEnergy);
    const int last = LastRowWithin(t, q_reach);
    char text[320];
    std::snprintf(text, sizeof text,
                  "S / Smax is so small from x = 0 to %.4g (rows 1 to %d), the reach of a %g keV "
                  "photon, that the Compton sampler would accept as few as %.2g of its trials "
                  "(Smax is S of row 45, %g); a table must let it accept at least %g",
                  static_cast<double>(q_reach), last, e, bound, static_cast<double>(t.s_max),
                  kMinAcceptance);
    return TableFault{last, text};
  }
  return std::nullopt;
}

}  // namespace

std::optional<TableFault> CheckFormFactorTable(const formats::PhantomTable& table) {
  if (auto fault = CheckFormFactorRows(table)) return fault;
  const FormFactorTable t = MakeFormFactorTable(table);
  if (auto fault = CheckCoherentAcceptance(t)) return fault;
  return CheckComptonAcceptance(t);
}

}  // namespace photrak
