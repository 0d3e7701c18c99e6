// Where a window refuses a file in the edition's words, the error output
// gets what the refusal carries: one line in the console programs' form,
// with the file, the line and the cause, so that a user's report can be
// answered.
#include <QDir>
#include <QSignalBlocker>
#include <QTest>
#include <iostream>
#include <sstream>

#include "result_fixture.h"
#include "test_app.h"
#include "windows/dose_chart_window.h"
#include "windows/eye_lens_window.h"
#include "windows/kerma_map_window.h"
#include "windows/main_input_window.h"
#include "windows/results_window.h"
#include "windows/simulation_start_window.h"
#include "windows/spectrum_window.h"
#include "windows/start_window.h"

using testing_gui::TestWorld;

namespace {

// What the program writes to its error output while this lives.
class ErrorOutput {
 public:
  // text_ is declared before kept_, so it is built first and its buffer exists by the time cerr is
  // pointed at it; the old buffer is kept so that it can be put back.
  ErrorOutput() : kept_(std::cerr.rdbuf(text_.rdbuf())) {}
  // Puts the saved buffer back, so each capture has to end before the next one starts. In the
  // test, the `before` capture ends with its block, before `errors` begins.
  ~ErrorOutput() { std::cerr.rdbuf(kept_); }
  // Copying is refused because two copies would both restore the same saved buffer, and the text
  // written would be split between them.
  ErrorOutput(const ErrorOutput&) = delete;
  ErrorOutput& operator=(const ErrorOutput&) = delete;
  // Everything written to std::cerr since construction, read as one string; it is empty when
  // nothing was written.
  QString text() const { return QString::fromStdString(text_.str()); }

 private:
  std::ostringstream text_;
  std::streambuf* kept_;
};

// Picks the English edition in the start window, then fetches that edition's main window. Making
// the main window reads the tungsten table, which the tungsten entries below rely on.
gui::MainInputWindow& english(TestWorld& world) {
  gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::English);
  return gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
}

// The results window opened from the main window: it lists the results
// of the working folder as they are now.
gui::ResultsWindow& openResults(TestWorld& world) {
  // The list is filled when the window opens, so files removed or replaced afterwards stay listed
  // under their old names.
  english(world).OpenResultsWindow();
  return gui::getWindow<gui::ResultsWindow>(*world.app, gui::Edition::English);
}

// `name` selected in the results window's list, then `press` (the
// click's own preview, or OK).
void pressOn(gui::ResultsWindow& results, const char* name, void (gui::ResultsWindow::*press)()) {
  // Finds `name` in the list called "File1". The name must match exactly one entry; if it does
  // not, QVERIFY2 fails the row and leaves this helper without pressing anything.
  QListWidget* list = testing_gui::fileList(results, "File1");
  const auto items = list->findItems(QString::fromLatin1(name), Qt::MatchExactly);
  QVERIFY2(items.size() == 1, name);
  {
    // The list's signals are blocked while the item is selected, so selecting does not itself set
    // off whatever the window connects to them. The single message counted later then comes from
    // `press` alone.
    const QSignalBlocker quiet(list);
    list->setCurrentItem(items[0]);
  }
  (results.*press)();
}
// A shorthand for the member pointer that most preview entries pass to pressOn.
constexpr auto kPreview = &gui::ResultsWindow::PreviewResult;

// A result whose line 2 holds a word among its numbers.
void writeResultWithAWord(TestWorld& world) {
  testing_gui::writeResult(world.file("x.data"), testing_gui::sampleResult());
  QByteArray text = testing_gui::readText(world.file("x.data"));
  text.replace(text.indexOf("\r\n") + 2, 6, "  word");
  testing_gui::writeText(world.file("x.data"), text);
}

// A conversion table whose line 2 holds no numbers.
void writeDoseTableWithAWord(TestWorld& world) {
  testing_gui::writeText(world.file("d-DperK.dDk"),
                         "5.0000E-01    4.000500E+03    0.000000E+00\r\nword\r\n");
}

// A result whose primary spectrum holds no photons: numbers, but no result.
void writeResultWithoutPhotons(TestWorld& world) {
  formats::ScatterResult r = testing_gui::sampleResult();
  // The writer still writes valid numbers, but a primary spectrum of zeros is refused as a whole.
  // The expected line is therefore 0, not a line number.
  r.primary.fill(0);
  testing_gui::writeResult(world.file("x.data"), r);
}

// A tungsten table whose line 2 holds a word in the place of its number.
void writeTungstenWithAWord(TestWorld& world) {
  testing_gui::writeText(world.file("Tungsten.dat"),
                         "5.0000E-01    4.000500E+03\r\n1.0000E+00    word\r\n");
}

void pressTheMapButton(TestWorld& world) {
  gui::getWindow<gui::KermaMapWindow>(*world.app).ShowKermaMap();
}

