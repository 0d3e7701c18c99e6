#include "model/spectrum_plots.h"

#include <cmath>

#include "model/text_input.h"

namespace gui::plots {

std::optional<ScatterAngle> scatterAngle(const QString& text) {
  if (!beginsWithNumber(text)) return std::nullopt;
  const double degrees = leadingValue(text);
  const double k = angleIndex(degrees);
  // Beyond the int range the rounding would be meaningless.
  if (!(k > 0 && k < 100)) return std::nullopt;
  const int index = roundHalfEven(k);
  if (index < 2 || index > 8) return std::nullopt;
  return ScatterAngle{k, index};
}

Thickness readThickness(const QString& text) {
  Thickness t;
  if (text.isEmpty()) {
    t.problem = ThicknessProblem::Empty;
    return t;
  }
  // Blanks and a text that is not a number count as 0, as every numeric
  // box of the program does.
  const double mm = leadingValue(text);
  if (mm < 0) {
    t.problem = ThicknessProblem::Negative;
    return t;
  }
  if (!std::isfinite(mm)) {
    t.problem = ThicknessProblem::TooLarge;
    return t;
  }
  t.cm = mm * kCmPerMm;
  return t;
}

}  // namespace gui::plots
