#pragma once
// Form4: the geometry picture window, upright or upside down.
#include <QPushButton>

#include "platform/form_base.h"
#include "platform/picture_box.h"

namespace gui {

class App;

class Form4 : public platform::FormBase {
  Q_OBJECT
 public:
  static constexpr int kNumber = 4;
  explicit Form4(App& app);

  // Command2: toggles between the upright and the upside-down picture.
  void FlipGeometryPicture();

  platform::PictureBox* Picture1 = nullptr;  // upright
  platform::PictureBox* Picture2 = nullptr;  // upside down
  QPushButton* Command1 = nullptr;           // Close
  QPushButton* Command2 = nullptr;           // Display upside down

 private:
  App& app_;
};

// The geometry buttons of the main and results windows: the geometry
// window, upright.
void ShowGeometryPicture(App& app);

}  // namespace gui
