// Saves a picture of each window of this part of the program into the
// folder given as argument (default /tmp/trevana-shots), for a look by eye.
// Run under a virtual display: xvfb-run build/bin/gui_screenshots
#include <QApplication>
#include <QDir>
#include <QStyleFactory>
#include <QTest>

#include "form11.h"
#include "form2.h"
#include "form4.h"
#include "form6.h"
#include "form7.h"
#include "form8.h"
#include "test_app.h"

namespace {

void save(QWidget& w, const QString& folder, const char* name) {
  w.show();
  QTest::qWait(150);
  w.grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qtApp(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral("/tmp/trevana-shots");
  QDir().mkpath(folder);

  testing_gui::TestWorld world;
  world.installAlucalc(" 2.345\r\n 31.24\r\n 3.456\r\n 35.67\r\n     123456800.\r\n");
  gui::App& app = *world.app;
  auto& start = app.forms.get<gui::Form7>();
  save(start, folder, "form7-start");
  start.ChooseEdition(1);
  auto& japanese = app.forms.get<gui::Form2>();
  japanese.SpectrumButton();
  save(app.forms.get<gui::Form6>(), folder, "form6-spectrum");
  app.forms.get<gui::Form6>().ShowBeamQuality();
  save(japanese, folder, "form2-japanese");
  auto& english = app.forms.get<gui::Form8>();
  save(english, folder, "form8-english");
  gui::ShowGeometryPicture(app);
  save(app.forms.get<gui::Form4>(), folder, "form4-geometry");
  app.forms.get<gui::Form4>().FlipGeometryPicture();
  save(app.forms.get<gui::Form4>(), folder, "form4-geometry-flipped");
  save(app.forms.get<gui::Form11>(), folder, "form11-phantom");
  return 0;
}
