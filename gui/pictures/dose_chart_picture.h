#pragma once
// The chart of the conversion factor D3mm/Kair for mono-energetic photon
// beams against photon energy, drawn from the conversion table itself so
// that the chart and the eye-lens computation use the same numbers.
#include <QPicture>
#include <vector>

#include "model/dose_chart.h"

namespace gui::pictures {

// The whole chart: grid, axes, ticks, labels, captions and the curve.
QPicture doseChart(const std::vector<ChartPoint>& points);

}  // namespace gui::pictures
