#pragma once
// Form5: the eye-lens dose window.
#include <QComboBox>
#include "platform/form_base.h"

namespace gui {

class App;

class Form5 : public platform::FormBase {
  Q_OBJECT
 public:
  static constexpr int kNumber = 5;
  explicit Form5(App& app);

  // stub until the window is built
  void LoadDoseTables(const QString& selectedFileName);

  // Filled by LoadTables: the lead equivalent of protective glasses.
  QComboBox* Combo2 = nullptr;

 private:
  App& app_;
};

}  // namespace gui
