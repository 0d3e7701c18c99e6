#pragma once
// What the results window and the start dialog do with result files that
// needs no window: the check of a result name before photrak is started,
// the maxima and normalisation of a loaded result, and the texts of the
// conditions and angle boxes.
#include <QString>
#include <array>
#include <string>

#include "model/shared_state.h"

namespace gui {

enum class ResultNameProblem {
  None,
  NotPlainName,      // a folder separator, or "." / ".."
  ControlCharacter,  // a tab, a line end or another control character
  TooLong,           // the name with ".data" would not fit the 30 bytes photrak reads
};

// `typed` is the name as typed, without extension; it is written in UTF-8
// and counted in bytes.
ResultNameProblem checkResultName(const QString& typed);

// Steps of the load after the file was read: the maxima of the primary and
// of each angle's spectrum, then the division of every bin by its maximum,
// then ScatterMaxAll over 45..135 degrees. Reads and writes
// IncidentSpectrum, ScatterSpectra, ScatterMax and ScatterMaxAll.
// When the primary column or one angle's column has no positive value,
// nothing is divided, ScatterMaxAll is left alone and false is returned
// (ScatterMax keeps the maxima found).
bool normaliseResult(SharedState& m, double* primaryMax = nullptr);

// A condition value as the boxes show it: the shortest decimal form, no
// exponent, a zero before a leading point (80.0 gives 80, .500 gives 0.5).
QString plainNumberText(double value);
// The texts of the nine condition boxes, in the order tube voltage, target
// angle, inherent filtration, Al filter, Cu filter, FSD, long and short
// field axis, history count: items 5..9, 2..4 and 10 of the conditions.
std::array<QString, 9> conditionTexts(const std::array<double, 11>& conditions);
// "0.000E+00": the air kerma per angle, shielded or not.
QString kermaText(double value);
// "0.0E+00": the history count.
QString historyText(double value);

}  // namespace gui
