#pragma once
// The number of histories of the start dialog, checked as photrak will
// take it, so that a count photrak would refuse is refused before
// "B2F.txt" is written and photrak started.
#include <QString>

#include <formats/work_files.h>

namespace gui {

enum class HistoryProblem {
  None,
  NotANumber,  // the text is not one number ("abc", "", "1,000")
  BelowOne,    // below 1 as photrak reads it
  TooMany,     // an energy bin would get 2^31 photons or more, or beyond single precision
  TooFew,      // no energy bin would get a photon
};

struct HistoryCheck {
  HistoryProblem problem = HistoryProblem::None;
  double value = 0;  // the number typed (when it is one)
};

// photrak reads line 5 of "B2F.txt", written with the picture
// "0.000E+00", in single precision and must find it at least 1; each
// simulated energy bin gets its normalised weight times the count,
// truncated, which must stay below 2^31, and some bin must get a photon.
// `spectrum` holds the relative fluence of "B_SPCTL.dat" as photrak reads
// it (bins 1..300); the checks per bin are made only for a spectrum that
// photrak would take. Without one (null), only a count that would overflow
// a bin of any spectrum the spectrum button writes is too many.
HistoryCheck checkHistoryCount(const QString& typed, const formats::BinArrayF* spectrum);

}  // namespace gui
