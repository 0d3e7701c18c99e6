#include "interaction.h"

#include <cmath>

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
    if (ff[r][1] < ff[r - 1][1])
      return TableFault{r, "the cumulative form factor F must not fall"};
  }
  if (!(ff[n][0] >= kMaxMomentumTransferForS))
    return TableFault{n, "the last momentum transfer x must be at least 10"};
  if (!(ff[n][1] > 0.0f))
    return TableFault{n, "the last form factor F must be above 0"};
  if (ff[2][1] == ff[1][1] && ff[1][1] > 0.0f)
    return TableFault{2, "F of row 2 must exceed F of row 1 unless F of row 1 is 0"};
  if (!(ff[n][2] > 0.0f))
    return TableFault{n, "the last scattering function S must be above 0"};
  return std::nullopt;
}

}  // namespace photrak
