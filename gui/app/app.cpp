#include "app/app.h"

#include "platform/desktop.h"

namespace gui {

App::App(platform::MessageSink& messagesIn, platform::ProgramStarter& starterIn,
         std::function<void()> endProgramIn)
    : messages(messagesIn), starter(starterIn), endProgram(std::move(endProgramIn)) {}

App::~App() = default;

QString App::byEdition(const QString& japanese, const QString& english) const {
  return state.Edition == Edition::Japanese ? japanese : english;
}

bool App::waitForAlucalc() {
  if (!alucalcPid) return true;
  const qint64 pid = *alucalcPid;
  bool ended = false;
  {
    const platform::BusyCursor busy;
    ended = platform::ProgramStarter::waitForExitRunningEvents(pid, alucalcWaitMs);
  }
  // A newer alucalc may have been started while the events ran.
  if (ended && alucalcPid == pid) alucalcPid.reset();
  return ended;
}

void App::showStartWindow() {
  if (showStart_) showStart_();
}

}  // namespace gui
