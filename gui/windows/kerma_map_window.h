#pragma once
// Form3: the air-kerma map window, its legend and its mouse readout. One
// window serves both editions.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/form_base.h"
#include "platform/picture_box.h"

namespace gui {

class App;

class Form3 : public platform::FormBase {
  Q_OBJECT
 public:
  static constexpr int kNumber = 3;
  explicit Form3(App& app);

  // The map button of both results windows: reads "F2B.dat", draws the
  // normal view and shows the window. A file that cannot be drawn is
  // reported after a short wait for gridfine; a press while an earlier
  // one is still running is ignored.
  void ShowKermaMap();
  // Command2: redraws the scene in the other view.
  void FlipKermaMap();
  // Load: the legend, the readout hidden and empty.
  void DrawMapLegend();
  // MouseMove of Picture1: crosshair and readout.
  void ReadoutKermaMap(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, float x,
                       float y);

  void onLoad() override { DrawMapLegend(); }

  // How long the map button waits for a whole "F2B.dat" (tests shorten it).
  void setFineGridWait(int milliseconds) { fineGridWaitMs_ = milliseconds; }

  // Conditions panel, filled by the results window.
  QLineEdit* Text9 = nullptr;   // tube voltage
  QLineEdit* Text8 = nullptr;   // target angle
  QLineEdit* Text12 = nullptr;  // inherent filtration
  QLineEdit* Text10 = nullptr;  // Al filter
  QLineEdit* Text11 = nullptr;  // Cu filter
  QLineEdit* Text2 = nullptr;   // FSD
  QLineEdit* Text3 = nullptr;   // field long axis
  QLineEdit* Text4 = nullptr;   // field short axis
  QLineEdit* Text25 = nullptr;  // histories

  platform::PictureBox* Picture1 = nullptr;  // the scene
  platform::PictureBox* Picture7 = nullptr;  // the legend
  platform::PictureBox* Picture2 = nullptr;  // the dog
  QLabel* Label36 = nullptr;                 // the 100 % value
  QPushButton* Command1 = nullptr;           // Close
  QPushButton* Command2 = nullptr;           // Display upside down

 private:
  void buildConditionsPanel();
  void buildScene();
  void buildReadout();
  void drawCells(bool flipped);
  void drawGridLines();
  void placeView(bool flipped, double normalYCaptionTop);

  App& app_;
  int fineGridWaitMs_;
};

}  // namespace gui
