// The spectrum road with the installed data tables and the real alucalc
// beside the test executable: spectrum button, alucalc, OK.
#include <QCoreApplication>
#include <QTest>

#include "windows/spectrum_window.h"
#include "windows/start_window.h"
#include "windows/main_input_window_english.h"
#include "road.h"

class EndToEndTest : public QObject {
  Q_OBJECT
 private slots:
  void beamQualityOfTheDefaultSpectrum() {
    testing_gui::RealWorld world;
    if (!world.missing.isEmpty()) QSKIP(qPrintable(QStringLiteral("missing: ") + world.missing));
    world.app->forms.get<gui::Form7>().ChooseEdition(2);
    auto& english = world.app->forms.get<gui::Form8>();
    QVERIFY(gui::ComputeSpectrum(*world.app));
    world.app->forms.get<gui::Form6>().ShowBeamQuality();
    QVERIFY2(world.messages.all.isEmpty(), qPrintable(world.messages.all.join('|')));
    // 80 kV behind 4 mm Al: a first HVL of a few mm Al, an effective
    // energy of a few tens of keV.
    const double hvl = english.Text9->text().toDouble();
    const double energy = english.Text10->text().toDouble();
    QVERIFY2(hvl > 2 && hvl < 5, qPrintable(english.Text9->text()));
    QVERIFY2(energy > 30 && energy < 45, qPrintable(english.Text10->text()));
    QVERIFY(english.Text11->text().contains(QLatin1Char('E')));
    qInfo("HVL %s mm Al, Eeff %s keV, fluence %s", qPrintable(english.Text9->text()),
          qPrintable(english.Text10->text()), qPrintable(english.Text11->text()));
  }
};

QTEST_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
