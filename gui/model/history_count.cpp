#include "model/history_count.h"

#include <cmath>
#include <cstdint>

#include <formats/edit_format.h>
#include <formats/windowed_io.h>

#include "model/text_input.h"

namespace gui {

namespace {

using formats::kFirstSimulatedBin;
using formats::kMaxBinPhotons;
constexpr float kLargestSpectrumSum = formats::kBins - 1;  // bins 1..299, each at most 1

// The checks per bin, with photrak's own single-precision arithmetic: the
// weights summed in bin order, each divided by the sum, times the count.
HistoryProblem checkBins(const formats::BinArrayF& weights, float count) {
  int last = formats::kBins;
  while (last >= 1 && weights[last] == 0.0f) --last;
  // A spectrum photrak refuses of its own: its report says why.
  if (last < kFirstSimulatedBin || last == formats::kBins) return HistoryProblem::None;
  float sum = 0.0f;
  for (int i = 1; i <= formats::kBins; ++i) {
    if (!(weights[i] >= 0.0f)) return HistoryProblem::None;
    sum += weights[i];
  }
  if (!std::isfinite(sum) || !(sum > 0.0f)) return HistoryProblem::None;

  bool anyPhoton = false;
  for (int i = kFirstSimulatedBin; i <= last; ++i) {
    const float n = weights[i] / sum * count;
    if (!(n < kMaxBinPhotons)) return HistoryProblem::TooMany;
    if (static_cast<std::int32_t>(n) > 0) anyPhoton = true;
  }
  return anyPhoton ? HistoryProblem::None : HistoryProblem::TooFew;
}

}  // namespace

HistoryCheck checkHistoryCount(const QString& typed, const formats::BinArrayF* spectrum) {
  const std::optional<double> value = wholeNumberValue(typed);
  if (!value) return {HistoryProblem::NotANumber, 0};
  if (std::isinf(*value))
    return {*value > 0 ? HistoryProblem::TooMany : HistoryProblem::BelowOne, *value};

  // The line as written, read back as photrak reads it.
  float count = 0;
  try {
    count = formats::parse_numeric_field(
        formats::picture_format(*value, formats::kHistoryCountPicture), 0);
  } catch (const formats::FieldError&) {
    // Beyond single precision.
    return {*value > 0 ? HistoryProblem::TooMany : HistoryProblem::BelowOne, *value};
  }
  if (!(count >= 1.0f)) return {HistoryProblem::BelowOne, *value};
  if (spectrum) return {checkBins(*spectrum, count), *value};
  // Without a spectrum to check against: a count that would overflow a bin
  // of every spectrum the spectrum button writes (its largest bin is 1, so
  // that bin holds at least 1/299 of the sum).
  if (!(count / kLargestSpectrumSum < kMaxBinPhotons)) return {HistoryProblem::TooMany, *value};
  return {HistoryProblem::None, *value};
}

}  // namespace gui
