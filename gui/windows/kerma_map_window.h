#pragma once
// The air-kerma map window (Form3), its legend and its mouse readout. One
// window serves both editions.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "platform/form_base.h"
#include "platform/picture_box.h"
#include "windows/condition_boxes.h"

namespace gui {

class App;

class KermaMapWindow : public platform::FormBase {
  Q_OBJECT
 public:
  KermaMapWindow(App& app, int windowNumber);

  // The map button of both results windows: reads "F2B.dat", draws the
  // normal view and shows the window. While "F2B.dat" is absent and the
  // gridfine of the last load still runs, it waits for that gridfine's end
  // with events running; a file that cannot be drawn is reported. A press
  // while an earlier one is still running is ignored.
  void ShowKermaMap();
  // The flip button: redraws the scene in the other view.
  void FlipKermaMap();
  // Load: the legend, the readout hidden and empty.
  void DrawMapLegend();
  // Mouse move over the scene: crosshair and readout.
  void ReadoutKermaMap(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, float x, float y);

  void onLoad() override { DrawMapLegend(); }

 private:
  // A drawing of the map after the map button (reported, shown and
  // raised) or after a load while the window is open (quietly, in place).
  enum class MapDraw { Press, Follow };
  // The map button's work once "F2B.dat" is what it will be: read and
  // drawn into the window as it exists then. False when it cannot be
  // drawn: the map button says why; nothing else changes.
  static bool drawFineGrid(App& app, MapDraw how);
  // A new load: the panel shows its conditions at once; the picture, the
  // 100 % value and the readout are emptied and, while the window is open,
  // drawn again from the new "F2B.dat" once the load's gridfine has ended.
  void followLoadedResult();
  void emptyMap();
  void buildConditionsPanel();
  void buildScene();
  void addPhantomBody();
  // The map frame, the beam axis, the entrance surface, the angle lines,
  // the phantom's edges and the beam edges.
  void addSceneLines();
  void addSceneCaptions();
  void buildReadout();
  // The crosshair hidden and the readout boxes empty.
  void hideReadout();
  void drawCells(bool flipped);
  void drawGridLines();
  void placeView(bool flipped, double normalYCaptionTop);

  App& app_;
  // The picture was emptied by a load and shows no map yet: the flip and
  // the readout have none to show.
  bool awaitingMap_ = false;

  // Conditions panel.
  ConditionBoxes conditions_;  // Text9, Text8, Text12, Text10, Text11, Text2..Text4, Text25

  platform::PictureBox* scene_ = nullptr;   // Picture1
  platform::PictureBox* legend_ = nullptr;  // Picture7
  platform::PictureBox* dog_ = nullptr;     // Picture2
  QLabel* hundredPercent_ = nullptr;        // Label36, the 100 % value
  QPushButton* closeButton_ = nullptr;      // Command1
  QPushButton* flipButton_ = nullptr;       // Command2, display upside down

  // Scene elements the views, the map button and the readout move; the
  // scene owns them.
  platform::LineElement* beamLeftEdge_ = nullptr;       // Line3
  platform::LineElement* beamRightEdge_ = nullptr;      // Line4
  platform::LineElement* phantomFarEdge_ = nullptr;     // Line15, the body edge away from the beam
  platform::ShapeElement* phantomSlab_ = nullptr;       // Shape1
  platform::ShapeElement* phantomLeftSide_ = nullptr;   // Shape5
  platform::ShapeElement* phantomRightSide_ = nullptr;  // Shape3
  platform::LabelElement* yCaption_ = nullptr;          // Label44
  platform::LabelElement* zeroAngleCaption_ = nullptr;  // Label62, "0"
  platform::LabelElement* angleTitle_ = nullptr;        // Label70, "Scattering angle (deg.)"
  std::array<platform::LabelElement*, 6> angleCaptions_{};  // Label63..65, Label67..69
  platform::LineElement* crosshairAcross_ = nullptr;        // Line41
  platform::LineElement* crosshairDown_ = nullptr;          // Line42
  platform::LabelElement* readoutX_ = nullptr;              // Label39
  platform::LabelElement* readoutY_ = nullptr;              // Label40
  platform::LabelElement* readoutPercent_ = nullptr;        // Label45
  platform::LabelElement* readoutKerma_ = nullptr;          // Label47
};

}  // namespace gui
