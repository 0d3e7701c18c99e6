#include "scoring.h"

#include <cmath>

#include "physics_constants.h"

namespace photrak {

void ScoreEscape(const formats::BinArrayF& mu_en_air, float x, float y, float z,
                 float x1, float y1, float z1, const Direction& flight, float e,
                 Tallies& tallies) {
  if (flight.cos_t == 0.0f) return;
  if (flight.cos_t == 1.0f) return;
  const float toward_planes = flight.cos_p * flight.sin_t;
  if (toward_planes == 0.0f) return;

  const int bin = static_cast<int>(2.0f * e) + 1;
  // Photons stay below 150 keV when bin 300 of the spectrum is empty, which
  // the run checks; this only keeps the tables' bounds.
  if (bin < 2 || bin > kBins) return;
  const float lower_energy = kBinWidth * static_cast<float>(bin - 1);
  const float mu_en = mu_en_air[bin - 1] +
                      (e - lower_energy) * (mu_en_air[bin] - mu_en_air[bin - 1]) / kBinWidth;

  const float side = flight.cos_p >= 0.0f ? 1.0f : -1.0f;

  const float dx = x - x1;
  const float dy = y - y1;
  const float dz = z - z1;
  const float ratio = std::sqrt(dx * dx + dy * dy) / std::sqrt(dz * dz + dx * dx + dy * dy);
  const float weight = mu_en * e / ratio;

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
          tallies.angle_kerma_sum[k] += weight;
        }
      }
    }
  }

  for (int j = 1; j <= kGrid; ++j) {
    const float t = (side * GridPlane(j) - x) / toward_planes;
    const float yd = y + t * flight.sin_p * flight.sin_t;
    if (std::fabs(yd) > kGridRadius) continue;
    const float zd = z + t * flight.cos_t;
    auto& plane = tallies.kerma_grid_sum[j];
    for (int l = 1; l <= kGrid; ++l) {
      const float dzl = zd - GridDepth(l);
      if (dzl * dzl + yd * yd <= kGridRadiusSquared) plane[l] += weight;
    }
  }
}

}  // namespace photrak
