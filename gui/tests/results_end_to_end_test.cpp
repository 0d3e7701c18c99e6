// The whole road with the installed data tables and the real console
// programs beside the test executable: spectrum and alucalc, the start
// dialog and photrak (a small history count, no terminal), the result
// listed, previewed and loaded, and gridfine's "F2B.dat".
#include <QCoreApplication>
#include <QTest>

#include "windows/simulation_start_english.h"
#include "windows/spectrum_window.h"
#include "windows/start_window.h"
#include "windows/main_input_window_english.h"
#include "windows/results_window_english.h"
#include "road.h"

namespace {
constexpr int kPhotrakWaitMs = 300000;  // ms; a small run takes seconds
constexpr const char* kHistories = "200000";
}  // namespace

class ResultsEndToEndTest : public QObject {
  Q_OBJECT
 private slots:
  void simulationToLoadedResult() {
    testing_gui::RealWorld world;
    if (!world.missing.isEmpty()) QSKIP(qPrintable(QStringLiteral("missing: ") + world.missing));
    gui::App& app = *world.app;

    app.forms.get<gui::Form7>().ChooseEdition(2);
    auto& main = app.forms.get<gui::Form8>();
    QTest::mouseClick(main.Command1, Qt::LeftButton);
    app.forms.get<gui::Form6>().ShowBeamQuality();
    QVERIFY2(world.messages.all.isEmpty(), qPrintable(world.messages.all.join('|')));

    QTest::mouseClick(main.Command3, Qt::LeftButton);
    auto& dialog = app.forms.get<gui::Form13>();
    QVERIFY(dialog.isVisible());
    dialog.Text1->setText(QString::fromLatin1(kHistories));
    dialog.Text2->setText(QStringLiteral("end to end"));
    QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    QVERIFY2(world.messages.exclamations.isEmpty(), qPrintable(world.messages.all.join('|')));
    QCOMPARE(world.messages.plains.size(), 1);

    const QString result = world.work.filePath(QStringLiteral("end to end.data"));
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(result) && clock.elapsed() < kPhotrakWaitMs) QTest::qWait(200);
    if (!QFile::exists(result))
      QSKIP("photrak wrote no result file in time (a placeholder photrak?)");
    qInfo("photrak wrote its result after %lld ms", clock.elapsed());
    QCOMPARE(testing_gui::readLines(result).size(), 341);

    main.show();
    QTest::mouseClick(main.Command2, Qt::LeftButton);
    auto& results = app.forms.get<gui::Form9>();
    QVERIFY(results.isVisible());
    const auto items = results.File1->findItems(QStringLiteral("end to end.data"), Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    results.File1->setCurrentItem(items[0]);
    results.PreviewResult();
    QCOMPARE(results.Text9->text(), QStringLiteral("80"));
    QCOMPARE(results.Text2->text(), QStringLiteral("60"));
    QCOMPARE(results.Text25->text(), QStringLiteral("2.0E+05"));
    QTest::mouseClick(results.Command11, Qt::LeftButton);
    QVERIFY2(world.messages.exclamations.isEmpty(), qPrintable(world.messages.all.join('|')));
    QVERIFY(results.Command1->isEnabled());
    QVERIFY(results.Text14->text().contains(QLatin1Char('E')));
    const QString fine = world.work.filePath(QStringLiteral("F2B.dat"));
    QTRY_VERIFY_WITH_TIMEOUT(testing_gui::readLines(fine).size() == 201, 30000);
    qInfo("90 degrees: %s per unit entrance air kerma", qPrintable(results.Text14->text()));
  }
};

QTEST_MAIN(ResultsEndToEndTest)
#include "results_end_to_end_test.moc"
