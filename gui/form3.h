#pragma once
// Form3: the air-kerma map window.
#include <QLineEdit>

#include "platform/form_base.h"

namespace gui {

class App;

class Form3 : public platform::FormBase {
  Q_OBJECT
 public:
  static constexpr int kNumber = 3;
  explicit Form3(App& app);

  // stub until the window is built
  QLineEdit *Text9 = nullptr, *Text8 = nullptr, *Text12 = nullptr, *Text10 = nullptr,
            *Text11 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr,
            *Text25 = nullptr;
  // stub until the window is built
  void ShowKermaMap();

 private:
  App& app_;
};

}  // namespace gui
