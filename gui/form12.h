#pragma once
// Form12: the simulation start dialog, Japanese edition.
#include "platform/form_base.h"

namespace gui {

class App;

class Form12 : public platform::FormBase {
  Q_OBJECT
 public:
  static constexpr int kNumber = 12;
  explicit Form12(App& app);


 private:
  App& app_;
};

}  // namespace gui
