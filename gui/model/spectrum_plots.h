#pragma once
// The arithmetic of the results window's spectrum plots and lead shield:
// where a bin and a relative value lie in the plot box, which angle a typed
// text stands for and how a thickness text is read.
#include <QString>
#include <optional>

#include "model/bins.h"

namespace gui::plots {

// The plot frame in the box's user units (869 x 565, y downward).
inline constexpr double kFrameLeft = 100;
inline constexpr double kFrameTop = 10;
inline constexpr double kFrameRight = 850;
inline constexpr double kFrameBottom = 510;
inline constexpr double kUnitsPerBin = 2.5;    // x units per 0.5 keV bin
inline constexpr double kUnitsPerValue = 500;  // y units per relative value 1
inline constexpr double kLegendLineLeft = 600;
inline constexpr double kLegendLineRight = 690;
inline constexpr double kLegendTextLeft = 700;
inline constexpr double kLegendLineTop = 65;  // the primary row
inline constexpr double kLegendTextTop = 47;
inline constexpr double kLegendRowStep = 40;  // per angle index

constexpr double binX(int bin) { return kFrameLeft + kUnitsPerBin * bin; }
constexpr double valueY(double v) { return kFrameBottom - kUnitsPerValue * v; }

// Angle index k of an angle in degrees: 30 gives 1, 45 gives 2, 135 gives 8.
constexpr double angleIndex(double degrees) {
  return (degrees - formats::kFirstAngleDegrees) / formats::kAngleStepDegrees + 1.0;
}

// The angle of a typed text: k as computed (for the legend row) and its
// array index, or nothing when the text holds no number or its index is
// not one of the shown angles 2..8.
struct ScatterAngle {
  double k = 0;
  int index = 0;
};
std::optional<ScatterAngle> scatterAngle(const QString& text);

// A lead thickness text in mm, read as its leading number (blanks or a text
// that is not a number count as 0); an empty text, a negative value and a
// number beyond the double range ("1e400") are refused.
enum class ThicknessProblem { None, Empty, Negative, TooLarge };
struct Thickness {
  ThicknessProblem problem = ThicknessProblem::None;
  double cm = 0;
};
Thickness readThickness(const QString& text);

}  // namespace gui::plots
