#pragma once
// The geometry picture window (Form4), upright or upside down.
#include <QPushButton>

#include "platform/form_base.h"
#include "platform/picture_box.h"

namespace gui {

class App;

class GeometryWindow : public platform::FormBase {
  Q_OBJECT
 public:
  GeometryWindow(App& app, int windowNumber);

  // The flip button: toggles between the upright and the upside-down picture.
  void FlipGeometryPicture();
  // Shows the window with the upright picture.
  void showUpright();
  // GeometryFlipped: the upside-down picture is shown.
  bool isFlipped() const { return flipped_; }

 private:
  bool flipped_ = false;                        // GeometryFlipped
  platform::PictureBox* upright_ = nullptr;     // Picture1
  platform::PictureBox* upsideDown_ = nullptr;  // Picture2
  QPushButton* closeButton_ = nullptr;          // Command1
  QPushButton* flipButton_ = nullptr;           // Command2
};

// The geometry buttons of the main and results windows: the geometry
// window, upright.
void ShowGeometryPicture(App& app);

}  // namespace gui
