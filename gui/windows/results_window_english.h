#pragma once
// Form9: the results window, English edition.
#include "windows/results_window.h"

namespace gui {

class Form9 : public ResultsWindow {
  Q_OBJECT
 public:
  static constexpr int kNumber = 9;
  explicit Form9(App& app);
};

}  // namespace gui
