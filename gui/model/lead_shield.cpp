/*
 * Sums each bin of the spectrum times its lead transmission exp(-mu t); at t = 0 that is the
 * spectrum's plain sum.
 */
#include "model/lead_shield.h"

#include <cmath>

namespace gui {

double leadTransmission(const BinArray& spectrum, const BinArray& muLead, double thicknessCm) {
  double sum = 0;
  for (int i = 1; i <= kBins; ++i) sum += std::exp(-muLead[i] * thicknessCm) * spectrum[i];
  return sum;
}

}  // namespace gui
