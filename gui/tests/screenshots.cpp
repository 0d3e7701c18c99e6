// Walks the road of one calculation with the real console programs and the
// committed data tables, in both editions, and saves a picture of every
// window along it into the folder given as argument (default
// /tmp/trevana-shots), for a look by eye.
// Run under a virtual display: tools/screenshots.sh <folder>
#include <QApplication>
#include <QDir>
#include <QStyleFactory>
#include <QTest>

#include "road.h"
#include "windows/dose_chart_window.h"
#include "windows/eye_lens_window.h"
#include "windows/geometry_window.h"
#include "windows/kerma_map_window.h"
#include "windows/phantom_window.h"
#include "windows/spectrum_window.h"
#include "windows/start_window.h"

namespace {

constexpr const char* kHistories = "4000000";      // two seconds or so of photrak
constexpr const char* kResultName = "80kV-20x20";  // without ".data"
constexpr float kReadoutX = 130, kReadoutY = 250;  // cm, a point beside the phantom

class Shots {
 public:
  explicit Shots(QString folder) : folder_(std::move(folder)) {}
  void save(QWidget& w, const char* name) {
    w.show();
    QTest::qWait(200);
    const QString path = folder_ + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    if (!w.grab().save(path)) fail(QStringLiteral("cannot save ") + path);
  }
  void fail(const QString& why) {
    qWarning("%s", qPrintable(why));
    ok_ = false;
  }
  bool ok() const { return ok_; }

 private:
  QString folder_;
  bool ok_ = true;
};

// Loads the result, draws the primary and three scattered curves in three
// colours on the common scale, and the column behind 0.25 mm Pb.
void walkResults(gui::ResultsWindow& w, const QString& file) {
  const auto items = testing_gui::fileList(w, "File1")->findItems(file, Qt::MatchExactly);
  if (items.isEmpty()) return;
  testing_gui::fileList(w, "File1")->setCurrentItem(items[0]);
  w.PreviewResult();
  w.LoadResult();
  w.DrawPrimarySpectrum();
  testing_gui::comboBox(w, "Combo1")->setCurrentText(QStringLiteral("45"));
  w.DrawScatterSpectrum();
  w.SelectColorOption(2);
  testing_gui::checkBox(w, "Check1")->setChecked(true);
  testing_gui::comboBox(w, "Combo1")->setCurrentText(QStringLiteral("90"));
  w.DrawScatterSpectrum();
  w.SelectColorOption(3);
  testing_gui::comboBox(w, "Combo1")->setCurrentText(QStringLiteral("135"));
  w.DrawScatterSpectrum();
  testing_gui::textBox(w, "Text5")->setText(QStringLiteral("0.25"));
  w.ComputeShieldedKerma();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qtApp(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  const QString folder =
      argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/trevana-shots");
  QDir().mkpath(folder);
  Shots shots(folder);

  testing_gui::RealWorld world;
  if (!world.missing.isEmpty()) {
    qWarning("missing: %s", qPrintable(world.missing));
    return 1;
  }
  gui::App& app = *world.app;
  using testing_gui::mainWindow;

  // Start window, then the Japanese edition: spectrum and beam quality.
  auto& start = gui::getWindow<gui::StartWindow>(app);
  shots.save(start, "start");
  start.ChooseEdition(gui::Edition::Japanese);
  auto& japanese = mainWindow(app, 1);
  japanese.SpectrumButton();
  auto& spectrum = gui::getWindow<gui::SpectrumWindow>(app);
  shots.save(spectrum, "spectrum");
  spectrum.ShowBeamQuality();
  testing_gui::settle(world, testing_gui::kConsoleWaitMs);
  shots.save(japanese, "main-input-japanese");

  // Geometry (both views) and phantom.
  gui::ShowGeometryPicture(app);
  auto& geometry = gui::getWindow<gui::GeometryWindow>(app);
  shots.save(geometry, "geometry");
  geometry.FlipGeometryPicture();
  shots.save(geometry, "geometry-upside-down");
  geometry.hide();
  QTest::mouseClick(testing_gui::button(japanese, "Command6"), Qt::LeftButton);
  auto& phantom = gui::getWindow<gui::PhantomWindow>(app);
  shots.save(phantom, "phantom");
  phantom.hide();

  // The simulation, started from the Japanese dialog.
  japanese.OpenSimulationStart();
  auto& japaneseDialog = testing_gui::startDialog(app, 1);
  testing_gui::textBox(japaneseDialog, "Text1")->setText(QString::fromLatin1(kHistories));
  testing_gui::textBox(japaneseDialog, "Text2")->setText(QString::fromLatin1(kResultName));
  shots.save(japaneseDialog, "simulation-start-japanese");
  japaneseDialog.StartSimulation();
  const QString result = QString::fromLatin1(kResultName) + QStringLiteral(".data");
  if (!testing_gui::waitForLines(world.work.filePath(result), testing_gui::kResultLines,
                                 testing_gui::kConsoleWaitMs))
    shots.fail(QStringLiteral("photrak wrote no result"));

  // Japanese results window, the map and the eye-lens window.
  japanese.OpenResultsWindow();
  auto& japaneseResults = testing_gui::resultsWindow(app, 1);
  walkResults(japaneseResults, result);
  shots.save(japaneseResults, "results-japanese");
  if (!testing_gui::waitForLines(world.file("F2B.dat"), testing_gui::kFineGridLines,
                                 testing_gui::kConsoleWaitMs))
    shots.fail(QStringLiteral("gridfine wrote no refined grid"));
  auto& map = gui::getWindow<gui::KermaMapWindow>(app);
  map.ShowKermaMap();
  map.ReadoutKermaMap(Qt::NoButton, Qt::NoModifier, kReadoutX, kReadoutY);
  shots.save(map, "kerma-map");
  map.FlipKermaMap();
  map.ReadoutKermaMap(Qt::NoButton, Qt::NoModifier, kReadoutX, kReadoutY);
  shots.save(map, "kerma-map-upside-down");
  map.hide();

  auto& eye = gui::getWindow<gui::EyeLensWindow>(app);
  eye.LoadDoseTables(japaneseResults.selectedFileName());
  testing_gui::textBox(eye, "Text3")->setText(QStringLiteral("0.25"));
  testing_gui::comboBox(eye, "Combo2")->setCurrentText(QStringLiteral("0.07"));
  eye.ComputeEyeLensDose();
  shots.save(eye, "eye-lens");
  eye.ShowDoseChart();
  shots.save(gui::getWindow<gui::DoseChartWindow>(app), "dose-chart");
  testing_gui::textBox(eye, "Text3")->setText(QStringLiteral("100000"));
  eye.ComputeEyeLensDose();
  shots.save(eye, "eye-lens-not-computable");
  eye.CloseWindows();
  japaneseResults.ExitButton();

  // The English edition: its main window shows the same beam quality.
  start.ChooseEdition(gui::Edition::English);
  auto& english = mainWindow(app, 2);
  shots.save(english, "main-input-english");
  english.OpenSimulationStart();
  auto& englishDialog = testing_gui::startDialog(app, 2);
  shots.save(englishDialog, "simulation-start-english");
  englishDialog.CancelButton();
  english.OpenResultsWindow();
  auto& englishResults = testing_gui::resultsWindow(app, 2);
  walkResults(englishResults, result);
  shots.save(englishResults, "results-english");

  for (const QString& m : world.messages.exclamations) shots.fail(QStringLiteral("message: ") + m);
  return shots.ok() ? 0 : 1;
}
