// Trevana-Pev-3, the windowed program: opens the start window and runs
// until the start window ends it.
#include <QApplication>
#include <QStyleFactory>
#include <memory>

#include "app/app.h"
#include "windows/start_window.h"
#include "windows/window_catalog.h"

int main(int argc, char** argv) {
  QApplication qtApp(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // Only the start window ends the program (after removing the work files).
  QApplication::setQuitOnLastWindowClosed(false);

  platform::DialogMessages messages;
  platform::ProgramStarter starter;
  auto app = std::make_unique<gui::App>(messages, starter, [] { QCoreApplication::exit(0); });
  gui::defineWindows(*app);
  gui::getWindow<gui::StartWindow>(*app).show();
  return QApplication::exec();
}
