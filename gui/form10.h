#pragma once
// Form10: the chart window: air kerma to absorbed dose at 3 mm.
#include "platform/form_base.h"

namespace gui {

class App;

class Form10 : public platform::FormBase {
  Q_OBJECT
 public:
  static constexpr int kNumber = 10;
  explicit Form10(App& app);


 private:
  App& app_;
};

}  // namespace gui
