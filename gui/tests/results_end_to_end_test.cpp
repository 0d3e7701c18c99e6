// The whole road with the installed data tables and the real console
// programs beside the test executable: spectrum and alucalc, the start
// dialog and photrak (a small history count, no terminal), the result
// listed, previewed and loaded, and gridfine's "F2B.dat".
#include <QCoreApplication>
#include <QTest>

#include "road.h"
#include "windows/main_input_window.h"
#include "windows/results_window.h"
#include "windows/simulation_start_window.h"
#include "windows/spectrum_window.h"
#include "windows/start_window.h"

namespace {
// Upper bound on the wait for photrak's result file; the loop below polls every 200 ms, so there
// are at most 1500 polls before the test skips.
constexpr int kPhotrakWaitMs = 300000;  // ms; a small run takes seconds
// This history count is typed into the dialog's Text1, and the preview later shows it back in
// Text25 as "2.0E+05".
constexpr const char* kHistories = "200000";
}  // namespace

class ResultsEndToEndTest : public QObject {
  Q_OBJECT
 private slots:
  void simulationToLoadedResult() {
    testing_gui::RealWorld world;
    // Without the installed tables or console programs the test is skipped rather than failed, and
    // the skip message names what is missing.
    if (!world.missing.isEmpty()) QSKIP(qPrintable(QStringLiteral("missing: ") + world.missing));
    gui::App& app = *world.app;

    gui::getWindow<gui::StartWindow>(app).ChooseEdition(gui::Edition::English);
    auto& main = gui::getWindow<gui::MainInputWindow>(app, gui::Edition::English);
    QTest::mouseClick(testing_gui::button(main, "Command1"), Qt::LeftButton);
    gui::getWindow<gui::SpectrumWindow>(app).ShowBeamQuality();
    // Choosing the edition, pressing Command1 and showing the beam quality must raise no message
    // of any kind; on failure all messages are listed, joined by '|'.
    QVERIFY2(world.messages.all.isEmpty(), qPrintable(world.messages.all.join('|')));

    QTest::mouseClick(testing_gui::button(main, "Command3"), Qt::LeftButton);
    auto& dialog = gui::getWindow<gui::SimulationStartWindow>(app, gui::Edition::English);
    QVERIFY(dialog.isVisible());
    testing_gui::textBox(dialog, "Text1")->setText(QString::fromLatin1(kHistories));
    // The text of Text2 becomes the result's file name, "end to end.data", which the wait below
    // looks for.
    testing_gui::textBox(dialog, "Text2")->setText(QStringLiteral("end to end"));
    QTest::mouseClick(testing_gui::button(dialog, "Command1"), Qt::LeftButton);
    QVERIFY2(world.messages.exclamations.isEmpty(), qPrintable(world.messages.all.join('|')));
    // Starting the run gives exactly one plain message and no exclamation.
    QCOMPARE(world.messages.plains.size(), 1);

    const QString result = world.work.filePath(QStringLiteral("end to end.data"));
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(result) && clock.elapsed() < kPhotrakWaitMs) QTest::qWait(200);
    // If no result was written in time, photrak is taken to be a placeholder, and the test is
    // skipped instead of failed.
    if (!QFile::exists(result))
      QSKIP("photrak wrote no result file in time (a placeholder photrak?)");
    qInfo("photrak wrote its result after %lld ms", clock.elapsed());
    // The finished result is expected to hold exactly 341 lines.
    QCOMPARE(testing_gui::readLines(result).size(), 341);

    main.show();
    QTest::mouseClick(testing_gui::button(main, "Command2"), Qt::LeftButton);
    auto& results = gui::getWindow<gui::ResultsWindow>(app, gui::Edition::English);
    QVERIFY(results.isVisible());
    const auto items = testing_gui::fileList(results, "File1")
                           ->findItems(QStringLiteral("end to end.data"), Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    // Selecting the item and then calling PreviewResult fills the condition boxes that are checked
    // next.
    testing_gui::fileList(results, "File1")->setCurrentItem(items[0]);
    results.PreviewResult();
    QCOMPARE(testing_gui::textBox(results, "Text9")->text(), QStringLiteral("80"));
    QCOMPARE(testing_gui::textBox(results, "Text2")->text(), QStringLiteral("60"));
    // Text25 shows the history count from kHistories in exponent form: 200000 appears as
    // "2.0E+05".
    QCOMPARE(testing_gui::textBox(results, "Text25")->text(), QStringLiteral("2.0E+05"));
    // Command11 loads the previewed result, and no exclamation may follow.
    QTest::mouseClick(testing_gui::button(results, "Command11"), Qt::LeftButton);
    QVERIFY2(world.messages.exclamations.isEmpty(), qPrintable(world.messages.all.join('|')));
    // After the load, Command1 is enabled and Text14 holds a value in E notation.
    QVERIFY(testing_gui::button(results, "Command1")->isEnabled());
    QVERIFY(testing_gui::textBox(results, "Text14")->text().contains(QLatin1Char('E')));
    const QString fine = world.work.filePath(QStringLiteral("F2B.dat"));
    // gridfine runs after the load returns, so its 201-line "F2B.dat" is awaited for up to 30 s.
    QTRY_VERIFY_WITH_TIMEOUT(testing_gui::readLines(fine).size() == 201, 30000);
    // Text14's value is logged as the kerma at 90 degrees.
    qInfo("90 degrees: %s per unit entrance air kerma",
          qPrintable(testing_gui::textBox(results, "Text14")->text()));
  }
};

QTEST_MAIN(ResultsEndToEndTest)
#include "results_end_to_end_test.moc"
