#pragma once
// Form12: the simulation start dialog, Japanese edition.
#include "windows/simulation_start_window.h"

namespace gui {

class Form12 : public SimulationStartWindow {
  Q_OBJECT
 public:
  static constexpr int kNumber = 12;
  explicit Form12(App& app);
  static SimulationStartTexts editionTexts();
};

}  // namespace gui
