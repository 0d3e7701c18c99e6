#include "scoring.h"

#include <algorithm>
#include <cmath>

#include "physics_constants.h"

namespace photrak {
namespace {

// Float rounding moves the lateral offset on a grid plane by a few parts in
// 10^7 of the terms that make it; planes whose offset, worked out in double,
// lies farther than this share of those terms beyond the disc radius cannot
// be hit and are not tried.
constexpr double kPlaneMargin = 1.0e-5;

}  // namespace

void ScoreEscape(const formats::BinArrayF& mu_en_air, float x, float y, float z, float x1, float y1,
                 float z1, const Direction& flight, float e, Tallies& tallies) {
  if (flight.cos_t == 0.0f) return;
  if (flight.cos_t == 1.0f) return;
  const float toward_planes = flight.cos_p * flight.sin_t;
  if (toward_planes == 0.0f) return;

  const int bin = static_cast<int>(2.0f * e) + 1;
  // Photons stay below 150 keV when bin 300 of the spectrum is empty, which
  // the run checks; this only keeps the tables' bounds.
  if (bin < 2 || bin > kBins) return;

  const float side = flight.cos_p >= 0.0f ? 1.0f : -1.0f;

  // The weight only once something is hit; most escapes miss everything.
  float weight = 0.0f;
  bool weighed = false;
  auto Weight = [&]() {
    if (!weighed) {
      const float lower_energy = kBinWidth * static_cast<float>(bin - 1);
      const float mu_en = mu_en_air[bin - 1] +
                          (e - lower_energy) * (mu_en_air[bin] - mu_en_air[bin - 1]) / kBinWidth;
      const float dx = x - x1;
      const float dy = y - y1;
      const float dz = z - z1;
      float ratio = std::sqrt(dx * dx + dy * dy) / std::sqrt(dz * dz + dx * dx + dy * dy);
      // A flight too short to move in x and y in single precision has no
      // ratio of lengths; its direction's sin t is what the ratio stands for.
      if (!(ratio > 0.0f)) ratio = flight.sin_t;
      weight = mu_en * e / ratio;
      weighed = true;
    }
    return weight;
  };

  // Every angle detector lies in the same plane, so the crossing is one.
  {
    const float t = (side * kDetectorPlane - x) / toward_planes;
    const float yd = y + t * flight.sin_p * flight.sin_t;
    if (!(std::fabs(yd) > kDetectorRadius)) {
      const float zd = z + t * flight.cos_t;
      for (int k = 1; k <= kAngles; ++k) {
        const float dzk = zd - kDetectorDepth[k];
        if (dzk * dzk + yd * yd <= kDetectorRadiusSquared) {
          tallies.scatter_count[k][bin] += 1.0f;
          tallies.angle_kerma_sum[k] += Weight();
        }
      }
    }
  }

  // The lateral offset on plane j is, in exact arithmetic, a + b (j - 1):
  // keep the planes where it can come within the disc radius.
  const double sp_st = static_cast<double>(flight.sin_p) * static_cast<double>(flight.sin_t);
  const double reach_first = (side * static_cast<double>(GridPlane(1)) - x) / toward_planes * sp_st;
  const double reach_last =
      (side * static_cast<double>(GridPlane(kGrid)) - x) / toward_planes * sp_st;
  const double a = y + reach_first;
  const double b = (reach_last - reach_first) / (kGrid - 1);
  const double limit =
      kGridRadius + kPlaneMargin * (std::max(std::fabs(reach_first), std::fabs(reach_last)) +
                                    std::fabs(static_cast<double>(y)) + 1.0);
  double m_low = 0.0, m_high = kGrid - 1;  // j - 1
  if (b != 0.0) {
    const double m1 = (-limit - a) / b;
    const double m2 = (limit - a) / b;
    m_low = std::max(m_low, std::min(m1, m2));
    m_high = std::min(m_high, std::max(m1, m2));
  } else if (!(std::fabs(a) <= limit)) {
    return;
  }
  // Also false for NaN, which hits nothing.
  if (!(m_low <= m_high)) return;
  const int j_low = 1 + static_cast<int>(std::ceil(m_low));
  const int j_high = 1 + static_cast<int>(std::floor(m_high));

  for (int j = j_low; j <= j_high; ++j) {
    const float t = (side * GridPlane(j) - x) / toward_planes;
    const float yd = y + t * flight.sin_p * flight.sin_t;
    if (std::fabs(yd) > kGridRadius) continue;
    const float zd = z + t * flight.cos_t;
    // The discs lie 5 cm apart with radius 2: only the nearest can hold zd.
    if (!(zd >= GridDepth(1) - 2.5f && zd <= GridDepth(kGrid) + 2.5f)) continue;
    const int l = 1 + static_cast<int>(std::lround((zd - GridDepth(1)) / 5.0f));
    if (l < 1 || l > kGrid) continue;
    const float dzl = zd - GridDepth(l);
    if (dzl * dzl + yd * yd <= kGridRadiusSquared) tallies.kerma_grid_sum[j][l] += Weight();
  }
}

}  // namespace photrak
