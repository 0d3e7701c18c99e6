// The spectrum road with the installed data tables and the real alucalc
// beside the test executable: spectrum button, alucalc, OK.
#include <QCoreApplication>
#include <QTest>

#include "road.h"
#include "windows/main_input_window.h"
#include "windows/spectrum_window.h"
#include "windows/start_window.h"

class EndToEndTest : public QObject {
  Q_OBJECT
 private slots:
  void beamQualityOfTheDefaultSpectrum() {
    testing_gui::RealWorld world;
    if (!world.missing.isEmpty()) QSKIP(qPrintable(QStringLiteral("missing: ") + world.missing));
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::English);
    auto& english = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
    QVERIFY(testing_gui::computeSpectrum(world));
    gui::getWindow<gui::SpectrumWindow>(*world.app).ShowBeamQuality();
    QVERIFY(testing_gui::settle(world, testing_gui::kConsoleWaitMs));
    QVERIFY2(world.messages.all.isEmpty(), qPrintable(world.messages.all.join('|')));
    // 80 kV behind 4 mm Al: a first HVL of a few mm Al, an effective
    // energy of a few tens of keV.
    const double hvl = testing_gui::textBox(english, "Text9")->text().toDouble();
    const double energy = testing_gui::textBox(english, "Text10")->text().toDouble();
    QVERIFY2(hvl > 2 && hvl < 5, qPrintable(testing_gui::textBox(english, "Text9")->text()));
    QVERIFY2(energy > 30 && energy < 45,
             qPrintable(testing_gui::textBox(english, "Text10")->text()));
    QVERIFY(testing_gui::textBox(english, "Text11")->text().contains(QLatin1Char('E')));
    qInfo("HVL %s mm Al, Eeff %s keV, fluence %s",
          qPrintable(testing_gui::textBox(english, "Text9")->text()),
          qPrintable(testing_gui::textBox(english, "Text10")->text()),
          qPrintable(testing_gui::textBox(english, "Text11")->text()));
  }
};

QTEST_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
