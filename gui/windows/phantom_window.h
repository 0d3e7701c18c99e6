#pragma once
// Form11: the phantom picture window.
#include <QPushButton>

#include "platform/form_base.h"

namespace gui {

class App;

class Form11 : public platform::FormBase {
  Q_OBJECT
 public:
  static constexpr int kNumber = 11;
  explicit Form11(App& app);

  QPushButton* Command1 = nullptr;  // Close

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  App& app_;
};

}  // namespace gui
