#pragma once
// The running program: the shared variables, the window registry and the
// desktop services every window uses. One App exists per program run (or
// per test); windows receive it at creation.
#include <functional>
#include <memory>
#include <optional>

#include "model/shared_state.h"
#include "platform/form_registry.h"
#include "platform/message_box.h"
#include "platform/program_starter.h"

namespace gui {

class App {
 public:
  // `endProgram` ends the program at once (tests pass a recorder).
  App(platform::MessageSink& messages, platform::ProgramStarter& starter,
      std::function<void()> endProgram);
  ~App();

  SharedState state;
  platform::FormRegistry forms;
  platform::MessageSink& messages;
  platform::ProgramStarter& starter;
  std::function<void()> endProgram;
  // The alucalc of the last spectrum, until the spectrum window's OK has
  // waited for it.
  std::optional<qint64> alucalcPid;

  // The edition's texts: Japanese when Edition is 1, else English.
  QString byEdition(const QString& japanese, const QString& english) const;
};

}  // namespace gui
