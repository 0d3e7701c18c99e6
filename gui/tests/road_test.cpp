// The road of one calculation as a user walks it, in each edition, with
// the real alucalc, photrak and gridfine and the committed data tables:
// start window, spectrum and beam quality, a simulation, the result
// listed, previewed and loaded, spectra, lead shield, map, eye-lens dose,
// and Exit. Then two simulations started one after the other that run side
// by side and load with their own conditions.
#include "road.h"

#include <QDirIterator>
#include <QTest>
#include <cmath>

#include <formats/windowed_io.h>
#include <formats/work_files.h>

#include "model/spectrum_plots.h"
#include "processes.h"
#include "windows/eye_lens_window.h"
#include "windows/kerma_map_window.h"
#include "windows/spectrum_window.h"
#include "windows/start_window.h"

using namespace testing_gui;

namespace {

constexpr const char* kSmallRun = "200000";  // histories: a fraction of a second

double number(const QLineEdit* box) {
  bool ok = false;
  const double v = box->text().trimmed().toDouble(&ok);
  return ok ? v : std::nan("");
}

// Every value of a whitespace-separated numeric file.
std::vector<double> numbers(const QString& path) {
  std::vector<double> out;
  for (const QByteArray& item : readText(path).simplified().split(' '))
    if (!item.isEmpty()) out.push_back(item.toDouble());
  return out;
}

// Processes running `program` in folder `cwd` (Linux /proc).
QList<qint64> processesOf(const QString& program, const QString& cwd) {
  QList<qint64> pids;
  const QString exe = QFileInfo(program).canonicalFilePath();
  const QString dir = QFileInfo(cwd).canonicalFilePath();
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool ok = false;
    const qint64 pid = entry.toLongLong(&ok);
    if (!ok) continue;
    const QString base = QStringLiteral("/proc/") + entry;
    if (QFileInfo(base + QStringLiteral("/exe")).symLinkTarget() == exe &&
        QFileInfo(base + QStringLiteral("/cwd")).symLinkTarget() == dir &&
        testing_gui::isRunning(pid))
      pids << pid;
  }
  return pids;
}

// Clock ticks a process has computed so far (0 once it is gone).
long cpuTicks(qint64 pid) {
  const QByteArray stat = readText(QStringLiteral("/proc/%1/stat").arg(pid));
  const int close = stat.lastIndexOf(')');
  if (close < 0) return 0;
  const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
  // utime and stime are fields 14 and 15 of the line, 12 and 13 after ")".
  return fields.size() > 12 ? fields[11].toLong() + fields[12].toLong() : 0;
}

// The start window, the edition's button, the spectrum and its OK.
void spectrumWithBeamQuality(RealWorld& world, int edition) {
  gui::App& app = *world.app;
  auto& start = gui::getWindow<gui::StartWindow>(app);
  start.show();
  QTest::mouseClick(edition == 1 ? testing_gui::button(start, "Command2")
                                 : testing_gui::button(start, "Command1"),
                    Qt::LeftButton);
  QCOMPARE(app.state.Edition, static_cast<gui::Edition>(edition));
  gui::MainInputWindow& main = mainWindow(app, edition);
  QVERIFY(main.isVisible());
  QVERIFY(!start.isVisible());

  QTest::mouseClick(testing_gui::button(main, "Command1"), Qt::LeftButton);
  auto& spectrum = gui::getWindow<gui::SpectrumWindow>(app);
  QVERIFY(spectrum.isVisible());
  QCOMPARE(readLines(world.file("B_SPCTL.dat")).size(), 306);
  QTest::mouseClick(testing_gui::button(spectrum, "Command1"), Qt::LeftButton);
  QVERIFY(testing_gui::settle(world, kConsoleWaitMs));
  QVERIFY2(world.messages.all.isEmpty(), qPrintable(world.messages.all.join('|')));
  QVERIFY(!spectrum.isVisible());
  // 80 kV behind 4 mm Al: a first HVL of a few mm Al at a few tens of keV.
  QVERIFY2(number(testing_gui::textBox(main, "Text9")) > 2 &&
               number(testing_gui::textBox(main, "Text9")) < 5,
           qPrintable(testing_gui::textBox(main, "Text9")->text()));
  QVERIFY2(number(testing_gui::textBox(main, "Text10")) > 30 &&
               number(testing_gui::textBox(main, "Text10")) < 45,
           qPrintable(testing_gui::textBox(main, "Text10")->text()));
  QVERIFY2(number(testing_gui::textBox(main, "Text11")) > 1e6,
           qPrintable(testing_gui::textBox(main, "Text11")->text()));
  QVERIFY(testing_gui::textBox(main, "Text11")->text().contains(QLatin1Char('E')));
}

