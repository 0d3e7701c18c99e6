#include "form5.h"

#include "app.h"

namespace gui {

Form5::Form5(App& app) : FormBase(app.forms, kNumber), app_(app) {
  Combo2 = new QComboBox(this);
  Combo2->setObjectName(QStringLiteral("Combo2"));
  Combo2->setEditable(true);
}

// stub until the window is built
void Form5::LoadDoseTables(const QString&) {}

}  // namespace gui
