#pragma once
// The air-kerma map window (Form3), its legend and its mouse readout. One
// window serves both editions.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <memory>

#include "model/current_result.h"
#include "platform/form_base.h"
#include "platform/picture_box.h"
#include "windows/condition_boxes.h"

namespace gui {

class App;

class KermaMapWindow : public platform::FormBase {
  Q_OBJECT
 public:
  KermaMapWindow(App& app, int windowNumber);

  // The map button of both results windows (`pressedIn`, none when called
  // directly): reads "F2B.dat" for the result now loaded, draws the normal
  // view and shows the window. While "F2B.dat" is absent and the load's
  // gridfine still runs, it waits for that gridfine's end with events
  // running; one that outlasts the wait is ended, and the next press
  // starts it again. A file that cannot be drawn is reported. A load
  // meanwhile makes the press start over for the new result; the press is
  // dropped when `pressedIn` is closed or hidden. A press while an earlier
  // one is still running is ignored.
  void ShowKermaMap(QWidget* pressedIn = nullptr);
  // The flip button: redraws the scene in the other view.
  void FlipKermaMap();
  // Load: the legend, the readout hidden and empty.
  void DrawMapLegend();
  // Mouse move over the scene: crosshair and readout.
  void ReadoutKermaMap(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, float x, float y);
  // MapFlipped: the flipped view was drawn last.
  bool isFlipped() const { return flipped_; }

  void onLoad() override { DrawMapLegend(); }

 private:
  struct MapStep;
  using Step = std::shared_ptr<MapStep>;
  // The map button's work for the result now loaded: draws at once, or
  // once that result's gridfine has ended.
  static void pressFor(Step step);
  static void afterGridfine(Step step, bool inTime);
  // Reads "F2B.dat" and draws it into the window as it exists then.
  // Nothing changes when it cannot be drawn (a press says why) or when the
  // step is dropped or starts over inside one of its yields.
  static void drawFineGrid(Step step);
  // After a wait or yield: whether the step goes on for its result.
  static bool goesOn(const Step& step);
  // The refined map of the result now loaded, in the normal view.
  void showRefinedMap(const RefinedMap& map);
  // A new load: the panel shows its conditions at once; the picture, the
  // 100 % value and the readout are emptied and, while the window is open,
  // drawn again from the new "F2B.dat" once the load's gridfine has ended.
  void followLoadedResult();
  void emptyMap();
  void buildConditionsPanel();
  // The map's largest value, the 100 % of its percentages, with its note.
  void buildHundredPercentValue();
  // The legend's frame and captions; DrawMapLegend draws its boxes.
  void buildLegend();
  // The flip and close buttons along the foot, the dog above Close.
  void buildButtons();
  void buildScene();
  void addPhantomBody();
  // The map frame, the beam axis, the entrance surface, the angle lines,
  // the phantom's edges and the beam edges.
  void addSceneLines();
  void addSceneCaptions();
  void buildReadout();
  // The crosshair hidden and the readout boxes empty.
  void hideReadout();
  void drawCells(const RefinedMap& map, bool flipped);
  void drawGridLines();
  void placeView(bool flipped, double yCaptionTop);

  App& app_;
  bool flipped_ = false;  // MapFlipped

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