// The Monte Carlo button and the dialog's start: `name` with `histories`.
void startSimulation(RealWorld& world, int edition, const QString& name, const char* histories) {
  gui::App& app = *world.app;
  const qsizetype plainsBefore = world.messages.plains.size();
  QTest::mouseClick(testing_gui::button(mainWindow(app, edition), "Command3"), Qt::LeftButton);
  gui::SimulationStartWindow& dialog = startDialog(app, edition);
  QVERIFY(dialog.isVisible());
  testing_gui::textBox(dialog, "Text1")->setText(QString::fromLatin1(histories));
  testing_gui::textBox(dialog, "Text2")->setText(name);
  QTest::mouseClick(testing_gui::button(dialog, "Command1"), Qt::LeftButton);
  QVERIFY2(world.messages.exclamations.isEmpty(), qPrintable(world.messages.all.join('|')));
  QCOMPARE(world.messages.plains.size(), plainsBefore + 1);  // "started" notice
  QCOMPARE(readLines(world.file("B2F.txt")).size(), 6);
}

// Clicks `name` in the results list (preview) and presses OK (load), then
// waits for gridfine's refined grid.
void previewAndLoad(RealWorld& world, gui::ResultsWindow& results, const QString& name) {
  const auto items = testing_gui::fileList(results, "File1")->findItems(name, Qt::MatchExactly);
  QCOMPARE(items.size(), 1);
  const QRect where = testing_gui::fileList(results, "File1")->visualItemRect(items[0]);
  QTest::mouseClick(testing_gui::fileList(results, "File1")->viewport(), Qt::LeftButton, {},
                    where.center());
  QCOMPARE(results.selectedFileName(), name);
  QVERIFY2(world.messages.exclamations.isEmpty(), qPrintable(world.messages.all.join('|')));
  QTest::mouseClick(testing_gui::button(results, "Command11"), Qt::LeftButton);
  QVERIFY2(world.messages.exclamations.isEmpty(), qPrintable(world.messages.all.join('|')));
  QVERIFY(testing_gui::button(results, "Command1")->isEnabled());
  QVERIFY2(waitForLines(world.file("F2B.dat"), kFineGridLines, kConsoleWaitMs),
           "gridfine wrote no whole F2B.dat");
}

}  // namespace

class RoadTest : public QObject {
  Q_OBJECT
 private slots:
  void road_data() {
    QTest::addColumn<int>("edition");
    QTest::newRow("japanese") << 1;
    QTest::newRow("english") << 2;
  }

