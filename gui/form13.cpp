/*
 * Registers the English simulation start dialog under number 13 with the app's forms.
 */
#include "form13.h"

#include "app.h"

namespace gui {

Form13::Form13(App& app) : FormBase(app.forms, kNumber), app_(app) {
}

}  // namespace gui
