/*
 * Registers the air-kerma-to-dose chart window under number 10 with the app's forms.
 */
#include "form10.h"

#include "app.h"

namespace gui {

Form10::Form10(App& app) : FormBase(app.forms, kNumber), app_(app) {
}

}  // namespace gui
