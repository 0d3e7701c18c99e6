// Saves pictures of the results windows and simulation start dialogs into
// the folder given as argument (default /tmp/trevana-shots), for a look by
// eye. Run under a virtual display: xvfb-run build/bin/results_screenshots
#include <QApplication>
#include <QDir>
#include <QStyleFactory>
#include <QTest>

#include "form1.h"
#include "form12.h"
#include "form13.h"
#include "form2.h"
#include "form7.h"
#include "form8.h"
#include "form9.h"
#include "result_fixture.h"

namespace {

// Shows the widget, waits 150 ms so that it is laid out and painted, then grabs it into
// folder/name.png.
void save(QWidget& w, const QString& folder, const char* name) {
  w.show();
  QTest::qWait(150);
  w.grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Takes the window through preview, load, the primary curve, and scatter curves at 45, 90 and 135
// degrees under different colour options, then a shielded kerma for 0.25, so the picture shows a
// filled window.
void exercise(gui::ResultsWindow& w) {
  w.File1->setCurrentRow(0);
  w.PreviewResult();
  w.LoadResult();
  w.DrawPrimarySpectrum();
  w.Combo1->setCurrentText(QStringLiteral("45"));
  w.DrawScatterSpectrum();
  w.SelectColorOption(2);
  // Check1 is ticked before the 90-degree curve, so the last two curves are drawn on the common
  // scale.
  w.Check1->setChecked(true);
  w.Combo1->setCurrentText(QStringLiteral("90"));
  w.DrawScatterSpectrum();
  w.SelectColorOption(3);
  w.Combo1->setCurrentText(QStringLiteral("135"));
  w.DrawScatterSpectrum();
  w.Text5->setText(QStringLiteral("0.25"));
  w.ComputeShieldedKerma();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qtApp(argc, argv);
  // The Fusion style gives the same look whatever the desktop.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // This folder is the default when no argument is given; mkpath creates it with any missing
  // parents and does nothing if it already exists.
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral("/tmp/trevana-shots");
  QDir().mkpath(folder);

  testing_gui::TestWorld world;
  // A gridfine that only exits with 0 lets the load start its helper without computing a grid.
  testing_gui::installProgram(world, "gridfine", "exit 0\n");
  // Two sample results fill the file list, and row 0 is the one that exercise loads.
  testing_gui::writeResult(world.file("12-15-2026.data"), testing_gui::sampleResult());
  testing_gui::writeResult(world.file("run 1.data"), testing_gui::sampleResult());
  gui::App& app = *world.app;

  // Edition 1 is followed by Form2 and its windows Form12 and Form1; edition 2 is then followed by
  // Form8, Form13 and Form9.
  app.forms.get<gui::Form7>().ChooseEdition(1);
  auto& japanese = app.forms.get<gui::Form2>();
  japanese.OpenSimulationStart();
  save(app.forms.get<gui::Form12>(), folder, "form12-simulation-start");
  japanese.OpenResultsWindow();
  exercise(app.forms.get<gui::Form1>());
  save(app.forms.get<gui::Form1>(), folder, "form1-results");

  app.forms.get<gui::Form7>().ChooseEdition(2);
  auto& english = app.forms.get<gui::Form8>();
  english.OpenSimulationStart();
  save(app.forms.get<gui::Form13>(), folder, "form13-simulation-start");
  english.OpenResultsWindow();
  exercise(app.forms.get<gui::Form9>());
  save(app.forms.get<gui::Form9>(), folder, "form9-results");
  // Returns without entering the event loop, since the qWait calls in save already let each window
  // paint.
  return 0;
}
