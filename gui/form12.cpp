/*
 * Registers the Japanese simulation start dialog under number 12 with the app's forms.
 */
#include "form12.h"

#include "app.h"

namespace gui {

Form12::Form12(App& app) : FormBase(app.forms, kNumber), app_(app) {
}

}  // namespace gui
