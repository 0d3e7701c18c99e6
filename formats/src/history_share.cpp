/*
 * Checks a spectrum of bin weights, indexed 1 to kBins, and splits a history count among its bins.
 * find_spectrum_fault first tests where the weight lies, then find_weight_fault tests signs and
 * the running sum. refuse_spectrum_fault turns any fault into an InputError whose line is the
 * faulty bin. share_histories divides by the weight sum, so it relies on a spectrum that passed
 * these checks.
 */
#include "formats/history_share.h"

#include <cmath>

#include "formats/text_error.h"

namespace formats {
namespace {

// Scans down from kBins to the last bin whose weight is not zero, a negative one included. It
// returns 0 when bins 1 to kBins are all zero; index 0 is never read.
int last_weighted_bin(const BinArrayF& weights) {
  int last = kBins;
  while (last >= 1 && weights[last] == 0.0f) --last;
  return last;
}

}  // namespace

SpectrumFault find_spectrum_fault(const BinArrayF& weights) {
  using Kind = SpectrumFault::Kind;
  const int last = last_weighted_bin(weights);
  if (last < 1) return {Kind::NoWeight, 0};
  if (last < kFirstSimulatedBin) return {Kind::OnlyBelowCutOff, last};
  if (last == kBins) return {Kind::TopBinFilled, kBins};
  return find_weight_fault(weights);
}

SpectrumFault find_weight_fault(const BinArrayF& weights) {
  using Kind = SpectrumFault::Kind;
  float sum = 0.0f;
  for (int i = 1; i <= kBins; ++i) {
    // A negative bin is caught before its weight is added, so it is reported even where the sum
    // would also overflow there.
    if (weights[i] < 0.0f) return {Kind::NegativeWeight, i};
    sum += weights[i];
    // The sum is tested after each bin, so the bin reported is the one that made it infinite.
    if (!std::isfinite(sum)) return {Kind::SumOverflow, i};
  }
  return {};
}

void refuse_spectrum_fault(const SpectrumFault& fault) {
  using Kind = SpectrumFault::Kind;
  const char* what = "";
  switch (fault.kind) {
    case Kind::None:
      return;
    case Kind::NoWeight:
      what = "the spectrum has no weight in any bin";
      break;
    case Kind::OnlyBelowCutOff:
      what = "the spectrum has weight only below 5 keV (bins 1 to 9), which is never simulated";
      break;
    case Kind::TopBinFilled:
      what = "bin 300 (150 keV) must be empty: its photons lie beyond the air table";
      break;
    case Kind::NegativeWeight:
      what = "a spectrum weight must not be negative";
      break;
    case Kind::SumOverflow:
      what =
          "the spectrum weights up to this bin add up to more than a single-precision number "
          "holds (a relative fluence lies between 0 and 1)";
      break;
  }
  throw InputError(kSpectrumFileName, fault.bin, what);
}

HistoryShare share_histories(const BinArrayF& weights, float count) {
  HistoryShare share;
  float sum = 0.0f;
  for (int i = 1; i <= kBins; ++i) sum += weights[i];
  for (int i = 1; i <= kBins; ++i) share.weights[i] = weights[i] / sum;
  share.last_bin = last_weighted_bin(weights);
  for (int i = kFirstSimulatedBin; i <= share.last_bin; ++i) {
    const float n = share.weights[i] * count;
    // The negated test also stops on a NaN count. Bins after an overfull one get no count from
    // this loop. Counts are truncated: n of 2.7 gives 2 photons and 0.9 gives none.
    if (!(n < kMaxBinPhotons)) {
      share.overfull_bin = i;
      break;
    }
    share.photons[i] = static_cast<std::int32_t>(n);
    if (share.photons[i] > 0) share.any_photon = true;
  }
  return share;
}

}  // namespace formats