// Each place a window refuses a file: how it is brought there, and the
// file and line the refusal names (0: the file as a whole). What `arrange`
// does (when given) comes before the error output and the messages are
// watched.
struct Refusal {
  const char* place;
  void (*provoke)(TestWorld& world);
  const char* file;
  int line;
  // Left null by every entry except the one that needs a refusal to happen before the watched
  // step.
  void (*arrange)(TestWorld& world) = nullptr;
};

// Each entry becomes one row of the data-driven test below, named by `place`. Each row must lead
// to exactly one message.
const Refusal kRefusals[] = {
    {"OK of the spectrum, its beam quality half written",
     [](TestWorld& w) {
       w.installAlucalc(" 2.345\\r\\n 31.2");
       english(w).SpectrumButton();
       gui::getWindow<gui::SpectrumWindow>(*w.app).ShowBeamQuality();
       testing_gui::settle(w);
     },
     "HVL_S2.dat", 2},
    {"the spectrum button, a folder in the spectrum file's place",
     [](TestWorld& w) {
       // A folder under the spectrum file's name cannot be read as a file at all, so the refusal
       // names no line.
       QDir(w.work.path()).mkdir(QStringLiteral("B_SPCTL.dat"));
       english(w).SpectrumButton();
     },
     "B_SPCTL.dat", 0},
    {"the Monte Carlo button, the spectrum file cut before its tube",
     [](TestWorld& w) {
       testing_gui::writeSpectrum(w);
       const QList<QByteArray> lines = testing_gui::readText(w.file("B_SPCTL.dat")).split('\n');
       testing_gui::writeText(w.file("B_SPCTL.dat"), lines.mid(0, 303).join('\n') + '\n');
       english(w).OpenSimulationStart();
     },
     "B_SPCTL.dat", 304},
    {"the simulation start, a folder in the spectrum file's place",
     [](TestWorld& w) {
       testing_gui::writeSpectrum(w);
       english(w).OpenSimulationStart();
       // The spectrum is sound while the window opens. It is swapped for a folder only afterwards,
       // so only StartSimulation meets the folder.
       QFile::remove(w.file("B_SPCTL.dat"));
       QDir(w.work.path()).mkdir(QStringLiteral("B_SPCTL.dat"));
       gui::getWindow<gui::SimulationStartWindow>(*w.app, gui::Edition::English).StartSimulation();
     },
     "B_SPCTL.dat", 0},
    {"the simulation start, a folder in the conditions file's place",
     [](TestWorld& w) {
       testing_gui::writeSpectrum(w);
       QDir(w.work.path()).mkdir(QStringLiteral("B2F.txt"));
       english(w).OpenSimulationStart();
       gui::getWindow<gui::SimulationStartWindow>(*w.app, gui::Edition::English).StartSimulation();
     },
     "B2F.txt", 0},
    {"the preview of a device under a result's name",
     [](TestWorld& w) {
       testing_gui::writeResult(w.file("x.data"), testing_gui::sampleResult());
       gui::ResultsWindow& results = openResults(w);
       QFile::remove(w.file("x.data"));
       // The name still listed now points at a device instead of a result file. The preview must
       // refuse the file as a whole and not read from the device without end.
       QVERIFY(QFile::link(QStringLiteral("/dev/zero"), w.file("x.data")));
       pressOn(results, "x.data", kPreview);
     },
     "x.data", 0},
    {"the preview of a result cut short",
     [](TestWorld& w) {
       testing_gui::writeText(w.file("writing.data"), "  .5     .1000E+01\r\n");
       pressOn(openResults(w), "writing.data", kPreview);
     },
     "writing.data", 2},
    {"the preview of what is no result",
     [](TestWorld& w) {
       writeResultWithAWord(w);
       pressOn(openResults(w), "x.data", kPreview);
     },
     "x.data", 2},
    {"the load of what is no result",
     [](TestWorld& w) {
       writeResultWithAWord(w);
       pressOn(openResults(w), "x.data", &gui::ResultsWindow::LoadResult);
     },
     "x.data", 2},
    {"the eye-lens button, its conversion table",
     [](TestWorld& w) {
       writeDoseTableWithAWord(w);
       gui::getWindow<gui::EyeLensWindow>(*w.app).LoadDoseTables(QStringLiteral("run1.data"));
     },
     "d-DperK.dDk", 2},
    {"the eye-lens button, its lead table",
     [](TestWorld& w) {
       testing_gui::writeText(w.file("d-DperK.dDk"), testing_gui::doseTable());
       testing_gui::writeText(w.file("Pb.csv"), "11.35\r\n0.5,x,1,2\r\n");
       gui::getWindow<gui::EyeLensWindow>(*w.app).LoadDoseTables(QStringLiteral("run1.data"));
     },
     "Pb.csv", 2},
    {"the chart button, its conversion table",
     [](TestWorld& w) {
       writeDoseTableWithAWord(w);
       gui::getWindow<gui::DoseChartWindow>(*w.app).DrawChart();
     },
     "d-DperK.dDk", 2},
    {"a main window made, its tungsten table",
     [](TestWorld& w) {
       writeTungstenWithAWord(w);
       // Making the main window is the whole provocation, because that is when the tungsten table
       // is read.
       english(w);
     },
     "Tungsten.dat", 2},
    {"the spectrum button, its tungsten table still unread",
     [](TestWorld& w) { english(w).SpectrumButton(); }, "Tungsten.dat", 2,
     [](TestWorld& w) {
       // The first refusal of the broken table happens here, while the main window is made. The
       // test's `before` capture and the clearing of messages discard it, so that only the later
       // spectrum button's refusal is checked.
       writeTungstenWithAWord(w);
       english(w);
     }},
    {"the lead shield button, its lead table",
     [](TestWorld& w) {
       testing_gui::writeText(w.file("Pb.csv"), "11.35\r\n0.5,x,1,2\r\n");
       openResults(w).ComputeShieldedKerma();
     },
     "Pb.csv", 2},
    {"the preview of numbers that are no result",
     [](TestWorld& w) {
       writeResultWithoutPhotons(w);
       pressOn(openResults(w), "x.data", kPreview);
     },
     "x.data", 0},
    {"the load of numbers that are no result",
     [](TestWorld& w) {
       writeResultWithoutPhotons(w);
       pressOn(openResults(w), "x.data", &gui::ResultsWindow::LoadResult);
     },
     "x.data", 0},
    {"the load, a folder in the kerma grid's place",
     [](TestWorld& w) {
       testing_gui::writeResult(w.file("x.data"), testing_gui::sampleResult());
       // Loading a sound result also reads this kerma grid file; a folder in its place is refused
       // as a whole.
       QDir(w.work.path()).mkdir(QStringLiteral("B2F.dat"));
       pressOn(openResults(w), "x.data", &gui::ResultsWindow::LoadResult);
     },
     "B2F.dat", 0},
    {"the map button, no refined grid", [](TestWorld& w) { pressTheMapButton(w); }, "F2B.dat", 0},
    {"the map button, a word in the refined grid",
     [](TestWorld& w) {
       testing_gui::writeText(w.file("F2B.dat"), " .1000E-02 .2000E-02\r\n .3000E-02 word\r\n");
       pressTheMapButton(w);
     },
     "F2B.dat", 2},
    {"the map button, a refined grid without kerma",
     [](TestWorld& w) {
       // The file holds 201 × 201 zeros on one line: every value reads as a number, but with no
       // kerma at all the map refuses the file as a whole.
       testing_gui::writeText(w.file("F2B.dat"), QByteArray(" .0000E+00").repeated(201 * 201));
       pressTheMapButton(w);
     },
     "F2B.dat", 0},
};

}  // namespace

