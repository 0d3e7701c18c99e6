/*
 * Supplies the air-kerma map's geometry and values: a colour band table looked up by percentage,
 * each grid point's box in the normal or flipped view, the beam edges from focus distance and
 * field width, and the pointer readout. readFineGrid fills the map from the file and returns its
 * largest value; toPercent then needs that value, so that bandColor and percentText work on
 * percentages, while kermaText turns a percentage back into kerma.
 */
#include "model/kerma_map.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include <formats/text_error.h>
#include <formats/windowed_io.h>
#include <formats/work_files.h>

#include "model/result_load.h"
#include "model/text_input.h"

namespace gui::kerma_map {

const std::array<Band, kBands>& bands() {
  // Highest band first: bandColor takes the first band whose threshold the value exceeds, so this
  // order matters.
  static const std::array<Band, kBands> table{{
      {90, QColor(255, 0, 255), "90 -100", "Label16", 42, 0},
      {80, QColor(255, 0, 0), "80 - 90", "Label17", 43, 9.8},
      {70, QColor(255, 192, 0), "70 - 80", "Label18", 43, 19.6},
      {60, QColor(255, 255, 0), "60 - 70", "Label19", 43, 29.4},
      {50, QColor(164, 208, 80), "50 - 60", "Label14", 43, 40.9, QColor(146, 208, 80)},
      {40, QColor(0, 176, 80), "40 - 50", "Label20", 43, 52.3},
      {30, QColor(0, 176, 240), "30 - 40", "Label21", 43, 62.2},
      {20, QColor(0, 112, 192), "20 - 30", "Label22", 43, 72.0},
      {10, QColor(112, 48, 160), "10 - 20", "Label32", 43, 81.8},
      {5, QColor(126, 126, 126), "5 - 10", "Label33", 51.6, 91.6},
      {0, QColor(200, 200, 200), "0 -  5", "Label13", 51.6, 101.4},
  }};
  return table;
}

QColor bandColor(double v) {
  // Only an exact 100 is white; 95 falls in the first band, and 90 itself, not above 90, in the 80
  // band.
  if (v == 100) return {255, 255, 255};
  for (const Band& band : bands())
    if (v > band.above) return band.cellColor;
  // Reached for 0 or below, or NaN, since no comparison above holds for them.
  return bands().back().cellColor;
}

Box cellBox(int b, int a, bool flipped) {
  // Each point fills a one-unit box from 2b-3 to 2b-2, so (1, 1) spans -1..0 and (201, 201) spans
  // 399..400.
  if (!flipped) return {2.0 * b - 3, 2.0 * a - 3, 2.0 * b - 2, 2.0 * a - 2};
  // Flipped, y mirrors: a = 1 spans 399..398 and a = 201 spans -1..-2.
  return {2.0 * b - 3, kMapSize + 1 - 2 * a, 2.0 * b - 2, kMapSize - 2 * a};
}

std::optional<BeamEdges> beamEdges(double f, double s, bool flipped) {
  if (!(f > 0)) return std::nullopt;
  // Half the field width at the exit surface, in scene units.
  const double e = 2 * s * (f + kPhantomThicknessCm) / f;
  const double reach = kUnitsPerCm * f;
  BeamEdges edges{};
  // The focus lies f cm from the entrance, toward smaller y in the normal view and larger y
  // flipped; e.g. f = 50 puts it at y = 0 or 400.
  edges.startY = flipped ? kEntranceY + reach : kEntranceY - reach;
  edges.endY = flipped ? kBeamEdgeEndFlippedY : kBeamEdgeEndNormalY;
  edges.leftEndX = kBeamAxisX - e;
  edges.rightEndX = kBeamAxisX + e;
  return edges;
}

std::optional<Readout> readoutAt(double x, double y, bool flipped) {
  // Bounds are inclusive, so exactly 0 or 400 still gives a readout.
  if (x < 0 || x > kMapSize || y < 0 || y > kMapSize) return std::nullopt;
  Readout r;
  // E.g. x = 200 reads 100; y = 100 gives floor(25 - 50) = -25, shown as 25 when flipped.
  r.xText = QString::number(static_cast<long long>(std::floor(x / 4 + 50)));
  const long long down = static_cast<long long>(std::floor(y / 4 - 50));
  r.yText = QString::number(flipped ? -down : down);
  r.b = roundHalfEven(x / 2);
  // Flipped, a is taken from 201 - y/2, so y = 0 gives 201 and y = 400 gives 1, mirroring cellBox.
  r.a = flipped ? roundHalfEven(201 - y / 2) : roundHalfEven(y / 2);
  return r;
}

QString percentText(const KermaMapArray& map, int b, int a) {
  if (b == 0 || a == 0) return {};
  return QString::fromStdString(formats::picture_format(map[b][a], "##0.0"));
}

QString kermaText(const KermaMapArray& map, int b, int a, double mapMax) {
  // Undoes toPercent: 50 percent of a largest value of 0.8 gives 0.4.
  return gui::kermaText((map[b][a] * 0.01) * mapMax);
}

void toPercent(KermaMapArray& map, double mapMax) {
  // Index 0 rows and columns are left as they are.
  for (int a = 1; a <= kFineGrid; ++a)
    for (int b = 1; b <= kFineGrid; ++b) map[b][a] = map[b][a] / mapMax * 100;
}

FineGrid readFineGrid(const std::string& path, KermaMapArray& map) {
  FineGrid result;
  std::vector<double> values;
  try {
    values = formats::read_fine_kerma_grid(path);
  } catch (const formats::InputError& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (error.line() == 0 && !fs::exists(fs::symlink_status(path, ec)))
      result.problem = FineGrid::Problem::Missing;
    else if (fs::exists(status) && !fs::is_regular_file(status))
      result.problem = FineGrid::Problem::NotAFile;
    else
      result.problem = FineGrid::Problem::Unreadable;
    result.refusal = error;
    return result;
  }
  // With max starting at 0, a file of only zeros, negatives or NaNs keeps it 0 and is refused.
  double max = 0;
  for (double v : values)
    if (v > max) max = v;
  if (!(max > 0)) {
    result.problem = FineGrid::Problem::NoPositiveValue;
    result.refusal = formats::InputError(path, 0, "no air kerma in it is above 0");
    return result;
  }
  std::size_t k = 0;
  // b varies fastest: the first 201 values fill a = 1, b = 1..201.
  for (int a = 1; a <= kFineGrid; ++a)
    for (int b = 1; b <= kFineGrid; ++b) map[b][a] = values[k++];
  result.max = max;
  return result;
}

}  // namespace gui::kerma_map
