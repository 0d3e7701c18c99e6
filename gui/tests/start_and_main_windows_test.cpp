// Start window and main input windows: editions, defaults, Exit against
// the close box, the shared rectification, geometry and phantom pictures,
// and the work files removed at the end.
#include <QTest>

#include "windows/phantom_window.h"
#include "windows/main_input_window_japanese.h"
#include "windows/geometry_window.h"
#include "windows/start_window.h"
#include "windows/main_input_window_english.h"
#include "windows/eye_lens_window.h"
#include "windows/results_window_english.h"
#include "windows/results_window_japanese.h"
#include "test_app.h"

using testing_gui::TestWorld;

// On its indicator: an option button takes clicks on its circle and text only.
void clickOption(QRadioButton* option) {
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

class StartAndMainWindowsTest : public QObject {
  Q_OBJECT

  static void expectDefaults(gui::MainInputWindow& w) {
    QCOMPARE(w.Text1->text(), QStringLiteral("80"));
    QCOMPARE(w.Text5->text(), QStringLiteral("12"));
    QCOMPARE(w.Text2->text(), QStringLiteral("2.5"));
    QCOMPARE(w.Text3->text(), QStringLiteral("1.5"));
    QCOMPARE(w.Text4->text(), QStringLiteral("0"));
    QVERIFY(w.Option7->isChecked());
    QVERIFY(w.Text9->text().isEmpty());
    QVERIFY(w.Text10->text().isEmpty());
    QVERIFY(w.Text11->text().isEmpty());
    QCOMPARE(w.Text7->text(), QStringLiteral("60"));
    QCOMPARE(w.Text13->text(), QStringLiteral("20"));
    QCOMPARE(w.Text14->text(), QStringLiteral("20"));
  }

 private slots:
  void japaneseEditionShowsDefaults() {
    TestWorld world;
    auto& start = world.app->forms.get<gui::Form7>();
    start.show();
    QTest::mouseClick(start.Command2, Qt::LeftButton);
    auto* main = world.app->forms.existing<gui::Form2>();
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QVERIFY(!start.isVisible());
    QCOMPARE(world.app->state.Edition, 1);
    QCOMPARE(world.app->state.Rectification, 1);
    expectDefaults(*main);
    QVERIFY(world.app->state.TablesRead);
    QVERIFY(world.messages.all.isEmpty());
    // The tables and the angle list of the edition's results window.
    QVERIFY(world.app->state.MuTungsten[1] > 0);
    QCOMPARE(world.app->state.MuLead[2], 11.35 * (5.0 + 0.02));
    QVERIFY(world.app->forms.existing<gui::Form1>());
    QVERIFY(!world.app->forms.existing<gui::Form9>());
  }

  void exitKeepsTextsCloseBoxRestoresDefaults() {
    TestWorld world;
    auto& start = world.app->forms.get<gui::Form7>();
    start.ChooseEdition(1);
    auto& main = world.app->forms.get<gui::Form2>();
    main.Text1->setText(QStringLiteral("100"));
    QTest::mouseClick(main.Command4, Qt::LeftButton);  // Exit
    QVERIFY(start.isVisible());
    QVERIFY(!main.isVisible());
    start.ChooseEdition(1);
    QCOMPARE(&world.app->forms.get<gui::Form2>(), &main);
    QCOMPARE(main.Text1->text(), QStringLiteral("100"));
    QCOMPARE(world.app->forms.creations(2), 1);  // no second load step

    main.close();  // close box: back to the start window, window destroyed
    QVERIFY(start.isVisible());
    QCOMPARE(world.app->forms.existing<gui::Form2>(), nullptr);
    // Tables read again: a changed table shows up.
    testing_gui::writeText(world.file("Pb.csv"), "1\r\n" + testing_gui::leadTable().mid(7));
    start.ChooseEdition(1);
    auto& again = world.app->forms.get<gui::Form2>();
    QCOMPARE(world.app->forms.creations(2), 2);
    expectDefaults(again);
    QCOMPARE(world.app->state.MuLead[2], 5.0 + 0.02);
  }

  void englishAfterJapaneseKeepsTheHiddenWindow() {
    TestWorld world;
    auto& start = world.app->forms.get<gui::Form7>();
    start.ChooseEdition(1);
    world.app->forms.get<gui::Form2>().Text5->setText(QStringLiteral("15"));
    world.app->forms.get<gui::Form2>().ExitButton();
    QTest::mouseClick(start.Command1, Qt::LeftButton);
    QCOMPARE(world.app->state.Edition, 2);
    QVERIFY(world.app->forms.get<gui::Form8>().isVisible());
    QVERIFY(!world.app->forms.get<gui::Form2>().isVisible());
    QCOMPARE(world.app->forms.get<gui::Form2>().Text5->text(), QStringLiteral("15"));
    // The English window filled the English results window's list.
    QCOMPARE(world.app->forms.get<gui::Form9>().Combo1->count(), 7);
  }

  void rectificationIsSharedButEachWindowKeepsItsOption() {
    TestWorld world;
    auto& start = world.app->forms.get<gui::Form7>();
    start.ChooseEdition(2);
    auto& english = world.app->forms.get<gui::Form8>();
    clickOption(english.Option8);
    QCOMPARE(world.app->state.Rectification, 2);
    english.ExitButton();
    start.ChooseEdition(1);
    auto& japanese = world.app->forms.get<gui::Form2>();
    QCOMPARE(world.app->state.Rectification, 1);  // follows the window shown
    clickOption(japanese.Option9);
    QCOMPARE(world.app->state.Rectification, 3);
    clickOption(japanese.Option7);
    QCOMPARE(world.app->state.Rectification, 1);
    QVERIFY(english.Option8->isChecked());
    // Showing the English window again makes it follow that window's option.
    japanese.ExitButton();
    start.ChooseEdition(2);
    QCOMPARE(world.app->state.Rectification, 2);
  }

  void hiddenCreationLeavesRectificationAlone() {
    TestWorld world;
    world.app->forms.get<gui::Form7>().ChooseEdition(1);
    auto& japanese = world.app->forms.get<gui::Form2>();
    clickOption(japanese.Option9);
    // Another window's action creates the English window hidden.
    auto& english = world.app->forms.get<gui::Form8>();
    QVERIFY(!english.isVisible());
    QVERIFY(english.Option7->isChecked());
    QCOMPARE(world.app->state.Rectification, 3);
  }

  void loadTablesTwiceDoesNotDoubleTheLists() {
    TestWorld world;
    world.app->state.Edition = 1;
    gui::LoadTables(*world.app);
    gui::LoadTables(*world.app);
    auto* angles = world.app->forms.get<gui::Form1>().Combo1;
    QCOMPARE(angles->count(), 7);
    QCOMPARE(angles->itemText(0), QStringLiteral("45"));
    QCOMPARE(angles->itemText(6), QStringLiteral("135"));
    QCOMPARE(angles->currentText(), QStringLiteral("90"));
    auto* glasses = world.app->forms.get<gui::Form5>().Combo2;
    QCOMPARE(glasses->count(), 5);
    QCOMPARE(glasses->itemText(3), QStringLiteral("0.87"));
    QCOMPARE(glasses->itemText(4), QString());
    QCOMPARE(glasses->currentText(), QStringLiteral("0"));
  }

  void missingTableIsReportedAndTheProgramGoesOn() {
    TestWorld world;
    QFile::remove(world.file("Copper.dat"));
    world.app->forms.get<gui::Form7>().ChooseEdition(2);
    auto& main = world.app->forms.get<gui::Form8>();
    QVERIFY(main.isVisible());
    QCOMPARE(world.messages.exclamations.size(), 1);
    QVERIFY(world.messages.exclamations[0].contains(QStringLiteral("Copper.dat")));
    QVERIFY(!world.app->state.TablesRead);
    // The spectrum is refused while a table is missing ...
    main.SpectrumButton();
    QCOMPARE(world.messages.exclamations.size(), 2);
    QVERIFY(!QFile::exists(world.file("B_SPCTL.dat")));
    // ... and goes ahead once the table is back.
    world.writeTables();
    world.installAlucalc("1\n2\n3\n4\n5\n");
    main.SpectrumButton();
    QCOMPARE(world.messages.exclamations.size(), 2);
    QVERIFY(QFile::exists(world.file("B_SPCTL.dat")));
  }

  void exitRemovesTheWorkFiles() {
    for (bool closeBox : {false, true}) {
      TestWorld world;
      const char* all[] = {"B2F.txt", "B2F.dat", "F2B.dat", "HVL_S2.dat", "B_SPCTL.dat",
                           "run1.data"};
      for (const char* name : all) testing_gui::writeText(world.file(name), "x\r\n");
      auto& start = world.app->forms.get<gui::Form7>();
      start.show();
      if (closeBox)
        start.close();
      else
        QTest::mouseClick(start.Command3, Qt::LeftButton);
      for (int k = 0; k < 5; ++k) QVERIFY2(!QFile::exists(world.file(all[k])), all[k]);
      QVERIFY(QFile::exists(world.file("run1.data")));  // result files stay
      QCOMPARE(world.endCalls, 1);
      QVERIFY(world.messages.all.isEmpty());
    }
    // None of them present: no message, the program ends all the same.
    TestWorld empty;
    empty.app->forms.get<gui::Form7>().RemoveWorkFiles();
    QCOMPARE(empty.endCalls, 1);
    QVERIFY(empty.messages.all.isEmpty());
  }

  void geometryWindowReopensUpright() {
    TestWorld world;
    gui::ShowGeometryPicture(*world.app);
    auto& geometry = world.app->forms.get<gui::Form4>();
    QVERIFY(geometry.isVisible());
    QVERIFY(geometry.Picture1->isVisibleTo(&geometry));
    QVERIFY(!geometry.Picture2->isVisibleTo(&geometry));
    QTest::mouseClick(geometry.Command2, Qt::LeftButton);
    QCOMPARE(world.app->state.GeometryFlipped, 1);
    QVERIFY(geometry.Picture2->isVisibleTo(&geometry));
    QVERIFY(!geometry.Picture1->isVisibleTo(&geometry));
    gui::ShowGeometryPicture(*world.app);
    QCOMPARE(world.app->state.GeometryFlipped, 0);
    QVERIFY(geometry.Picture1->isVisibleTo(&geometry));
    geometry.FlipGeometryPicture();
    geometry.FlipGeometryPicture();
    QCOMPARE(world.app->state.GeometryFlipped, 0);
    QVERIFY(geometry.Picture1->isVisibleTo(&geometry));
    QTest::mouseClick(geometry.Command1, Qt::LeftButton);
    QVERIFY(!geometry.isVisible());
    QCOMPARE(world.app->forms.existing<gui::Form4>(), &geometry);
  }

  void phantomButtonShowsThePhantomWindow() {
    TestWorld world;
    world.app->forms.get<gui::Form7>().ChooseEdition(2);
    QTest::mouseClick(world.app->forms.get<gui::Form8>().Command6, Qt::LeftButton);
    auto& phantom = world.app->forms.get<gui::Form11>();
    QVERIFY(phantom.isVisible());
    QCOMPARE(phantom.windowTitle(), QStringLiteral("Phantom"));
    QTest::mouseClick(phantom.Command1, Qt::LeftButton);
    QVERIFY(!phantom.isVisible());
  }
};

QTEST_MAIN(StartAndMainWindowsTest)
#include "start_and_main_windows_test.moc"
