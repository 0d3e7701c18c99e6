// A helper the windowed program ends (a run given up on, the spectrum
// window closed, a new load's gridfine, Exit) is asked to end first, so
// that the real alucalc or gridfine caught in the middle of its write
// removes its temporary file; one that does not listen is killed after a
// short grace. Leaving waits for both, a give-up for neither.
#include <QDir>
#include <QSignalBlocker>
#include <QTest>

#include "processes.h"
#include "result_fixture.h"
#include "road.h"
#include "windows/kerma_map_window.h"
#include "windows/results_window.h"
#include "windows/spectrum_window.h"
#include "windows/start_window.h"

using gui::Helper;
using testing_gui::TestWorld;

namespace {

// How the program ends the helper.
enum class End {
  GivenUp,       // the press waiting for it waits no longer
  WindowClosed,  // the spectrum window, the only reader of alucalc's output
  NewLoad,       // a new load starts gridfine again
  Exit,          // the start window's Exit
};

// The temporary files the console programs write through.
QStringList temporaryFiles(const TestWorld& world) {
  return QDir(world.work.path())
      .entryList({QStringLiteral(".*.tmp*")}, QDir::Files | QDir::Hidden | QDir::System);
}

const char* programName(Helper helper) {
  return helper == Helper::Alucalc ? gui::kAlucalc : gui::kGridfine;
}

void loadResult(TestWorld& world) {
  auto& main = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
  main.OpenResultsWindow();
  auto& results = gui::getWindow<gui::ResultsWindow>(*world.app, gui::Edition::English);
  QListWidget* list = testing_gui::fileList(results, "File1");
  const auto items = list->findItems(QStringLiteral("x.data"), Qt::MatchExactly);
  QVERIFY(items.size() == 1);
  {
    const QSignalBlocker quiet(list);
    list->setCurrentItem(items[0]);
  }
  results.LoadResult();
}

// alucalc after a spectrum, gridfine after a load, as the user starts them.
void startHelper(TestWorld& world, Helper helper) {
  gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::English);
  if (helper == Helper::Alucalc) {
    QVERIFY(testing_gui::computeSpectrum(world));
  } else {
    testing_gui::writeResult(world.file("x.data"), testing_gui::sampleResult());
    loadResult(world);
  }
  QVERIFY(world.app->programs.running(helper));
}

void endHelper(TestWorld& world, Helper helper, End end) {
  gui::App& app = *world.app;
  switch (end) {
    case End::GivenUp:
      app.alucalcWaitMs = app.gridfineWaitMs = 50;
      if (helper == Helper::Alucalc)
        gui::getWindow<gui::SpectrumWindow>(app).ShowBeamQuality();
      else
        gui::getWindow<gui::KermaMapWindow>(app).ShowKermaMap();
      QVERIFY(testing_gui::settle(world));
      QCOMPARE(world.messages.exclamations.size(), 1);
      break;
    case End::WindowClosed:
      gui::getWindow<gui::SpectrumWindow>(app).close();
      QTRY_VERIFY(!app.programs.running(helper));
      break;
    case End::NewLoad:
      loadResult(world);
      break;
    case End::Exit: {
      auto& start = gui::getWindow<gui::StartWindow>(app);
      start.show();
      QTest::mouseClick(testing_gui::button(start, "Command3"), Qt::LeftButton);
      QCOMPARE(world.endCalls, 1);
      break;
    }
  }
  QVERIFY(!app.programs.running(helper) || end == End::NewLoad);
}

// The working folder with the data tables the real programs read and a
// program folder whose helpers are stand-ins.
struct HelperWorld : testing_gui::RealWorld {
  HelperWorld() {
    starter = platform::ProgramStarter(programs.path());
    starter.setUseTerminal(false);
  }
};

}  // namespace

Q_DECLARE_METATYPE(Helper)
Q_DECLARE_METATYPE(End)

class HelperEndTest : public QObject {
  Q_OBJECT

  static void eachEnd() {
    QTest::addColumn<Helper>("helper");
    QTest::addColumn<End>("end");
    // Leaving and a new start of the program wait for the end (the grace
    // at most); a give-up and a closed window go on at once.
    QTest::addColumn<bool>("waited");
    QTest::newRow("alucalc given up") << Helper::Alucalc << End::GivenUp << false;
    QTest::newRow("alucalc, its window closed") << Helper::Alucalc << End::WindowClosed << false;
    QTest::newRow("alucalc at Exit") << Helper::Alucalc << End::Exit << true;
    QTest::newRow("gridfine given up") << Helper::Gridfine << End::GivenUp << false;
    QTest::newRow("gridfine of a load loaded again") << Helper::Gridfine << End::NewLoad << true;
    QTest::newRow("gridfine at Exit") << Helper::Gridfine << End::Exit << true;
  }

 private slots:
  // The real program, held in the middle of writing its output (half of
  // it in the temporary file) as by a slow disk.
  void anEndedHelperLeavesNoTemporaryFile_data() { eachEnd(); }
  void anEndedHelperLeavesNoTemporaryFile() {
    QFETCH(Helper, helper);
    QFETCH(End, end);
    QFETCH(bool, waited);
    HelperWorld world;
    QVERIFY2(world.missing.isEmpty(), qPrintable(world.missing));
    const QString real =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + programName(helper);
    testing_gui::installProgram(world, programName(helper),
                                "exec env LD_PRELOAD='" SIGNAL_IN_WRITE_LIBRARY
                                "' SIGNAL_IN_WRITE=0 '" +
                                    real.toUtf8() + "'\n");
    startHelper(world, helper);
    QTRY_VERIFY(!temporaryFiles(world).isEmpty());
    const QStringList halfWritten = temporaryFiles(world);

    endHelper(world, helper, end);
    auto left = [&] {
      QStringList still;
      for (const QString& name : temporaryFiles(world))
        if (halfWritten.contains(name)) still.append(name);
      return still;
    };
    if (waited)
      QVERIFY2(left().isEmpty(), qPrintable(left().join(' ')));
    else
      QTRY_VERIFY2(left().isEmpty(), qPrintable(left().join(' ')));
  }

  // A stand-in that notes the request to end and goes on.
  void aHelperThatDoesNotListenIsKilledAfterTheGrace_data() { eachEnd(); }
  void aHelperThatDoesNotListenIsKilledAfterTheGrace() {
    QFETCH(Helper, helper);
    QFETCH(End, end);
    QFETCH(bool, waited);
    HelperWorld world;
    QVERIFY2(world.missing.isEmpty(), qPrintable(world.missing));
    // `wait` returns for the request at once, where a sleep in the
    // foreground would hold it back.
    testing_gui::installProgram(world, programName(helper),
                                "trap 'echo asked >> asked' TERM\n"
                                "echo $$ > pid\n"
                                "while :; do sleep 1 & wait $!; done\n");
    startHelper(world, helper);
    const qint64 pid = testing_gui::notedPid(world.file("pid"));
    QVERIFY(pid > 0);

    endHelper(world, helper, end);
    if (waited)
      QVERIFY(!testing_gui::isRunning(pid));
    else
      QTRY_VERIFY(!testing_gui::isRunning(pid));
    // Asked first, killed only after that.
    QCOMPARE(testing_gui::readText(world.file("asked")), QByteArray("asked\n"));
  }
};

QTEST_MAIN(HelperEndTest)
#include "helper_end_test.moc"
