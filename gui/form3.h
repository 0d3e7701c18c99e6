#pragma once
// Form3: the air-kerma map window.
#include "platform/form_base.h"

namespace gui {

class App;

class Form3 : public platform::FormBase {
  Q_OBJECT
 public:
  static constexpr int kNumber = 3;
  explicit Form3(App& app);


 private:
  App& app_;
};

}  // namespace gui
