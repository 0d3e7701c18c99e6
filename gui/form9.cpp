/*
 * Registers the English results window under its number and creates its editable, named angle
 * list.
 */
#include "form9.h"

#include "app.h"

namespace gui {

Form9::Form9(App& app) : FormBase(app.forms, kNumber), app_(app) {
  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setEditable(true);
}

}  // namespace gui
