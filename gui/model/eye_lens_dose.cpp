/*
 * Adds the two lead thicknesses in cm, and weighs a lead-filtered spectrum by both conversion
 * coefficients to get D3mm/Kair.
 */
#include "model/eye_lens_dose.h"

#include <cmath>

namespace gui {

double totalLeadThickness(double glassesMm, double protectionMm) {
  // Each thickness is converted on its own; e.g. 0.07 mm glasses plus 0.5 mm protection give 0.007
  // + 0.05 = 0.057 cm.
  return kCmPerMm * glassesMm + kCmPerMm * protectionMm;
}

std::optional<double> kermaToDose3mm(const BinArray& spectrum, const BinArray& muLead,
                                     double thicknessCm, const BinArray& airKermaCoeff,
                                     const BinArray& dose3mmCoeff, BinArray& shielded) {
  double kerma = 0;
  double dose = 0;
  for (int i = 1; i <= kBins; ++i) {
    // One weight per bin feeds both sums and `shielded`, so `shielded` holds exactly what was
    // summed.
    const double w = std::exp(-muLead[i] * thicknessCm) * spectrum[i];
    shielded[i] = w;
    kerma += airKermaCoeff[i] * w;
    dose += dose3mmCoeff[i] * w;
  }
  // Behind enough lead every bin underflows to 0 and the ratio is 0 / 0.
  if (kerma == 0) return std::nullopt;
  const double factor = dose / kerma;
  // Non-finite sums can still give a NaN or infinite ratio, which is refused too.
  if (!std::isfinite(factor)) return std::nullopt;
  return factor;
}

}  // namespace gui
