#include "model/result_load.h"

#include <formats/windowed_io.h>
#include <formats/work_files.h>

#include <QLocale>

namespace gui {

ResultNameProblem checkResultName(const QString& typed) {
  if (typed.contains(QLatin1Char('/')) || typed.contains(QLatin1Char('\\')) ||
      typed == QLatin1String(".") || typed == QLatin1String("..")) {
    return ResultNameProblem::NotPlainName;
  }
  // photrak refuses them, and a line end would break "B2F.txt" apart.
  for (const QChar c : typed)
    if (c.category() == QChar::Other_Control) return ResultNameProblem::ControlCharacter;
  // photrak cuts line 6 after 30 bytes: a longer name would be saved
  // without its extension and never appear in the results list.
  const qsizetype bytes =
      typed.toUtf8().size() + qsizetype(std::char_traits<char>::length(formats::kResultExtension));
  if (bytes > qsizetype(formats::kResultNameBytes)) return ResultNameProblem::TooLong;
  return ResultNameProblem::None;
}

bool normaliseResult(SharedState& m, double* primaryMaxOut) {
  double primaryMax = 0;
  for (int j = 1; j <= kAngleSlots; ++j) m.ScatterMax[j] = 0;
  for (int i = 1; i <= kBins; ++i) {
    if (m.IncidentSpectrum[i] >= primaryMax) primaryMax = m.IncidentSpectrum[i];
    for (int j = 1; j <= kAngleSlots; ++j)
      if (m.ScatterSpectra[j][i] >= m.ScatterMax[j]) m.ScatterMax[j] = m.ScatterSpectra[j][i];
  }
  if (primaryMaxOut) *primaryMaxOut = primaryMax;
  // A column without a positive value cannot be scaled to 1.
  if (!(primaryMax > 0)) return false;
  for (int j = 1; j <= kAngleSlots; ++j)
    if (!(m.ScatterMax[j] > 0)) return false;

  for (int i = 1; i <= kBins; ++i) {
    m.IncidentSpectrum[i] /= primaryMax;
    for (int j = 1; j <= kAngleSlots; ++j) m.ScatterSpectra[j][i] /= m.ScatterMax[j];
  }
  // 30 and 150 degrees are not shown, so they do not set the common scale.
  m.ScatterMaxAll = 0;
  for (int j = 2; j <= 8; ++j)
    if (m.ScatterMax[j] > m.ScatterMaxAll) m.ScatterMaxAll = m.ScatterMax[j];
  return true;
}

QString plainNumberText(double value) {
  if (value == 0) return QStringLiteral("0");  // also for -0
  return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

std::array<QString, 9> conditionTexts(const std::array<double, 11>& c) {
  std::array<QString, 9> texts;
  const int items[] = {5, 6, 7, 8, 9, 2, 3, 4};
  for (int n = 0; n < 8; ++n) texts[n] = plainNumberText(c[items[n]]);
  texts[8] = historyText(c[10]);
  return texts;
}

QString kermaText(double value) {
  return QString::fromStdString(formats::picture_format(value, "0.000E+00"));
}

QString historyText(double value) {
  return QString::fromStdString(formats::picture_format(value, "0.0E+00"));
}

}  // namespace gui