  void road() {
    QFETCH(int, edition);
    RealWorld world;
    QVERIFY2(world.missing.isEmpty(), qPrintable(QStringLiteral("missing: ") + world.missing));
    gui::App& app = *world.app;

    // Steps 1 to 3: spectrum, alucalc, beam quality in the main window.
    spectrumWithBeamQuality(world, edition);
    if (QTest::currentTestFailed()) return;

    // Steps 4 and 5: photrak runs to its end by itself.
    const QString name = edition == 1 ? QStringLiteral("道のり") : QStringLiteral("road");
    startSimulation(world, edition, name, kSmallRun);
    if (QTest::currentTestFailed()) return;
    const QString resultFile = name + QStringLiteral(".data");
    QVERIFY2(waitForLines(world.work.filePath(resultFile), kResultLines, kConsoleWaitMs),
             "photrak wrote no whole result file");
    // Its last prompt read end of input: nothing is left waiting.
    const QString photrak = QCoreApplication::applicationDirPath() + QStringLiteral("/photrak");
    QVERIFY(waitUntil([&] { return processesOf(photrak, world.work.path()).isEmpty(); },
                      kConsoleWaitMs));

    // Step 6: the results window lists, previews and loads it.
    gui::MainInputWindow& main = mainWindow(app, edition);
    QTest::mouseClick(testing_gui::button(main, "Command2"), Qt::LeftButton);
    gui::ResultsWindow& results = resultsWindow(app, edition);
    QVERIFY(results.isVisible());
    QVERIFY(!main.isVisible());
    previewAndLoad(world, results, resultFile);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(testing_gui::textBox(results, "Text9")->text(), QStringLiteral("80"));  // tube voltage
    QCOMPARE(testing_gui::textBox(results, "Text8")->text(), QStringLiteral("12"));  // target angle
    QCOMPARE(testing_gui::textBox(results, "Text2")->text(),
             QStringLiteral("60"));  // focus-surface distance
    QCOMPARE(testing_gui::textBox(results, "Text3")->text(), QStringLiteral("20"));  // field
    QCOMPARE(testing_gui::textBox(results, "Text25")->text(), QStringLiteral("2.0E+05"));
    // "B2F.dat" holds the result's 21 grid lines as they stand there.
    const QList<QByteArray> resultLines = readLines(world.work.filePath(resultFile));
    QCOMPARE(readLines(world.file("B2F.dat")), resultLines.mid(kResultLines - 21));
    for (int j = 2; j <= 8; ++j)
      QVERIFY2(number(results.unshieldedBox(j)) > 0, qPrintable(results.unshieldedBox(j)->text()));

    // Primary and scattered spectra are drawn, each reaching the top.
    QTest::mouseClick(testing_gui::button(results, "Command5"), Qt::LeftButton);
    testing_gui::comboBox(results, "Combo1")->setCurrentText(QStringLiteral("90"));
    QTest::mouseClick(testing_gui::button(results, "Command6"), Qt::LeftButton);
    QVERIFY2(world.messages.exclamations.isEmpty(), qPrintable(world.messages.all.join('|')));
    QStringList legends;
    double highest = gui::plots::kFrameBottom;
    for (const platform::DrawOp& op : testing_gui::pictureBox(results, "Picture1")->record()) {
      if (op.kind == platform::DrawOp::Kind::Text) legends << op.text;
      if (op.kind == platform::DrawOp::Kind::Line && op.x2 > gui::plots::kFrameLeft &&
          op.x2 < gui::plots::kFrameRight && op.y2 >= gui::plots::kFrameTop)
        highest = std::min(highest, op.y2);
    }
    QVERIFY2(legends.contains(QStringLiteral("Primary")), qPrintable(legends.join('|')));
    QVERIFY2(legends.contains(QStringLiteral("Scatter (90)")), qPrintable(legends.join('|')));
    QVERIFY(highest < gui::plots::valueY(0.9));

    // The lead shield column: less behind 0.25 mm Pb at every angle.
    testing_gui::textBox(results, "Text5")->setText(QStringLiteral("0.25"));
    QTest::mouseClick(testing_gui::button(results, "Command8"), Qt::LeftButton);
    for (int j = 2; j <= 8; ++j) {
      const double open = number(results.unshieldedBox(j));
      const double shielded = number(results.shieldedBox(j));
      QVERIFY2(shielded > 0 && shielded < open, qPrintable(results.shieldedBox(j)->text()));
    }

    // Step 7: the map draws gridfine's refined grid ...
    QTest::mouseClick(testing_gui::button(results, "Command1"), Qt::LeftButton);
    auto& map = gui::getWindow<gui::KermaMapWindow>(app);
    QVERIFY2(world.messages.exclamations.isEmpty(), qPrintable(world.messages.all.join('|')));
    QVERIFY(map.isVisible());
    const std::vector<double> fine = numbers(world.file("F2B.dat"));
    QCOMPARE(fine.size(), size_t(kFineGridLines * kFineGridLines));
    const double fineMax = *std::max_element(fine.begin(), fine.end());
    QCOMPARE(app.result.refinedMap()->KermaMapMax, fineMax);
    QCOMPARE(testing_gui::labelControl(map, "Label36")->text(),
             QString::fromStdString(formats::picture_format(fineMax, "0.000E+00")));
    qsizetype cells = 0;
    for (const platform::DrawOp& op : testing_gui::pictureBox(map, "Picture1")->record())
      cells += op.kind == platform::DrawOp::Kind::FilledBox;
    QVERIFY2(cells > 1000, qPrintable(QString::number(cells)));
    QCOMPARE(testing_gui::textBox(map, "Text25")->text(), QStringLiteral("2.0E+05"));

    // ... and the eye-lens window computes all fourteen values.
    QTest::mouseClick(testing_gui::button(results, "Command2"), Qt::LeftButton);
    auto& eye = gui::getWindow<gui::EyeLensWindow>(app);
    QVERIFY2(world.messages.exclamations.isEmpty(), qPrintable(world.messages.all.join('|')));
    QVERIFY(eye.isVisible());
    QCOMPARE(testing_gui::textBox(eye, "Text1")->text(), resultFile);
    testing_gui::textBox(eye, "Text3")->setText(QStringLiteral("0.25"));
    testing_gui::comboBox(eye, "Combo2")->setCurrentText(QStringLiteral("0.07"));
    QTest::mouseClick(testing_gui::button(eye, "Command1"), Qt::LeftButton);
    QVERIFY2(world.messages.exclamations.isEmpty(), qPrintable(world.messages.all.join('|')));
    for (int j = 2; j <= 8; ++j) {
      const double factor = number(eye.factorBox(j));
      const double dose = number(eye.doseBox(j));
      // Dose at 3 mm over air kerma is near 1 for such spectra; lead lowers
      // the dose below the unshielded kerma times the factor.
      QVERIFY2(factor > 0.5 && factor < 2, qPrintable(eye.factorBox(j)->text()));
      QVERIFY2(dose > 0 && dose < factor * number(results.unshieldedBox(j)),
               qPrintable(eye.doseBox(j)->text()));
    }

    // Exit returns to the start window; its Exit removes the five work
    // files and keeps the result. (The test's App records the end.)
    QTest::mouseClick(testing_gui::button(results, "Command3"), Qt::LeftButton);
    auto& start = gui::getWindow<gui::StartWindow>(app);
    QVERIFY(start.isVisible());
    for (const char* work : formats::kWorkFileNames)
      QVERIFY2(QFile::exists(world.file(work)), work);
    QTest::mouseClick(testing_gui::button(start, "Command3"), Qt::LeftButton);
    QCOMPARE(world.endCalls, 1);
    for (const char* work : formats::kWorkFileNames)
      QVERIFY2(!QFile::exists(world.file(work)), work);
    QCOMPARE(readLines(world.work.filePath(resultFile)), resultLines);
  }

