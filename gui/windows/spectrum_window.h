#pragma once
// Form6: the spectrum window. Plots the incident spectrum just computed
// and, on OK, takes alucalc's beam quality into both main windows.
#include <QPushButton>

#include "platform/form_base.h"
#include "platform/picture_box.h"

namespace gui {

class App;

// Plot scale of Picture3.
inline constexpr double kPlotWidth = 6000;   // units across
inline constexpr double kPlotHeight = 2500;  // units down

class Form6 : public platform::FormBase {
  Q_OBJECT
 public:
  static constexpr int kNumber = 6;
  explicit Form6(App& app);

  // Redraws Picture3 from IncidentSpectrum and `peak`, then shows the window.
  void DrawIncidentSpectrum(double peak);
  // OK: reads "HVL_S2.dat" into both main windows and hides this window.
  void ShowBeamQuality();

  platform::PictureBox* Picture3 = nullptr;
  QPushButton* Command1 = nullptr;

 private:
  App& app_;
};

}  // namespace gui
