#include "model/spectrum_plots.h"

#include <cmath>
#include <formats/windowed_io.h>

namespace gui::plots {

namespace {
constexpr double kCmPerMm = 0.1;
}  // namespace

int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

bool beginsWithNumber(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
  if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
  if (i < text.size() && text[i] == QLatin1Char('.')) ++i;
  return i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9');
}

std::optional<ScatterAngle> scatterAngle(const QString& text) {
  if (!beginsWithNumber(text)) return std::nullopt;
  const double degrees = formats::leading_numeric_value(text.toStdString());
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
  const double mm = formats::leading_numeric_value(text.toStdString());
  if (mm < 0) {
    t.problem = ThicknessProblem::Negative;
    return t;
  }
  t.cm = mm * kCmPerMm;
  return t;
}

double leadTransmission(const BinArray& muLead, const BinArray& rawSpectrum, double thicknessCm) {
  double s = 0;
  for (int i = 1; i <= kBins; ++i) s += std::exp(-muLead[i] * thicknessCm) * rawSpectrum[i];
  return s;
}

}  // namespace gui::plots
