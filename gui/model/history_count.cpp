#include "model/history_count.h"

#include <cmath>

#include <formats/edit_format.h>
#include <formats/history_share.h>
#include <formats/windowed_io.h>

#include "model/text_input.h"

namespace gui {

namespace {

constexpr float kLargestSpectrumSum = formats::kBins - 1;  // bins 1..299, each at most 1

// The checks per bin, as photrak shares the count out.
HistoryProblem checkBins(const formats::BinArrayF& weights, float count) {
  // A spectrum photrak refuses is refused before its count, with its own cause.
  if (formats::find_spectrum_fault(weights).kind != formats::SpectrumFault::Kind::None)
    return HistoryProblem::None;
  const formats::HistoryShare share = formats::share_histories(weights, count);
  if (share.overfull_bin != 0) return HistoryProblem::TooMany;
  return share.any_photon ? HistoryProblem::None : HistoryProblem::TooFew;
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
  if (!(count / kLargestSpectrumSum < formats::kMaxBinPhotons))
    return {HistoryProblem::TooMany, *value};
  return {HistoryProblem::None, *value};
}

}  // namespace gui
