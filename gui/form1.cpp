/*
 * Registers the Japanese results window under its number and creates its editable, named angle
 * list.
 */
#include "form1.h"

#include "app.h"

namespace gui {

Form1::Form1(App& app) : FormBase(app.forms, kNumber), app_(app) {
  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setEditable(true);
}

}  // namespace gui
