// Saves pictures of the map window, normal and flipped, with the readout
// showing, into the folder given as first argument (default
// /tmp/trevana-shots). With a result file of photrak as second argument,
// its kerma grid goes through gridfine (from this program's folder) as the
// results window would send it; without, a made-up grid is drawn.
// Run under a virtual display: xvfb-run build/bin/map_screenshots
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStyleFactory>
#include <QTest>
#include <cmath>
#include <formats/windowed_io.h>
#include <formats/work_files.h>

#include "form3.h"
#include "test_app.h"

namespace {

constexpr int kGridLines = 21;        // kerma-grid lines at the end of a result file
constexpr int kResultGridFirst = 321;  // line of the first of them

void save(QWidget& w, const QString& folder, const char* name) {
  w.show();
  QTest::qWait(200);
  w.grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

QString text(double value, const char* picture) {
  return QString::fromStdString(formats::picture_format(value, picture));
}

// The result's grid through gridfine, and its conditions into the module
// and the panel. False when something is missing.
bool loadResult(const QString& resultPath, gui::App& app, gui::Form3& form) {
  const QList<QByteArray> lines = testing_gui::readLines(resultPath);
  if (lines.size() < kResultGridFirst + kGridLines - 1) return false;
  QByteArray grid;
  for (int l = 0; l < kGridLines; ++l) grid += lines[kResultGridFirst - 1 + l] + "\r\n";
  testing_gui::writeText(QString::fromLatin1(formats::kKermaGridName), grid);
  QFile::remove(QString::fromLatin1(formats::kFineKermaGridName));
  const QString gridfine = QCoreApplication::applicationDirPath() + QStringLiteral("/gridfine");
  if (QProcess::execute(gridfine, {}) != 0) return false;

  const auto c = formats::read_result_conditions(resultPath.toStdString());
  app.module.ResultFocusSurfaceDistance = c[2];
  app.module.ResultFieldShortAxis = c[4];
  form.Text9->setText(text(c[5], "##0.0"));
  form.Text8->setText(text(c[6], "#0.0"));
  form.Text12->setText(text(c[7], "#0.00"));
  form.Text10->setText(text(c[8], "#0.00"));
  form.Text11->setText(text(c[9], "#0.00"));
  form.Text2->setText(text(c[2], "##0.0"));
  form.Text3->setText(text(c[3], "#0.0"));
  form.Text4->setText(text(c[4], "#0.0"));
  form.Text25->setText(text(c[10], "0.0E+00"));
  return true;
}

// Falls off from the phantom, more toward the focus.
void writeMadeUpGrid(gui::App& app, gui::Form3& form) {
  std::vector<float> v;
  for (int a = 1; a <= 201; ++a)
    for (int b = 1; b <= 201; ++b) {
      const double x = 50 + 0.5 * (b - 1), y = -50 + 0.5 * (a - 1);
      const double r2 = x * x + (y - 5) * (y - 5);
      v.push_back(static_cast<float>(40.0 / r2 * (1.2 - 0.4 * (y - 5) / std::sqrt(r2))));
    }
  formats::write_fine_kerma_grid(formats::kFineKermaGridName, v);
  app.module.ResultFocusSurfaceDistance = 60;
  app.module.ResultFieldShortAxis = 20;
  for (auto [box, t] : {std::pair{form.Text9, "80.0"}, {form.Text8, "12.0"}, {form.Text12, "2.50"},
                        {form.Text10, "1.50"}, {form.Text11, "0.00"}, {form.Text2, "60.0"},
                        {form.Text3, "20.0"}, {form.Text4, "20.0"}, {form.Text25, "1.0E+08"}})
    box->setText(QString::fromLatin1(t));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qtApp(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral("/tmp/trevana-shots");
  QDir().mkpath(folder);
  const QString result = argc > 2 ? QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath()
                                  : QString();

  testing_gui::TestWorld world;
  gui::App& app = *world.app;
  auto& form = app.forms.get<gui::Form3>();
  if (result.isEmpty() || !loadResult(result, app, form)) {
    if (!result.isEmpty()) qWarning("cannot use %s; a made-up grid instead", qPrintable(result));
    writeMadeUpGrid(app, form);
  }
  form.ShowKermaMap();
  for (const QString& m : world.messages.all) qWarning("%s", qPrintable(m));
  form.ReadoutKermaMap(Qt::NoButton, Qt::NoModifier, 130, 250);
  save(form, folder, "form3-map");
  form.FlipKermaMap();
  form.ReadoutKermaMap(Qt::NoButton, Qt::NoModifier, 130, 250);
  save(form, folder, "form3-map-flipped");
  return 0;
}
