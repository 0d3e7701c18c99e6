#pragma once
// Form1: the results window, Japanese edition.
#include <QComboBox>
#include "platform/form_base.h"

namespace gui {

class App;

class Form1 : public platform::FormBase {
  Q_OBJECT
 public:
  static constexpr int kNumber = 1;
  explicit Form1(App& app);

  // Filled by LoadTables: the scattering-angle list.
  QComboBox* Combo1 = nullptr;

 private:
  App& app_;
};

}  // namespace gui
