#pragma once
// Form13: the simulation start dialog, English edition.
#include "windows/simulation_start_window.h"

namespace gui {

class Form13 : public SimulationStartWindow {
  Q_OBJECT
 public:
  static constexpr int kNumber = 13;
  explicit Form13(App& app);
  static SimulationStartTexts editionTexts();
};

}  // namespace gui
