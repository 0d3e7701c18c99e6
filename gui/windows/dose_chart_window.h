#pragma once
// The chart window (Form10): air kerma to absorbed dose at 3 mm.
#include <QPushButton>

#include "platform/form_base.h"
#include "platform/picture_box.h"

namespace gui {

class App;

class DoseChartWindow : public platform::FormBase {
  Q_OBJECT
 public:
  DoseChartWindow(App& app, int windowNumber);

  // Draws the chart from "d-DperK.dDk" in the working folder, the table
  // the eye-lens computation reads. Returns false (reported) when the
  // table cannot be read; the picture then stays as it was.
  bool DrawChart();

 private:
  App& app_;
  platform::PictureBox* chart_ = nullptr;  // Picture1
  QPushButton* closeButton_ = nullptr;     // Command1
};

}  // namespace gui