  // photrak's own small run leaves an angle without a single photon: the
  // result loads, that column as zeros, and the map is drawn.
  void smallRunLoads() {
    RealWorld world;
    QVERIFY2(world.missing.isEmpty(), qPrintable(QStringLiteral("missing: ") + world.missing));
    gui::App& app = *world.app;
    spectrumWithBeamQuality(world, 2);
    if (QTest::currentTestFailed()) return;
    startSimulation(world, 2, QStringLiteral("small"), "3000");
    if (QTest::currentTestFailed()) return;
    QVERIFY2(waitForLines(world.file("small.data"), kResultLines, kConsoleWaitMs),
             "photrak wrote no whole result file");
    QTest::mouseClick(testing_gui::button(mainWindow(app, 2), "Command2"), Qt::LeftButton);
    gui::ResultsWindow& results = resultsWindow(app, 2);
    previewAndLoad(world, results, QStringLiteral("small.data"));
    if (QTest::currentTestFailed()) return;
    const gui::LoadedResult& m = app.result.values();
    int empty = 0;
    for (int j = 1; j <= 9; ++j) {
      const double peak =
          *std::max_element(m.scatterSpectra[j].begin() + 1, m.scatterSpectra[j].end());
      QCOMPARE(peak, m.scatterMax[j] > 0 ? 1.0 : 0.0);
      empty += m.scatterMax[j] == 0;
    }
    QVERIFY2(empty > 0, "this run has photons at every angle: it shows nothing here");
    QTest::mouseClick(testing_gui::button(results, "Command1"), Qt::LeftButton);
    QVERIFY2(world.messages.exclamations.isEmpty(), qPrintable(world.messages.all.join('|')));
    QVERIFY(gui::getWindow<gui::KermaMapWindow>(app).isVisible());
  }

  // alucalc refuses an air table with a negative coefficient: the spectrum
  // window's OK then shows no beam quality, only alucalc's own report.
  void refusedTableShowsNoBeamQuality() {
    RealWorld world;
    QVERIFY2(world.missing.isEmpty(), qPrintable(QStringLiteral("missing: ") + world.missing));
    QList<QByteArray> air = readText(world.file("MU_en2016.dat")).split('\n');
    air[99].replace(11, 15, "   -.100000E+00");  // bin 100, 50 keV
    writeText(world.file("MU_en2016.dat"), air.join('\n'));
    gui::App& app = *world.app;
    gui::getWindow<gui::StartWindow>(app).ChooseEdition(gui::Edition::English);
    QTest::mouseClick(testing_gui::button(mainWindow(app, 2), "Command1"), Qt::LeftButton);
    auto& spectrum = gui::getWindow<gui::SpectrumWindow>(app);
    QTest::mouseClick(testing_gui::button(spectrum, "Command1"), Qt::LeftButton);
    QVERIFY(testing_gui::settle(world, kConsoleWaitMs));
    QCOMPARE(world.messages.exclamations,
             QStringList{QStringLiteral(
                 " alucalc could not compute the beam quality (HVL_S2.dat): alucalc: "
                 "MU_en2016.dat, line 100: the coefficient must be a finite number above 0: it "
                 "weighs the air kerma that the results are divided by ")});
    QVERIFY(testing_gui::textBox(mainWindow(app, 2), "Text9")->text().isEmpty());
  }

