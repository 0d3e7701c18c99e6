#pragma once
// Scoring of scattered photons that leave the phantom: the nine angle
// detectors and the 21 x 21 kerma grid on the planes beside the phantom.
// The disc at +x and its mirror at -x add into the same element.
#include <array>

#include "formats/work_files.h"

namespace photrak {

inline constexpr int kAngles = formats::kAngles;
inline constexpr int kBins = formats::kBins;
inline constexpr int kGrid = formats::kGrid;

inline constexpr float kDetectorPlane = 100.0f;  // cm from the beam axis
inline constexpr float kDetectorRadius = 5.0f;   // cm
inline constexpr float kDetectorRadiusSquared = kDetectorRadius * kDetectorRadius;
inline constexpr float kGridRadius = 2.0f;  // cm
inline constexpr float kGridRadiusSquared = kGridRadius * kGridRadius;

// Depth of the centre of angle detector k, 100 * cot(angle) to 0.1 cm
// (cm); index 0 unused.
inline constexpr std::array<float, kAngles + 1> kDetectorDepth = {
    0.0f, 173.2f, 100.0f, 57.7f, 26.8f, 0.0f, -26.8f, -57.7f, -100.0f, -173.2f};

// Between neighbouring grid planes, and between neighbouring discs on one.
inline constexpr float kGridSpacing = 5.0f;  // cm
// Lateral distance of grid plane j, 50 + 5 (j - 1) cm.
constexpr float GridPlane(int j) { return 50.0f + kGridSpacing * static_cast<float>(j - 1); }
// Axial position of grid disc l, -50 + 5 (l - 1) cm.
constexpr float GridDepth(int l) { return -50.0f + kGridSpacing * static_cast<float>(l - 1); }

// The run's three tallies, single precision; index 0 of every dimension
// unused so that element [k][i] is angle k, energy bin i.
struct Tallies {
  std::array<std::array<float, kBins + 1>, kAngles + 1> scatter_count{};  // [k][i]
  std::array<float, kAngles + 1> angle_kerma_sum{};                       // [k]
  std::array<std::array<float, kGrid + 1>, kGrid + 1> kerma_grid_sum{};   // [j][l]

  void Clear() { *this = Tallies{}; }
};

// Direction of travel: (sin_t cos_p, sin_t sin_p, cos_t).
struct Direction {
  float cos_t = 1;
  float sin_t = 0;
  float cos_p = 1;
  float sin_p = 0;
};

// Adds one escaping scattered photon: its flight runs from (x, y, z), the
// last interaction point, to the sampled end point (x1, y1, z1) outside
// the phantom in direction `flight`, at energy e keV.
void ScoreEscape(const formats::BinArrayF& mu_en_air, float x, float y, float z, float x1, float y1,
                 float z1, const Direction& flight, float e, Tallies& tallies);

}  // namespace photrak