// Lets a pointer into kRefusals travel through a QTest data column. The table is static, so the
// pointer stays valid for the whole run.
Q_DECLARE_METATYPE(const Refusal*)

class RefusalLogTest : public QObject {
  Q_OBJECT
 private slots:
  void eachRefusalIsLoggedWithItsFileLineAndCause_data() {
    QTest::addColumn<const Refusal*>("refusal");
    for (const Refusal& r : kRefusals) QTest::newRow(r.place) << &r;
  }
  void eachRefusalIsLoggedWithItsFileLineAndCause() {
    QFETCH(const Refusal*, refusal);
    const Refusal& r = *refusal;
    // Each row gets its own world, so files and windows left by one row never reach the next.
    TestWorld world;
    if (r.arrange) {
      // Output and messages from `arrange` are captured and thrown away, so the checks below see
      // only what `provoke` causes.
      const ErrorOutput before;
      r.arrange(world);
      world.messages.clear();
    }
    const ErrorOutput errors;
    r.provoke(world);
    // The user is still told in the edition's words, once.
    QCOMPARE(world.messages.exclamations.size(), 1);
    const QString where =
        QStringLiteral("Trevana-Pev-3: %1%2: ")
            .arg(QString::fromLatin1(r.file),
                 r.line > 0 ? QStringLiteral(", line %1").arg(r.line) : QString());
    const QString logged = errors.text();
    // startsWith also proves that nothing else was written to the error output before the refusal.
    QVERIFY2(logged.startsWith(where), qPrintable(logged));
    const QString cause = logged.mid(where.size());
    // Exactly one newline, and that one at the end, means the refusal is a single line.
    QVERIFY2(cause.endsWith(QLatin1Char('\n')) && cause.count(QLatin1Char('\n')) == 1,
             qPrintable(logged));
    // More than three characters after trimming, so that an empty or token-sized cause does not
    // pass.
    QVERIFY2(cause.trimmed().size() > 3, qPrintable(logged));
  }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(RefusalLogTest)
#include "refusal_log_test.moc"
