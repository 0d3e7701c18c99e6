#pragma once
// The air-kerma map without its window: colour bands, where a grid value's
// cell lies in either view, the beam edges, the mouse readout's texts and
// lookup, the conversion to percent and the reading of "F2B.dat".
#include <QColor>
#include <QString>
#include <array>
#include <optional>
#include <string>

#include <formats/text_error.h>

#include "model/bins.h"

namespace gui::kerma_map {

// Scene units (one pixel each, 4 units per cm) of the map box.
inline constexpr double kSceneLeft = -250;
inline constexpr double kSceneTop = 500;
inline constexpr double kSceneRight = 451;
inline constexpr double kSceneBottom = -105;
inline constexpr double kBeamAxisX = -200;           // scene x of the beam axis
inline constexpr double kEntranceY = 200;            // scene y of the entrance surface
inline constexpr double kUnitsPerCm = 4;             // scene units per cm
inline constexpr double kMapSize = 400;              // scene units, the map is 0..400 both ways
inline constexpr double kBeamEdgeEndNormalY = 280;   // exit surface, normal view
inline constexpr double kBeamEdgeEndFlippedY = 120;  // exit surface, flipped view

// The map's colour bands, highest first: each colours the cells whose
// percentage of the largest value it holds, and is a box of the legend,
// top to bottom, with its caption. A box is in its cells' colour but for
// 50-60 %: the cells are (164, 208, 80) where their box is (146, 208, 80),
// the system's own two greens, not a slip, kept as they are.
struct Band {
  double above;  // percent: the band holds what is above it, up to the band before's
  QColor cellColor;
  const char* caption;
  const char* label;              // control name of the caption label
  double labelLeft;               // legend units
  double labelTop;                // legend units
  QColor legendShade = QColor();  // the box's own colour, where not the cells'

  QColor legendColor() const { return legendShade.isValid() ? legendShade : cellColor; }
};
inline constexpr int kBands = 11;
const std::array<Band, kBands>& bands();

// Colour of a cell by its percentage of the largest value: its band's, but
// 100 itself is white, and the last band takes all below it too.
QColor bandColor(double percent);

// Corners of the filled box of grid value (b, a), 1..201 each.
struct Box {
  double x1, y1, x2, y2;
};
Box cellBox(int b, int a, bool flipped);

// Beam edges `Line3` (left) and `Line4` (right): both start on the beam
// axis at the focus and end at the phantom's exit surface. None when the
// focus distance is 0 or less: there is no focus to start from.
struct BeamEdges {
  double startY;
  double endY;
  double leftEndX;
  double rightEndX;
};
std::optional<BeamEdges> beamEdges(double focusSurfaceDistance, double fieldShortAxis,
                                   bool flipped);

// What the readout shows for a pointer at (x, y), or nothing when the
// pointer is off the map (the map's bounds belong to it).
struct Readout {
  QString xText;  // lateral position, whole cm
  QString yText;  // axial position, whole cm
  int b;          // first index looked up (0..200)
  int a;          // second index looked up (0..201)
};
std::optional<Readout> readoutAt(double x, double y, bool flipped);

// Percentage box text: empty for the never-written elements with an index 0.
QString percentText(const KermaMapArray& map, int b, int a);
// Air kerma box text: the grid value itself, in Gy per Gy of entrance kerma.
QString kermaText(const KermaMapArray& map, int b, int a, double mapMax);

// Each value 1..201 becomes its percentage of `mapMax` (division first, so
// the largest value becomes exactly 100).
void toPercent(KermaMapArray& map, double mapMax);

// "F2B.dat" as read by the map button.
struct FineGrid {
  enum class Problem { None, Missing, NotAFile, Unreadable, NoPositiveValue };
  Problem problem = Problem::None;
  // With every problem: the file, the line (for Unreadable the line of the
  // first bad number; 0 for the file as a whole) and the cause.
  std::optional<formats::InputError> refusal;
  double max = 0;  // largest value, 0 when none is above 0
};
// Reads 201 x 201 numbers free-format into map(b, a) (line breaks do not
// matter, numbers after them are ignored). The map is changed only when
// the whole file was read and a value is above 0. Missing means no file of
// that name; NotAFile a folder, device or pipe of that name; a plain file
// too large to be one is Unreadable.
FineGrid readFineGrid(const std::string& path, KermaMapArray& map);

}  // namespace gui::kerma_map
