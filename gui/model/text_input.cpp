#include "model/text_input.h"

#include <formats/windowed_io.h>

#include <cmath>

namespace gui {

double leadingValue(const QString& text) {
  return formats::leading_numeric_value(text.toStdString());
}

bool beginsWithNumber(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
  if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
  if (i < text.size() && text[i] == QLatin1Char('.')) ++i;
  return i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9');
}

int roundHalfEven(double v) {
  // The default rounding mode takes halves to the even neighbour.
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace gui
