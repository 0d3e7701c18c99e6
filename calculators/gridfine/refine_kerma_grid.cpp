#include "refine_kerma_grid.h"

#include <array>

#include "not_a_knot_spline.h"

namespace gridfine {
namespace {

using formats::kFineGrid;
using formats::kGrid;

// Abscissas count fine-grid steps (0.5 cm): coarse nodes every 10 steps,
// fine points at every step.
constexpr double kNodeSpacing = 10.0;  // fine steps per coarse step

}  // namespace

std::vector<float> RefineKermaGrid(const formats::CoarseGrid& coarse) {
  // half[l][k-1]: coarse line l refined along the line.
  std::array<std::array<float, kFineGrid>, kGrid + 1> half{};
  std::array<float, kGrid> nodes{};
  for (int l = 1; l <= kGrid; ++l) {
    for (int j = 1; j <= kGrid; ++j) nodes[j - 1] = coarse[l][j];
    const NotAKnotSpline spline(nodes, kNodeSpacing);
    for (int k = 0; k < kFineGrid; ++k)
      half[l][k] = static_cast<float>(spline(static_cast<double>(k)));
  }

  std::vector<float> fine(static_cast<std::size_t>(kFineGrid) * kFineGrid);
  for (int k = 0; k < kFineGrid; ++k) {
    for (int l = 1; l <= kGrid; ++l) nodes[l - 1] = half[l][k];
    const NotAKnotSpline spline(nodes, kNodeSpacing);
    for (int m = 0; m < kFineGrid; ++m)
      fine[static_cast<std::size_t>(m) * kFineGrid + k] =
          static_cast<float>(spline(static_cast<double>(m)));
  }
  return fine;
}

}  // namespace gridfine
