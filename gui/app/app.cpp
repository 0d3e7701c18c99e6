/*
 * Binds the App to its desktop services; showing the start window does nothing until the catalog
 * sets a shower.
 */
#include "app/app.h"

namespace gui {

App::App(platform::MessageSink& messagesIn, platform::ProgramStarter& starterIn,
         std::function<void()> endProgramIn)
    : messages(messagesIn), starter(starterIn), endProgram(std::move(endProgramIn)) {}

App::~App() = default;

void App::showStartWindow() {
  if (showStart_) showStart_();
}

}  // namespace gui
