#pragma once
// Sampling of the scattering angle: Compton scattering by Kahn's rejection
// for Klein-Nishina followed by a rejection on S(q); coherent scattering by
// inverting the cumulative form factor followed by the Thomson rejection.
// Both take every random number from `rng.Draw()`, in a fixed order.
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "float_math.h"
#include "phantom.h"
#include "physics_constants.h"

namespace photrak {

inline constexpr float kMaxMomentumTransferForS = 10.0f;  // 1/Angstrom

// The form-factor rows with the differences the samplers need, taken once.
// Rows 1..45; index 0 unused.
struct FormFactorTable {
  static constexpr int kRows = formats::kFormFactorRows;
  std::array<float, kRows + 1> x{};        // momentum transfer, 1/Angstrom
  std::array<float, kRows + 1> f{};        // cumulative coherent form factor
  std::array<float, kRows + 1> s{};        // incoherent scattering function
  std::array<float, kRows + 1> x_step{};   // [r] = x_r - x_(r-1)
  std::array<float, kRows + 1> f_step{};   // [r] = F_r - F_(r-1)
  std::array<float, kRows + 1> s_slope{};  // [r] = (S_r - S_(r-1)) / x_step[r]
  float f_max = 0;                         // F of row 45
  float s_max = 0;                         // S of row 45

  // Where the row searches may start: for the bucket b of a value v (the
  // buckets cut [0, 10) for q and [0, Fmax) for r into equal parts), the
  // first row R >= 2 whose x (or F) exceeds the bucket's lower bound.
  // Every row before it lies at or below v, so a search from there finds
  // the row that a search from row 2 finds.
  static constexpr int kBuckets = 1024;
  float q_bucket_scale = 0;  // buckets per unit of q
  float r_bucket_scale = 0;  // buckets per unit of r
  std::array<std::uint8_t, kBuckets + 1> q_start{};
  std::array<std::uint8_t, kBuckets + 1> r_start{};
};

FormFactorTable MakeFormFactorTable(const formats::PhantomTable& table);

// Why the samplers cannot work on this table (1-based form-factor row);
// empty when they can. The samplers have no bound on their trials, so this
// also refuses a table with which either of them could never accept, or
// would accept fewer than 1 in 100 of its trials (by a lower bound taken
// from the table), at some energy that a photon scatters at: from the
// 5 keV cut-off to 150 keV.
std::optional<TableFault> CheckFormFactorTable(const formats::PhantomTable& table);

struct ScatterAngle {
  float cos_theta = 1;
  float sin_theta = 0;
};

struct ComptonScatter {
  float cos_theta = 1;
  float sin_theta = 0;
  float energy = 0;  // keV after the scattering
};

// The bucket below the one that v falls in, so that rounding in the scale
// can never start a search past its row.
inline int SearchBucket(float v, float scale) {
  const float b = v * scale;
  if (!(b >= 1.0f)) return 0;
  if (b >= static_cast<float>(FormFactorTable::kBuckets)) return FormFactorTable::kBuckets - 1;
  return static_cast<int>(b) - 1;
}

// First row R >= 2 with x_R > q (q < 10; x rises to at least 10, as the
// run checks).
inline int MomentumTransferRow(const FormFactorTable& t, float q) {
  int r = t.q_start[SearchBucket(q, t.q_bucket_scale)];
  while (r < FormFactorTable::kRows && t.x[r] <= q) ++r;
  return r;
}

// First row R >= 2 with r < F_R (r < Fmax; F never falls).
inline int FormFactorRow(const FormFactorTable& t, float r) {
  int row = t.r_start[SearchBucket(r, t.r_bucket_scale)];
  while (row < FormFactorTable::kRows && t.f[row] <= r) ++row;
  return row;
}

// Momentum transfer of a coherent trial with r = U * Fmax, linear in the
// inverse of F.
inline float CoherentMomentumTransfer(const FormFactorTable& t, float r) {
  const int row = FormFactorRow(t, r);
  return t.x[row - 1] + (r - t.f[row - 1]) * t.x_step[row] / t.f_step[row];
}

// Incoherent scattering function at q < 10, linear in the table.
inline float IncoherentScatteringFunction(const FormFactorTable& t, float q) {
  const int r = MomentumTransferRow(t, q);
  return t.s[r - 1] + t.s_slope[r] * (q - t.x[r - 1]);
}

template <class Rng>
[[gnu::always_inline]] inline ComptonScatter SampleCompton(const FormFactorTable& t, float e,
                                                           Rng& rng) {
  const float a = kElectronRestEnergy / e;
  const float p = (a + 2.0f) / (9.0f * a + 2.0f);
  for (;;) {
    float u1, u2, u3;
    if constexpr (requires { rng.Draw3(u1, u2, u3); }) {
      rng.Draw3(u1, u2, u3);
    } else {
      u1 = rng.Draw();
      u2 = rng.Draw();
      u3 = rng.Draw();
    }
    float eta;
    if (u1 > p) {
      eta = (a + 2.0f) / (a + 2.0f * (1.0f - u2));
      const float g = 1.0f + a - a * eta;
      if (!(u3 < 0.5f * (g * g + 1.0f / eta))) continue;
    } else {
      eta = 1.0f + (2.0f / a) * u2;
      if (!(u3 < 4.0f * (1.0f / eta - 1.0f / (eta * eta)))) continue;
    }
    float cos_theta = 1.0f - (kElectronRestEnergy / e) * (eta - 1.0f);
    float theta;
    if (cos_theta == 0.0f) {
      theta = 0.5f * kPi;
    } else {
      if (cos_theta > 1.0f) cos_theta = 1.0f;
      theta = Atan(std::sqrt(1.0f - cos_theta * cos_theta) / cos_theta);
      if (theta < 0.0f) theta += kPi;
    }
    const float q = Sin(0.5f * theta) * e / kWavelengthEnergy;
    if (q < kMaxMomentumTransferForS) {
      const float s = IncoherentScatteringFunction(t, q);
      const float u4 = rng.Draw();
      if (s / t.s_max < u4) continue;
    }
    // The angle goes on as theta: its cosine and sine are taken anew.
    ComptonScatter out;
    SinCos(theta, out.sin_theta, out.cos_theta);
    out.energy = e / (1.0f + (e / kElectronRestEnergy) * (1.0f - out.cos_theta));
    return out;
  }
}

template <class Rng>
ScatterAngle SampleCoherent(const FormFactorTable& t, float e, Rng& rng) {
  for (;;) {
    const float r = rng.Draw() * t.f_max;
    const float q = CoherentMomentumTransfer(t, r);
    const float s = q * kWavelengthEnergy / e;  // sin(theta / 2)
    if (s > 1.0f) continue;
    const float c = 1.0f - 2.0f * (s * s);
    const float u = rng.Draw();
    if (2.0f * u > 1.0f + c * c) continue;
    ScatterAngle out;
    out.cos_theta = c > 1.0f ? 1.0f : c;
    out.sin_theta = std::sqrt(1.0f - out.cos_theta * out.cos_theta);
    return out;
  }
}

}  // namespace photrak
