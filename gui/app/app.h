#pragma once
// The running program: the shared variables, the window registry and the
// desktop services every window uses. One App exists per program run (or
// per test); windows receive it at creation. It knows no window: the
// window catalog fills the registry.
#include <functional>

#include "app/console_programs.h"
#include "app/helper_programs.h"
#include "model/current_result.h"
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
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  SharedState state;
  // The result loaded last, for every window that shows it.
  CurrentResult result;
  platform::FormRegistry windows;
  platform::MessageSink& messages;
  platform::ProgramStarter& starter;
  std::function<void()> endProgram;
  // alucalc of the last spectrum and gridfine of the last load; after the
  // state, so that a step still waiting at the end frees its guard first.
  HelperPrograms programs{starter};
  // How long a press waits for alucalc, in ms (tests shorten it).
  int alucalcWaitMs = kAlucalcWaitMs;
  // How long the map button waits for the load's gridfine, in ms (tests
  // shorten it).
  int gridfineWaitMs = kGridfineWaitMs;

  // Back to the start window (the Exit buttons and close boxes of the
  // edition windows).
  void showStartWindow();
  // Set by the window catalog: how the start window is shown.
  void setStartWindowShower(std::function<void()> show) { showStart_ = std::move(show); }

 private:
  std::function<void()> showStart_;
};

}  // namespace gui
