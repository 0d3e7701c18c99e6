#pragma once
// The road of one calculation with the real console programs: a TestWorld
// whose working folder holds the committed data tables and whose starter
// runs alucalc, photrak and gridfine from beside the executable, without a
// terminal (photrak's Enter prompts then read end of input and go on).
// Used by the road tests and by the pictures tool.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <functional>

#include <formats/data_tables.h>

#include "test_app.h"
#include "windows/main_input_window.h"
#include "windows/results_window.h"
#include "windows/simulation_start_window.h"

namespace testing_gui {

inline constexpr const char* kConsolePrograms[] = {"alucalc", "photrak", "gridfine"};

struct RealWorld : TestWorld {
  // What is missing for the road (a table or a program), empty when nothing.
  QString missing;

  RealWorld() {
    // Another folder of tables may be named for a check by hand.
    const QByteArray other = qgetenv("TREVANA_TEST_TABLES");
    const QDir data(other.isEmpty() ? QStringLiteral(TREVANA_DATA_DIR)
                                    : QString::fromLocal8Bit(other));
    for (const char* table : formats::kDataTableNames) {
      const QString name = QString::fromLatin1(table);
      QFile::remove(work.filePath(name));
      if (!QFile::copy(data.filePath(name), work.filePath(name)))
        missing += name + QLatin1Char(' ');
    }
    const QString bin = QCoreApplication::applicationDirPath();
    for (const char* program : kConsolePrograms)
      if (!QFileInfo(bin + QLatin1Char('/') + QLatin1String(program)).isExecutable())
        missing += QLatin1String(program) + QLatin1Char(' ');
    starter = platform::ProgramStarter(bin);
    starter.setUseTerminal(false);
  }
};

// The three edition windows: 1 Japanese, 2 English.
inline gui::MainInputWindow& mainWindow(gui::App& app, int edition) {
  return gui::getWindow<gui::MainInputWindow>(app, static_cast<gui::Edition>(edition));
}
inline gui::SimulationStartWindow& startDialog(gui::App& app, int edition) {
  return gui::getWindow<gui::SimulationStartWindow>(app, static_cast<gui::Edition>(edition));
}
inline gui::ResultsWindow& resultsWindow(gui::App& app, int edition) {
  return gui::getWindow<gui::ResultsWindow>(app, static_cast<gui::Edition>(edition));
}

// Runs events until `done` holds or `ms` have passed; true when it holds.
inline bool waitUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() >= ms) return false;
    QTest::qWait(50);
  }
  return true;
}

// A console program's output file, whole: `lines` lines.
inline bool waitForLines(const QString& path, int lines, int ms) {
  return waitUntil([&] { return readLines(path).size() == lines; }, ms);
}

inline constexpr int kResultLines = 341;       // lines of a result file
inline constexpr int kFineGridLines = 201;     // lines of "F2B.dat"
inline constexpr int kConsoleWaitMs = 120000;  // ms; small runs take seconds

}  // namespace testing_gui
