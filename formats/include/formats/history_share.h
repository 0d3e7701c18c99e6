#pragma once
// How photrak takes a spectrum and shares the history count out over its
// energy bins, in photrak's single-precision arithmetic. photrak runs it,
// and the windowed program runs it to refuse a count before photrak is
// started, so that both refuse the same counts. alucalc runs the part of
// the spectrum check that applies to it, so that both console programs
// refuse the same weights.
#include <array>
#include <cstdint>

#include "formats/work_files.h"

namespace formats {

// Bins from 5 keV on are simulated; a bin's photons are counted in 32 bits.
inline constexpr int kFirstSimulatedBin = 10;
inline constexpr float kMaxBinPhotons = 2147483648.0f;  // 2^31

// What photrak refuses in a spectrum (relative fluence, bins 1..kBins)
// and the bin at fault, which is the line of "B_SPCTL.dat".
struct SpectrumFault {
  enum class Kind {
    None,
    NoWeight,         // every bin is 0 (bin 0)
    OnlyBelowCutOff,  // the last bin with weight lies below kFirstSimulatedBin
    TopBinFilled,     // bin kBins has weight
    NegativeWeight,
    SumOverflow,  // the weights up to `bin` add up beyond single precision
  };
  Kind kind = Kind::None;
  int bin = 0;
};
// The first fault in photrak's order: the last bin with weight first, then
// the weights bin by bin (find_weight_fault).
SpectrumFault find_spectrum_fault(const BinArrayF& weights);
// The weights that no spectrum can have, whichever program reads it, bin
// by bin: a negative one, and weights that add up beyond single precision
// (a relative fluence lies between 0 and 1). alucalc refuses these, and
// reads a spectrum without weight, or with weight only below 5 keV or in
// bin kBins, as its result file's note says.
SpectrumFault find_weight_fault(const BinArrayF& weights);
// Throws, for a fault, the InputError of both console programs: it names
// "B_SPCTL.dat" and the line of the bin at fault.
void refuse_spectrum_fault(const SpectrumFault& fault);

// The history count shared out over a spectrum without fault: the weights
// are added in bin order and each divided by the sum; every bin from
// kFirstSimulatedBin to the last with weight gets its weight times the
// count, truncated.
struct HistoryShare {
  BinArrayF weights{};  // normalised
  std::array<std::int32_t, kBins + 1> photons{};
  int last_bin = 0;
  // The first bin whose share reaches kMaxBinPhotons, which photrak
  // refuses (no bin from it on is shared out); 0 when none does.
  int overfull_bin = 0;
  bool any_photon = false;  // photrak refuses a count that gives no bin a photon
};
HistoryShare share_histories(const BinArrayF& weights, float count);

}  // namespace formats