  // The conditions file is rewritten for the second run while the first
  // still computes; each result keeps the conditions it was started with.
  void twoSimulationsSideBySide() {
    RealWorld world;
    QVERIFY2(world.missing.isEmpty(), qPrintable(QStringLiteral("missing: ") + world.missing));
    gui::App& app = *world.app;
    const QString photrak = QCoreApplication::applicationDirPath() + QStringLiteral("/photrak");
    spectrumWithBeamQuality(world, 2);
    if (QTest::currentTestFailed()) return;
    gui::MainInputWindow& main = mainWindow(app, 2);

    struct Run {
      const char* name;
      const char* histories;
      const char* distance;   // cm
      const char* longAxis;   // cm
      const char* shortAxis;  // cm
    };
    // The first run is long enough to be still running when the second starts.
    const Run runs[] = {{"first run", "6000000", "60", "20", "20"},
                        {"second run", "400000", "80", "25", "10"}};
    qint64 first = 0;
    for (const Run& run : runs) {
      testing_gui::textBox(main, "Text7")->setText(QString::fromLatin1(run.distance));
      testing_gui::textBox(main, "Text13")->setText(QString::fromLatin1(run.longAxis));
      testing_gui::textBox(main, "Text14")->setText(QString::fromLatin1(run.shortAxis));
      const QList<qint64> before = processesOf(photrak, world.work.path());
      startSimulation(world, 2, QString::fromLatin1(run.name), run.histories);
      if (QTest::currentTestFailed()) return;
      if (first == 0) {
        // Wait until the first photrak computes: it has read its inputs.
        QList<qint64> started;
        QVERIFY(waitUntil(
            [&] {
              started = processesOf(photrak, world.work.path());
              for (qint64 pid : before) started.removeAll(pid);
              return !started.isEmpty() && cpuTicks(started[0]) >= 20;
            },
            kConsoleWaitMs));
        first = started[0];
      }
    }
    QVERIFY2(testing_gui::isRunning(first), "the first run ended before the second began");

    QTest::mouseClick(testing_gui::button(main, "Command2"), Qt::LeftButton);
    gui::ResultsWindow& results = resultsWindow(app, 2);
    for (const Run& run : runs) {
      const QString file = QString::fromLatin1(run.name) + QStringLiteral(".data");
      QVERIFY2(waitForLines(world.work.filePath(file), kResultLines, kConsoleWaitMs),
               qPrintable(file));
    }
    QVERIFY(waitUntil([&] { return processesOf(photrak, world.work.path()).isEmpty(); },
                      kConsoleWaitMs));
    results.RefreshFileList();
    for (const Run& run : runs) {
      const QString file = QString::fromLatin1(run.name) + QStringLiteral(".data");
      previewAndLoad(world, results, file);
      if (QTest::currentTestFailed()) return;
      QCOMPARE(testing_gui::textBox(results, "Text2")->text(), QString::fromLatin1(run.distance));
      QCOMPARE(testing_gui::textBox(results, "Text3")->text(), QString::fromLatin1(run.longAxis));
      QCOMPARE(testing_gui::textBox(results, "Text4")->text(), QString::fromLatin1(run.shortAxis));
      QCOMPARE(testing_gui::textBox(results, "Text25")->text(),
               QString::fromStdString(
                   formats::picture_format(QByteArray(run.histories).toDouble(), "0.0E+00")));
      QCOMPARE(app.result.focusSurfaceDistance(), QByteArray(run.distance).toDouble());
      QCOMPARE(app.result.fieldShortAxis(), QByteArray(run.shortAxis).toDouble());
      QCOMPARE(readLines(world.file("B2F.dat")),
               readLines(world.work.filePath(file)).mid(kResultLines - 21));
    }
  }
};

QTEST_MAIN(RoadTest)
#include "road_test.moc"
