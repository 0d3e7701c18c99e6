#pragma once
// Form2: the main input window, Japanese edition.
#include "windows/main_input_window.h"

namespace gui {

class Form2 : public MainInputWindow {
  Q_OBJECT
 public:
  static constexpr int kNumber = 2;
  explicit Form2(App& app);
};

}  // namespace gui
