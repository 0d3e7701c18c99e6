#pragma once
// Form13: the simulation start dialog, English edition.
#include "platform/form_base.h"

namespace gui {

class App;

class Form13 : public platform::FormBase {
  Q_OBJECT
 public:
  static constexpr int kNumber = 13;
  explicit Form13(App& app);


 private:
  App& app_;
};

}  // namespace gui
