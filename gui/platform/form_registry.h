#pragma once
// The windows Form1 .. Form13. A window is created on its first reference,
// and its load step runs before the reference returns; hiding keeps it with
// its texts; closing it with the title-bar close box runs its unload step
// and destroys it, so the next reference creates it afresh. Windows reach
// one another only through this registry.
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

#include "platform/form_base.h"

namespace platform {

inline constexpr int kFormCount = 13;

class FormRegistry {
 public:
  using Factory = std::function<FormBase*()>;

  FormRegistry() = default;
  FormRegistry(const FormRegistry&) = delete;
  FormRegistry& operator=(const FormRegistry&) = delete;
  ~FormRegistry();  // destroys every window without unload steps

  // Registers how window `number` (1..13) is made.
  void define(int number, Factory factory);

  // The window, created (hidden) and loaded first when it does not exist.
  FormBase& get(int number);
  // The window if it exists, without creating it.
  FormBase* existing(int number) const;

  // Called by a window closed with its close box: forgets it at once (the
  // widget itself is deleted later, outside its own event handler).
  void release(FormBase& form);

  // How many times window `number` has been created, for tests.
  int creations(int number) const { return slots_.at(number).creations; }

 private:
  struct Slot {
    Factory factory;
    QPointer<FormBase> form;
    int creations = 0;
  };
  std::array<Slot, kFormCount + 1> slots_{};
};

}  // namespace platform
