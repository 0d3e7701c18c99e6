#pragma once
// The shared energy grid, the scattering-angle slots, the refined map's
// size and the length unit the boxes use, and the arrays over them
// (element 0 unused, as the files count from 1). The sizes are the files'.
#include <array>

#include <formats/work_files.h>

namespace gui {

inline constexpr int kBins = formats::kBins;  // energy bins, bin i is kKeVPerBin * i keV
inline constexpr double kKeVPerBin = formats::kKeVPerBin;
inline constexpr int kAngleSlots = formats::kAngles;  // scattering angles 30..150 degrees
inline constexpr int kFirstShownAngle = 2;            // 45 degrees
inline constexpr int kLastShownAngle = 8;             // 135 degrees
using formats::kFineGrid;                             // refined kerma map, points per side
using formats::kPhantomThicknessCm;
inline constexpr double kMmPerCm = formats::kMmPerCm;
inline constexpr double kCmPerMm = 1 / kMmPerCm;  // the double nearest 0.1

using BinArray = formats::BinArrayD;
using AngleArray = std::array<double, kAngleSlots + 1>;
using KermaMapArray = std::array<std::array<double, kFineGrid + 1>, kFineGrid + 1>;

}  // namespace gui
