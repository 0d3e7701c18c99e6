#pragma once
// The points and the plot frame of the chart of the conversion factor
// D3mm/Kair for mono-energetic photon beams against photon energy.
#include <QPointF>
#include <vector>

#include "model/bins.h"

namespace gui {

struct ChartPoint {
  double energyKeV;
  double factor;  // D3mm/Kair
};

// Column 3 over column 2 of the conversion table per bin (bin i at 0.5 i
// keV); a bin without air kerma has no factor and is left out.
std::vector<ChartPoint> monoEnergeticFactors(const BinArray& airKermaCoeff,
                                             const BinArray& dose3mmCoeff);

// Where the plot area lies in the picture, for tests and the drawing.
struct ChartFrame {
  static constexpr int kWidth = 597;                 // pixels, 8960 twips
  static constexpr int kHeight = 468;                // pixels, 7022 twips
  static constexpr double kLeft = 78, kRight = 548;  // pixels
  static constexpr double kTop = 22, kBottom = 392;  // pixels
  static constexpr double kMaxEnergy = 150;          // keV
  static constexpr double kMaxFactor = 1.6;
  static QPointF toPixel(double energyKeV, double factor);
};

}  // namespace gui
