#pragma once
// Form9: the results window, English edition.
#include <QComboBox>
#include "platform/form_base.h"

namespace gui {

class App;

class Form9 : public platform::FormBase {
  Q_OBJECT
 public:
  static constexpr int kNumber = 9;
  explicit Form9(App& app);

  // Filled by LoadTables: the scattering-angle list.
  QComboBox* Combo1 = nullptr;

 private:
  App& app_;
};

}  // namespace gui
