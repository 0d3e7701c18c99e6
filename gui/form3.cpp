#include "form3.h"

#include "app.h"

namespace gui {

Form3::Form3(App& app) : FormBase(app.forms, kNumber), app_(app) {
}

}  // namespace gui
