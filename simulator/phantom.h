#pragma once
// The soft-tissue phantom: its shape and the attenuation coefficients of
// its material.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "formats/data_tables.h"
#include "formats/work_files.h"

#include "float_math.h"

namespace photrak {

inline constexpr float kSlabHalfWidth = 5.0f;        // cm
inline constexpr float kSideRadiusSquared = 100.0f;  // cm^2, radius 10 cm
inline constexpr float kSideAxisDepth = 5.0f;        // cm below the entrance surface
inline constexpr float kPhantomHalfLength = 22.5f;   // cm

struct PhantomGeometry {
  float y_min = -kPhantomHalfLength;
  float y_max = kPhantomHalfLength;
  float z_min = 0.0f;
  float z_max = static_cast<float>(formats::kPhantomThicknessCm);
};

inline PhantomGeometry MakePhantomGeometry(float thickness) {
  PhantomGeometry g;
  g.z_max = thickness;
  return g;
}

// Central slab (open bounds) or one of the two half-discs beside it
// (closed bounds, unbounded in y).
inline bool InsidePhantom(const PhantomGeometry& g, float x, float y, float z) {
  if (x > -kSlabHalfWidth && x < kSlabHalfWidth) {
    return y > g.y_min && y < g.y_max && z > g.z_min && z < g.z_max;
  }
  const float dz = z - kSideAxisDepth;
  if (x > kSlabHalfWidth) {
    const float dx = x - kSlabHalfWidth;
    return dx * dx + dz * dz <= kSideRadiusSquared;
  }
  if (x < -kSlabHalfWidth) {
    const float dx = x + kSlabHalfWidth;
    return dx * dx + dz * dz <= kSideRadiusSquared;
  }
  return false;  // on a plane x = +-5
}

// Coefficients at one energy, 1/cm, with the two interaction thresholds.
struct CrossSections {
  float coherent = 0;
  float incoherent = 0;
  float photoelectric = 0;
  float total = 0;
  float p_photoelectric = 0;  // mu_pe / mu_t
  float p_coherent = 0;       // (mu_pe + mu_coh) / mu_t
};

// The phantom table with the logarithms that every look-up needs taken
// once. Rows 1..rows; index 0 unused.
struct CrossSectionTable {
  static constexpr int kMaxRows = formats::kMaxPhantomRows;
  int rows = 0;
  std::array<float, kMaxRows + 1> energy{};  // keV
  std::array<float, kMaxRows + 1> log_energy{};
  std::array<float, kMaxRows + 1> log_energy_step{};             // [r] = ln E_r - ln E_(r-1)
  std::array<std::array<float, 3>, kMaxRows + 1> log_mu{};       // coh, inc, pe
  std::array<std::array<float, 3>, kMaxRows + 1> log_mu_step{};  // [r] - [r-1]

  // Where the row search may start for an energy of bucket b (1/8 keV
  // wide): the first row r >= 2 whose energy exceeds b/8 keV. Every row
  // before it lies at or below any energy of the bucket, so the search from
  // there finds the row that a search from row 2 finds; it rarely has to
  // step on, so its branch is rarely guessed wrong.
  static constexpr int kBucketsPerKeV = 8;  // a power of two: e * 8 is exact
  static constexpr int kBuckets = 160 * kBucketsPerKeV;
  std::array<std::uint8_t, kBuckets> start_row{};
};

CrossSectionTable MakeCrossSectionTable(const formats::PhantomTable& table);

// Why the table cannot serve photons up to `max_energy` keV, with the
// 1-based table row at fault; empty when it can.
struct TableFault {
  int row = 0;
  std::string message;
};
std::optional<TableFault> CheckCrossSectionTable(const formats::PhantomTable& table,
                                                 float max_energy);

// Log-log interpolation; the row search starts at row 2, so an energy below
// the first row is extrapolated from rows 1 and 2, and an energy equal to a
// row's energy takes the interval above it.
inline CrossSections LookupCrossSections(const CrossSectionTable& t, float e) {
  const float scaled = e * static_cast<float>(CrossSectionTable::kBucketsPerKeV);
  const int bucket = scaled >= 0.0f && scaled < static_cast<float>(CrossSectionTable::kBuckets)
                         ? static_cast<int>(scaled)
                         : 0;
  int r = t.start_row[bucket];
  // The run checks that the last row lies above every photon energy; the
  // bound only keeps a bad call inside the table.
  while (r < t.rows && t.energy[r] <= e) ++r;
  const float tau = (Log(e) - t.log_energy[r - 1]) / t.log_energy_step[r];
  CrossSections xs;
  xs.coherent = Exp(t.log_mu[r - 1][0] + tau * t.log_mu_step[r][0]);
  xs.incoherent = Exp(t.log_mu[r - 1][1] + tau * t.log_mu_step[r][1]);
  xs.photoelectric = Exp(t.log_mu[r - 1][2] + tau * t.log_mu_step[r][2]);
  xs.total = xs.photoelectric + xs.incoherent + xs.coherent;
  xs.p_photoelectric = xs.photoelectric / xs.total;
  xs.p_coherent = (xs.photoelectric + xs.coherent) / xs.total;
  return xs;
}

}  // namespace photrak
