#include "model/text_input.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <string>

#include <formats/windowed_io.h>

namespace gui {

namespace {

// The text as the number readers take it. U+FF01..U+FF5E are the
// full-width twins of '!'..'~', U+3000 the full-width blank. The Japanese
// character set's minus sign is U+FF0D in one mapping and U+2212 in the
// other, so the same key gives either; both are a minus here.
QString numberText(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E)
      c = QChar(char16_t(u - 0xFF01 + 0x21));
    else if (u == 0x3000)
      c = QLatin1Char(' ');
    else if (u == 0x2212)
      c = QLatin1Char('-');
  }
  return out;
}

}  // namespace

double leadingValue(const QString& text) {
  return formats::leading_numeric_value(numberText(text).toStdString());
}

std::optional<double> wholeNumberValue(const QString& text) {
  QString s = numberText(text).trimmed();
  const std::string bytes = s.toStdString();
  if (bytes.empty() || formats::numeric_prefix_length(bytes) != bytes.size()) return std::nullopt;
  s.replace(QLatin1Char('D'), QLatin1Char('e')).replace(QLatin1Char('d'), QLatin1Char('e'));
  // The C locale: the point is the decimal point whatever the system's
  // settings. Out of range it gives an infinity or 0, which is the value.
  bool ok = false;
  return QLocale::c().toDouble(s, &ok);
}

bool beginsWithNumber(const QString& text) {
  const std::string bytes = numberText(text).toStdString();
  const std::size_t start = std::min(bytes.find_first_not_of(" \t"), bytes.size());
  return formats::numeric_prefix_length(std::string_view(bytes).substr(start)) > 0;
}

int roundHalfEven(double v) {
  // The default rounding mode takes halves to the even neighbour.
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace gui
