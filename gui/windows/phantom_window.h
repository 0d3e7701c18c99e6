#pragma once
// The phantom picture window (Form11).
#include <QPushButton>

#include "platform/form_base.h"

namespace gui {

class App;

class PhantomWindow : public platform::FormBase {
  Q_OBJECT
 public:
  PhantomWindow(App& app, int windowNumber);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPushButton* closeButton_ = nullptr;  // Command1
};

}  // namespace gui
