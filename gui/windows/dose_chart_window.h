#pragma once
// Form10: the chart window: air kerma to absorbed dose at 3 mm.
#include <QPushButton>

#include "platform/form_base.h"
#include "platform/picture_box.h"

namespace gui {

class App;

class Form10 : public platform::FormBase {
  Q_OBJECT
 public:
  static constexpr int kNumber = 10;
  explicit Form10(App& app);

  // Draws the chart from "d-DperK.dDk" in the working folder, the table
  // the eye-lens computation reads. Returns false (reported) when the
  // table cannot be read; the picture then stays as it was.
  bool DrawChart();

  platform::PictureBox* Picture1 = nullptr;
  QPushButton* Command1 = nullptr;  // Close

 private:
  App& app_;
};

}  // namespace gui
