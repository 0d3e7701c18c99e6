// Saves pictures of the eye-lens window and its chart into the folder
// given as argument (default /tmp/trevana-shots), for a look by eye, with
// the installed conversion and lead tables and a made-up result.
// Run under a virtual display: xvfb-run build/bin/eye_lens_screenshots
#include <QApplication>
#include <QDir>
#include <QStyleFactory>
#include <QTest>
#include <cmath>

#include "form10.h"
#include "form5.h"
#include "test_app.h"

int main(int argc, char** argv) {
  QApplication qtApp(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral("/tmp/trevana-shots");
  QDir().mkpath(folder);

  testing_gui::TestWorld world;
  const QDir data(QStringLiteral(TREVANA_DATA_DIR));
  for (const char* table : {"d-DperK.dDk", "Pb.csv"}) {
    QFile::remove(world.file(table));
    QFile::copy(data.filePath(QLatin1String(table)), world.file(table));
  }
  gui::Module1& m = world.app->module;
  for (int j = 2; j <= 8; ++j) {
    double sum = 0;
    // Softer spectra at the larger angles.
    const int last = 200 - 10 * j;
    for (int i = 20; i <= last; ++i)
      sum += m.ScatterSpectraRaw[j][i] = std::sin(M_PI * (i - 20) / (last - 20));
    for (int i = 1; i <= 300; ++i) {
      m.ScatterSpectraRaw[j][i] /= sum;
      m.ScatterSpectra[j][i] = m.ScatterSpectraRaw[j][i] * 50;
    }
    m.AngleKerma[j] = 1e-3 * (10 - j);
  }
  auto& form = world.app->forms.get<gui::Form5>();
  form.LoadDoseTables(QStringLiteral("example-80kV.data"));
  form.Text3->setText(QStringLiteral("0.25"));
  form.Combo2->setCurrentText(QStringLiteral("0.07"));
  form.ComputeEyeLensDose();
  QTest::qWait(150);
  form.grab().save(folder + QStringLiteral("/form5-eye-lens.png"));
  form.Text3->setText(QStringLiteral("100000"));
  form.ComputeEyeLensDose();
  QTest::qWait(150);
  form.grab().save(folder + QStringLiteral("/form5-not-computable.png"));
  form.ShowDoseChart();
  auto& chart = world.app->forms.get<gui::Form10>();
  QTest::qWait(150);
  chart.grab().save(folder + QStringLiteral("/form10-chart.png"));
  return world.messages.all.isEmpty() ? 0 : 1;
}
