#include "formats/history_share.h"

#include <cmath>

namespace formats {
namespace {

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
  float sum = 0.0f;
  for (int i = 1; i <= kBins; ++i) {
    if (weights[i] < 0.0f) return {Kind::NegativeWeight, i};
    sum += weights[i];
    if (!std::isfinite(sum)) return {Kind::SumOverflow, i};
  }
  return {};
}

HistoryShare share_histories(const BinArrayF& weights, float count) {
  HistoryShare share;
  float sum = 0.0f;
  for (int i = 1; i <= kBins; ++i) sum += weights[i];
  for (int i = 1; i <= kBins; ++i) share.weights[i] = weights[i] / sum;
  share.last_bin = last_weighted_bin(weights);
  for (int i = kFirstSimulatedBin; i <= share.last_bin; ++i) {
    const float n = share.weights[i] * count;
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
