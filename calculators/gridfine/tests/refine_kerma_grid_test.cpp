#include "refine_kerma_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using formats::CoarseGrid;
using formats::kFineGrid;
using formats::kGrid;

CoarseGrid coarse_from(const std::function<float(int j, int l)>& a) {
  CoarseGrid g{};
  for (int l = 1; l <= kGrid; ++l)
    for (int j = 1; j <= kGrid; ++j) g[l][j] = a(j, l);
  return g;
}

// C(k, m): value k of line m, both 1-based.
float at(const std::vector<float>& fine, int k, int m) {
  return fine[static_cast<std::size_t>(m - 1) * kFineGrid + (k - 1)];
}

TEST(RefineKermaGrid, ConstantStaysConstant) {
  const auto fine = gridfine::RefineKermaGrid(coarse_from([](int, int) { return 1.25e-4f; }));
  ASSERT_EQ(fine.size(), static_cast<std::size_t>(kFineGrid * kFineGrid));
  for (float v : fine) ASSERT_FLOAT_EQ(v, 1.25e-4f);
}

// Cubic along the lines, quadratic across them; also pins the
// orientation: k runs along a line (index j), m across the lines (l).
TEST(RefineKermaGrid, ReproducesACubicGrid) {
  const auto fine = gridfine::RefineKermaGrid(
      coarse_from([](int j, int l) { return static_cast<float>(j * j * j + l * l); }));
  for (int m = 1; m <= kFineGrid; ++m)
    for (int k = 1; k <= kFineGrid; ++k) {
      const double x = 1 + (k - 1) / 10.0;
      const double y = 1 + (m - 1) / 10.0;
      const double expected = x * x * x + y * y;
      ASSERT_NEAR(at(fine, k, m), expected, 2e-6 * expected) << "k " << k << " m " << m;
    }
}

TEST(RefineKermaGrid, CoarseValuesReappearAtTheirNodes) {
  const CoarseGrid a = coarse_from([](int j, int l) {
    return static_cast<float>(1e-3 * std::exp(-0.1 * j) * (1 + 0.3 * std::sin(1.7 * l * j)));
  });
  const auto fine = gridfine::RefineKermaGrid(a);
  for (int l = 1; l <= kGrid; ++l)
    for (int j = 1; j <= kGrid; ++j)
      EXPECT_EQ(at(fine, 10 * (j - 1) + 1, 10 * (l - 1) + 1), a[l][j]) << "j " << j << " l " << l;
}

// One raised point: the spline overshoots on both sides along its line
// and its column, and the negative values are kept.
TEST(RefineKermaGrid, SinglePeakRingsWithBothSigns) {
  constexpr float kPeak = 2.0e-3f;
  const auto fine = gridfine::RefineKermaGrid(
      coarse_from([](int j, int l) { return j == 11 && l == 11 ? kPeak : 0.0f; }));
  constexpr int kCentre = 101;  // fine index of coarse node 11
  EXPECT_EQ(at(fine, kCentre, kCentre), kPeak);

  struct Cut {
    const char* name;
    std::function<float(int)> value;
  };
  const Cut cuts[] = {
      {"along the line", [&](int k) { return at(fine, k, kCentre); }},
      {"across the lines", [&](int m) { return at(fine, kCentre, m); }},
  };
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.name);
    // Next interval out from the peak dips below 0, the one after rises
    // above it again, on both sides.
    for (int side : {-1, 1}) {
      EXPECT_LT(cut.value(kCentre + side * 15), 0.0f);
      EXPECT_GT(cut.value(kCentre + side * 25), 0.0f);
    }
    for (int i = 1; i <= kFineGrid; ++i) EXPECT_LE(cut.value(i), kPeak);
  }
  EXPECT_LT(*std::min_element(fine.begin(), fine.end()), 0.0f);
}

}  // namespace
