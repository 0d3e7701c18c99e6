#pragma once
// Refinement of the 21 x 21 kerma grid to 201 x 201 points by not-a-knot
// cubic splines, first along every grid line, then across the lines.
#include <vector>

#include "formats/work_files.h"

namespace gridfine {

// coarse[l][j]: line l, value j (1..21). Returns the fine grid in the
// order "F2B.dat" is written: element (m-1)*201 + (k-1) is value k of
// line m. Every value is stored in single precision.
std::vector<float> RefineKermaGrid(const formats::CoarseGrid& coarse);

}  // namespace gridfine
