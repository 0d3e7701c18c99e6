/*
 * Turns two columns of the conversion table into chart points per energy bin, and maps each point
 * onto the fixed plot frame's pixels.
 */
#include "model/dose_chart.h"

#include <cmath>

namespace gui {

std::vector<ChartPoint> monoEnergeticFactors(const BinArray& airKermaCoeff,
                                             const BinArray& dose3mmCoeff) {
  std::vector<ChartPoint> points;
  points.reserve(kBins);
  for (int i = 1; i <= kBins; ++i) {
    if (airKermaCoeff[i] == 0) continue;
    const double factor = dose3mmCoeff[i] / airKermaCoeff[i];
    // A NaN or infinite ratio is dropped as well.
    if (std::isfinite(factor)) points.push_back({kKeVPerBin * i, factor});
  }
  return points;
}

// Y grows downward: factor 0 lands on kBottom (392), 1.6 on kTop (22); 75 keV lands at 78 + 470 *
// 0.5 = 313.
QPointF ChartFrame::toPixel(double energyKeV, double factor) {
  return {kLeft + (kRight - kLeft) * energyKeV / kMaxEnergy,
          kBottom - (kBottom - kTop) * factor / kMaxFactor};
}

}  // namespace gui
