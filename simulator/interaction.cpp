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

std::optional<TableFault> CheckFormFactorTable(const formats::PhantomTable& table) {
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

  // Each sampler must be able to accept at every energy a photon scatters
  // at. A trial's momentum transfer q reaches at most E / 12.4, so the
  // lowest energy, the 5 keV cut-off, is the hardest: what accepts there
  // accepts above it.
  const FormFactorTable t = MakeFormFactorTable(table);
  const float q_reach = kEnergyCutoff / kWavelengthEnergy;
  char text[240];

  // Coherent: a trial with s = q * 12.4 / E <= 1 is kept for every U' up
  // to 0.5. Its q comes from one draw, which takes one of the generator's
  // 16384 values: try each, as the sampler computes it.
  bool coherent_accepts = false;
  for (std::int32_t w = 0; w < LaggedFibonacciRng::kModulus && !coherent_accepts; ++w) {
    const float q = CoherentMomentumTransfer(t, LaggedFibonacciRng::UniformOfWord(w) * t.f_max);
    coherent_accepts = q * kWavelengthEnergy / kEnergyCutoff <= 1.0f;
  }
  if (!coherent_accepts) {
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

  // Compton: a trial whose q has S(q) > 0 is kept for small enough U4.
  // S is linear between rows, so its largest value below q_reach lies at
  // 0, at a row or at q_reach.
  float s_best =
      std::max(IncoherentScatteringFunction(t, 0.0f), IncoherentScatteringFunction(t, q_reach));
  int last_row = 1;  // the last row within reach
  for (int r = 1; r <= n && t.x[r] <= q_reach; ++r) {
    last_row = r;
    if (t.x[r] >= 0.0f) s_best = std::max(s_best, t.s[r]);
  }
  if (!(s_best > 0.0f)) {
    std::snprintf(
        text, sizeof text,
        "the scattering function S is not above 0 anywhere from x = 0 to %.4g (this row and "
        "before), the reach of a %g keV photon, so the Compton sampler could never scatter one",
        static_cast<double>(q_reach), static_cast<double>(kEnergyCutoff));
    return TableFault{last_row, text};
  }
  return std::nullopt;
}

}  // namespace photrak
