#include "model/text_input.h"

#include <formats/windowed_io.h>

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace gui {

namespace {

// U+FF01..U+FF5E are the full-width twins of '!'..'~'; U+3000 is the
// full-width blank.
QString foldFullWidth(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E)
      c = QChar(char16_t(u - 0xFF01 + 0x21));
    else if (u == 0x3000)
      c = QLatin1Char(' ');
  }
  return out;
}

}  // namespace

double leadingValue(const QString& text) {
  return formats::leading_numeric_value(text.toStdString());
}

std::optional<double> wholeNumberValue(const QString& text) {
  static const QRegularExpression number(
      QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([EeDd][+-]?[0-9]+)?$"));
  QString s = foldFullWidth(text).trimmed();
  if (!number.match(s).hasMatch()) return std::nullopt;
  s.replace(QLatin1Char('D'), QLatin1Char('e')).replace(QLatin1Char('d'), QLatin1Char('e'));
  // The C locale: the point is the decimal point whatever the system's
  // settings. Out of range it gives an infinity or 0, which is the value.
  bool ok = false;
  return QLocale::c().toDouble(s, &ok);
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
