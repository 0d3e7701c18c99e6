#pragma once
// Form8: the main input window, English edition.
#include "windows/main_input_window.h"

namespace gui {

class Form8 : public MainInputWindow {
  Q_OBJECT
 public:
  static constexpr int kNumber = 8;
  explicit Form8(App& app);
};

}  // namespace gui
