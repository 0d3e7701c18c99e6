#include "form3.h"

#include "app.h"

namespace gui {

Form3::Form3(App& app) : FormBase(app.forms, kNumber), app_(app) {
  // stub until the window is built
  QLineEdit** boxes[] = {&Text9, &Text8, &Text12, &Text10, &Text11, &Text2, &Text3, &Text4, &Text25};
  const char* names[] = {"Text9", "Text8", "Text12", "Text10", "Text11", "Text2", "Text3", "Text4", "Text25"};
  for (int k = 0; k < 9; ++k) {
    *boxes[k] = new QLineEdit(this);
    (*boxes[k])->setObjectName(QString::fromLatin1(names[k]));
  }
}

// stub until the window is built
void Form3::ShowKermaMap() {}

}  // namespace gui
