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

// One escape as the scoring sees it: the flight from (x, y, z) to (x1, y1,
// z1) in direction `flight`, its energy e keV and bin, and the side of the
// planes it heads for (+1 at +x, -1 their mirror at -x).
struct Escape {
  float x, y, z;
  float x1, y1, z1;
  const Direction& flight;
  float e;
  int bin;
  float side;
  float toward_planes;  // cos_p sin_t, the x share of the direction; never 0
};

// The weight of a hit, mu_en(e) e over the flight's sine to the beam axis:
// mu_en linear within the bin, the sine as the lateral length over the
// whole length.
inline float HitWeight(const formats::BinArrayF& mu_en_air, const Escape& s) {
  const int bin = s.bin;
  const float lower_energy = kKeVPerBin * static_cast<float>(bin - 1);
  const float mu_en = mu_en_air[bin - 1] +
                      (s.e - lower_energy) * (mu_en_air[bin] - mu_en_air[bin - 1]) / kKeVPerBin;
  const float dx = s.x - s.x1;
  const float dy = s.y - s.y1;
  const float dz = s.z - s.z1;
  float ratio = std::sqrt(dx * dx + dy * dy) / std::sqrt(dz * dz + dx * dx + dy * dy);
  // A flight too short to move in x and y in single precision has no
  // ratio of lengths; its direction's sin t is what the ratio stands for.
  if (!(ratio > 0.0f)) ratio = s.flight.sin_t;
  return mu_en * s.e / ratio;
}

// HitWeight worked out at the first hit only; most escapes miss everything.
struct LazyWeight {
  const formats::BinArrayF& mu_en_air;
  const Escape& escape;
  float value = 0.0f;
  bool weighed = false;

  float Get() {
    if (!weighed) {
      value = HitWeight(mu_en_air, escape);
      weighed = true;
    }
    return value;
  }
};

// Every angle detector lies in the same plane, so the crossing is one; the
// discs it falls in count the photon and add the weight.
inline void ScoreAngleDetectors(const Escape& s, LazyWeight& weight, Tallies& tallies) {
  const float t = (s.side * kDetectorPlane - s.x) / s.toward_planes;
  const float yd = s.y + t * s.flight.sin_p * s.flight.sin_t;
  if (std::fabs(yd) > kDetectorRadius) return;
  const float zd = s.z + t * s.flight.cos_t;
  for (int k = 1; k <= kAngles; ++k) {
    const float dzk = zd - kDetectorDepth[k];
    if (dzk * dzk + yd * yd <= kDetectorRadiusSquared) {
      tallies.scatter_count[k][s.bin] += 1.0f;
      tallies.angle_kerma_sum[k] += weight.Get();
    }
  }
}

// Grid planes first..last, none when first > last.
struct PlaneRange {
  int first;
  int last;
};

// The grid planes whose disc line the flight can meet within a disc
// radius. In exact arithmetic the lateral offset on plane j is
// a + b (j - 1), worked out here in double with kPlaneMargin to spare.
inline PlaneRange GridPlanesInReach(const Escape& s) {
  constexpr PlaneRange kNone{1, 0};
  const double sp_st = static_cast<double>(s.flight.sin_p) * static_cast<double>(s.flight.sin_t);
  const double reach_first =
      (s.side * static_cast<double>(GridPlane(1)) - s.x) / s.toward_planes * sp_st;
  const double reach_last =
      (s.side * static_cast<double>(GridPlane(kGrid)) - s.x) / s.toward_planes * sp_st;
  const double a = s.y + reach_first;
  const double b = (reach_last - reach_first) / (kGrid - 1);
  const double limit =
      kGridRadius + kPlaneMargin * (std::max(std::fabs(reach_first), std::fabs(reach_last)) +
                                    std::fabs(static_cast<double>(s.y)) + 1.0);
  double m_low = 0.0, m_high = kGrid - 1;  // j - 1
  if (b != 0.0) {
    const double m1 = (-limit - a) / b;
    const double m2 = (limit - a) / b;
    m_low = std::max(m_low, std::min(m1, m2));
    m_high = std::min(m_high, std::max(m1, m2));
  } else if (!(std::fabs(a) <= limit)) {
    return kNone;
  }
  // Also false for NaN, which hits nothing.
  if (!(m_low <= m_high)) return kNone;
  return {1 + static_cast<int>(std::ceil(m_low)), 1 + static_cast<int>(std::floor(m_high))};
}

// On each grid plane in reach, the one disc nearest the crossing: the
// discs lie farther apart than twice their radius, so no other can hold it.
inline void ScoreKermaGrid(const Escape& s, LazyWeight& weight, Tallies& tallies) {
  static_assert(kGridSpacing > 2.0f * kGridRadius);
  constexpr float kHalfSpacing = kGridSpacing / 2.0f;
  const PlaneRange planes = GridPlanesInReach(s);
  for (int j = planes.first; j <= planes.last; ++j) {
    const float t = (s.side * GridPlane(j) - s.x) / s.toward_planes;
    const float yd = s.y + t * s.flight.sin_p * s.flight.sin_t;
    if (std::fabs(yd) > kGridRadius) continue;
    const float zd = s.z + t * s.flight.cos_t;
    if (!(zd >= GridDepth(1) - kHalfSpacing && zd <= GridDepth(kGrid) + kHalfSpacing)) continue;
    const int l = 1 + static_cast<int>(std::lround((zd - GridDepth(1)) / kGridSpacing));
    if (l < 1 || l > kGrid) continue;
    const float dzl = zd - GridDepth(l);
    if (dzl * dzl + yd * yd <= kGridRadiusSquared) tallies.kerma_grid_sum[j][l] += weight.Get();
  }
}

}  // namespace

void ScoreEscape(const formats::BinArrayF& mu_en_air, float x, float y, float z, float x1, float y1,
                 float z1, const Direction& flight, float e, Tallies& tallies) {
  // Left out: cos t exactly 1, along the beam axis, where a scattering
  // leaves sin t = 0 and the flight never meets the planes; and cos t
  // exactly 0, parallel to the entrance surface, although such a flight can
  // cross a disc at the depth it leaves from. This biases no tally: each
  // direction has probability 0 in exact arithmetic, and rounding gives one
  // about once in 10^7 escapes.
  if (flight.cos_t == 0.0f) return;
  if (flight.cos_t == 1.0f) return;
  const float toward_planes = flight.cos_p * flight.sin_t;
  // Parallel to the planes: it never crosses them.
  if (toward_planes == 0.0f) return;

  const int bin = static_cast<int>(e / kKeVPerBin) + 1;
  // Photons stay below 150 keV when bin 300 of the spectrum is empty, which
  // the run checks; this only keeps the tables' bounds.
  if (bin < 2 || bin > kBins) return;

  const float side = flight.cos_p >= 0.0f ? 1.0f : -1.0f;
  const Escape escape{x, y, z, x1, y1, z1, flight, e, bin, side, toward_planes};
  LazyWeight weight{mu_en_air, escape};
  ScoreAngleDetectors(escape, weight, tallies);
  ScoreKermaGrid(escape, weight, tallies);
}

}  // namespace photrak
