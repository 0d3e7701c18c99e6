/*
 * Keeps one slot per window number, with index 0 unused; at() throws std::out_of_range for any
 * number outside 0..13. get makes and loads a window on demand, and release empties its slot.
 */
#include "platform/form_registry.h"

#include <stdexcept>

namespace platform {

FormRegistry::~FormRegistry() {
  for (auto& slot : slots_) {
    if (slot.form) delete slot.form.data();
  }
}

void FormRegistry::define(int number, Factory factory) {
  slots_.at(number).factory = std::move(factory);
}

FormBase& FormRegistry::get(int number) {
  Slot& slot = slots_.at(number);
  if (!slot.form) {
    if (!slot.factory) throw std::logic_error("window not defined");
    FormBase* form = slot.factory();
    // Stored before the load step, so that step may refer to its own window.
    slot.form = form;
    ++slot.creations;
    form->onLoad();
  }
  return *slot.form;
}

FormBase* FormRegistry::existing(int number) const { return slots_.at(number).form.data(); }

void FormRegistry::release(FormBase& form) {
  Slot& slot = slots_.at(form.number());
  // The slot is cleared only if it still holds this very window, so a newer instance stays
  // registered.
  if (slot.form == &form) slot.form = nullptr;
}

}  // namespace platform
