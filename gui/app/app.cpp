#include "app/app.h"

namespace gui {

App::App(platform::MessageSink& messagesIn, platform::ProgramStarter& starterIn,
         std::function<void()> endProgramIn)
    : messages(messagesIn), starter(starterIn), endProgram(std::move(endProgramIn)) {}

App::~App() = default;

QString App::byEdition(const QString& japanese, const QString& english) const {
  return state.Edition == Edition::Japanese ? japanese : english;
}

void App::showStartWindow() {
  if (showStart_) showStart_();
}

}  // namespace gui
