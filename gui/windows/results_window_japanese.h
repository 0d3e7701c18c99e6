#pragma once
// Form1: the results window, Japanese edition.
#include "windows/results_window.h"

namespace gui {

class Form1 : public ResultsWindow {
  Q_OBJECT
 public:
  static constexpr int kNumber = 1;
  explicit Form1(App& app);
};

}  // namespace gui
