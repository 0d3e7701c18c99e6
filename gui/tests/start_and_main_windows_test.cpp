// Start window and main input windows: editions, defaults, Exit against
// the close box, the shared rectification, geometry and phantom pictures,
// and the work files removed at the end.
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QTest>

#include "result_fixture.h"
#include "test_app.h"
#include "windows/eye_lens_window.h"
#include "windows/geometry_window.h"
#include "windows/kerma_map_window.h"
#include "windows/main_input_window.h"
#include "windows/phantom_window.h"
#include "windows/results_window.h"
#include "windows/spectrum_window.h"
#include "windows/start_window.h"

using testing_gui::TestWorld;

// On its indicator: an option button takes clicks on its circle and text only.
void clickOption(QRadioButton* option) {
  // The point (8, height/2) sits on the indicator at the button's left edge whatever the button's
  // width, while QTest's default point, the widget's centre, can fall past a short text on a wide
  // button.
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

// Every slot builds its own TestWorld, so the window, state, message and file checks of one test
// start from a fresh application.
class StartAndMainWindowsTest : public QObject {
  Q_OBJECT

  static void expectDefaults(gui::MainInputWindow& w) {
    QCOMPARE(testing_gui::textBox(w, "Text1")->text(), QStringLiteral("80"));
    QCOMPARE(testing_gui::textBox(w, "Text5")->text(), QStringLiteral("12"));
    QCOMPARE(testing_gui::textBox(w, "Text2")->text(), QStringLiteral("2.5"));
    QCOMPARE(testing_gui::textBox(w, "Text3")->text(), QStringLiteral("1.5"));
    QCOMPARE(testing_gui::textBox(w, "Text4")->text(), QStringLiteral("0"));
    // Option7 checked goes with the shared Rectification value 1 that the tests below read after a
    // fresh window is shown.
    QVERIFY(testing_gui::optionButton(w, "Option7")->isChecked());
    QVERIFY(testing_gui::textBox(w, "Text9")->text().isEmpty());
    QVERIFY(testing_gui::textBox(w, "Text10")->text().isEmpty());
    QVERIFY(testing_gui::textBox(w, "Text11")->text().isEmpty());
    QCOMPARE(testing_gui::textBox(w, "Text7")->text(), QStringLiteral("60"));
    QCOMPARE(testing_gui::textBox(w, "Text13")->text(), QStringLiteral("20"));
    QCOMPARE(testing_gui::textBox(w, "Text14")->text(), QStringLiteral("20"));
  }

 private slots:
  void japaneseEditionShowsDefaults() {
    TestWorld world;
    auto& start = gui::getWindow<gui::StartWindow>(*world.app);
    start.show();
    // Command2 picks the Japanese edition, as the state check below shows. The click hides the
    // start window and shows that edition's main window.
    QTest::mouseClick(testing_gui::button(start, "Command2"), Qt::LeftButton);
    auto* main = gui::existingWindow<gui::MainInputWindow>(*world.app, gui::Edition::Japanese);
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QVERIFY(!start.isVisible());
    QCOMPARE(world.app->state.Edition, gui::Edition::Japanese);
    QCOMPARE(world.app->state.Rectification, 1);
    expectDefaults(*main);
    // TablesRead is set only after every table loaded, and a full load shows no message.
    QVERIFY(world.app->state.TablesRead);
    QVERIFY(world.messages.all.isEmpty());
    // The tables and the angle list of the edition's results window.
    QVERIFY(world.app->state.MuTungsten[1] > 0);
    // The value scales with the head of Pb.csv. When the test below rewrites that head as 1, the
    // same entry drops to 5.0 + 0.02.
    QCOMPARE(world.app->state.MuLead[2], 11.35 * (5.0 + 0.02));
    // Loading the tables creates only the chosen edition's results window, where the angle list
    // goes.
    QVERIFY(gui::existingWindow<gui::ResultsWindow>(*world.app, gui::Edition::Japanese));
    QVERIFY(!gui::existingWindow<gui::ResultsWindow>(*world.app, gui::Edition::English));
  }

  void exitKeepsTextsCloseBoxRestoresDefaults() {
    TestWorld world;
    auto& start = gui::getWindow<gui::StartWindow>(*world.app);
    start.ChooseEdition(gui::Edition::Japanese);
    auto& main = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::Japanese);
    testing_gui::textBox(main, "Text1")->setText(QStringLiteral("100"));
    QTest::mouseClick(testing_gui::button(main, "Command4"), Qt::LeftButton);  // Exit
    QVERIFY(start.isVisible());
    QVERIFY(!main.isVisible());
    start.ChooseEdition(gui::Edition::Japanese);
    // The same object comes back, so Exit only hid the window and left its texts as typed.
    QCOMPARE(&gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::Japanese), &main);
    QCOMPARE(testing_gui::textBox(main, "Text1")->text(), QStringLiteral("100"));
    QCOMPARE(world.app->windows.creations(2), 1);  // no second load step

    main.close();  // close box: back to the start window, window destroyed
    QVERIFY(start.isVisible());
    QCOMPARE(gui::existingWindow<gui::MainInputWindow>(*world.app, gui::Edition::Japanese),
             nullptr);
    // Tables read again: a changed table shows up.
    testing_gui::writeText(world.file("Pb.csv"), "1\r\n" + testing_gui::leadTable().mid(7));
    start.ChooseEdition(gui::Edition::Japanese);
    auto& again = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::Japanese);
    // The close box destroyed the window, so choosing the edition again creates it anew and runs
    // the load a second time.
    QCOMPARE(world.app->windows.creations(2), 2);
    expectDefaults(again);
    // The new value proves the tables were read again rather than kept from the first load.
    QCOMPARE(world.app->state.MuLead[2], 5.0 + 0.02);
  }

  void englishAfterJapaneseKeepsTheHiddenWindow() {
    TestWorld world;
    auto& start = gui::getWindow<gui::StartWindow>(*world.app);
    start.ChooseEdition(gui::Edition::Japanese);
    testing_gui::textBox(gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::Japanese),
                         "Text5")
        ->setText(QStringLiteral("15"));
    // Calling ExitButton directly does what the Exit click does in the test above: it hides the
    // window and shows the start window.
    gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::Japanese).ExitButton();
    QTest::mouseClick(testing_gui::button(start, "Command1"), Qt::LeftButton);
    QCOMPARE(world.app->state.Edition, gui::Edition::English);
    // Command1 picks English. The hidden Japanese window stays alive with its edited text.
    QVERIFY(gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English).isVisible());
    QVERIFY(!gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::Japanese).isVisible());
    QCOMPARE(testing_gui::textBox(
                 gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::Japanese), "Text5")
                 ->text(),
             QStringLiteral("15"));
    // The English window filled the English results window's list.
    QCOMPARE(testing_gui::comboBox(
                 gui::getWindow<gui::ResultsWindow>(*world.app, gui::Edition::English), "Combo1")
                 ->count(),
             7);
  }

  // Rectification is one value shared by the whole application, while each edition's window keeps
  // its own checked option. Showing a window copies that window's option into the shared value.
  void rectificationIsSharedButEachWindowKeepsItsOption() {
    TestWorld world;
    auto& start = gui::getWindow<gui::StartWindow>(*world.app);
    start.ChooseEdition(gui::Edition::English);
    auto& english = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
    // Option8 sets the value to 2, Option9 to 3 and Option7 to 1, as the checks after each click
    // show.
    clickOption(testing_gui::optionButton(english, "Option8"));
    QCOMPARE(world.app->state.Rectification, 2);
    english.ExitButton();
    start.ChooseEdition(gui::Edition::Japanese);
    auto& japanese = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::Japanese);
    QCOMPARE(world.app->state.Rectification, 1);  // follows the window shown
    clickOption(testing_gui::optionButton(japanese, "Option9"));
    QCOMPARE(world.app->state.Rectification, 3);
    clickOption(testing_gui::optionButton(japanese, "Option7"));
    QCOMPARE(world.app->state.Rectification, 1);
    // The hidden English window still shows Option8 checked, even though the shared value is now
    // 1.
    QVERIFY(testing_gui::optionButton(english, "Option8")->isChecked());
    // Showing the English window again makes it follow that window's option.
    japanese.ExitButton();
    start.ChooseEdition(gui::Edition::English);
    QCOMPARE(world.app->state.Rectification, 2);
  }

  // getWindow on a window not yet created makes it hidden. Its default Option7 must not overwrite
  // the value 3 set from the visible Japanese window.
  void hiddenCreationLeavesRectificationAlone() {
    TestWorld world;
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::Japanese);
    auto& japanese = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::Japanese);
    clickOption(testing_gui::optionButton(japanese, "Option9"));
    // Another window's action creates the English window hidden.
    auto& english = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
    QVERIFY(!english.isVisible());
    QVERIFY(testing_gui::optionButton(english, "Option7")->isChecked());
    QCOMPARE(world.app->state.Rectification, 3);
  }

  void loadTablesTwiceDoesNotDoubleTheLists() {
    TestWorld world;
    // The edition is set directly because LoadTables is called without the start window, and it
    // fills the results window of the current edition.
    world.app->state.Edition = gui::Edition::Japanese;
    gui::LoadTables(*world.app);
    // A second load must not append the same entries again: each list still holds its entries
    // once.
    gui::LoadTables(*world.app);
    auto* angles = testing_gui::comboBox(
        gui::getWindow<gui::ResultsWindow>(*world.app, gui::Edition::Japanese), "Combo1");
    QCOMPARE(angles->count(), 7);
    // Seven angles from 45 to 135, with 90 chosen after loading.
    QCOMPARE(angles->itemText(0), QStringLiteral("45"));
    QCOMPARE(angles->itemText(6), QStringLiteral("135"));
    QCOMPARE(angles->currentText(), QStringLiteral("90"));
    auto* glasses = testing_gui::comboBox(gui::getWindow<gui::EyeLensWindow>(*world.app), "Combo2");
    QCOMPARE(glasses->count(), 5);
    QCOMPARE(glasses->itemText(3), QStringLiteral("0.87"));
    // The fifth entry of the glasses list is an empty text, and the current text is 0.
    QCOMPARE(glasses->itemText(4), QString());
    QCOMPARE(glasses->currentText(), QStringLiteral("0"));
  }

  void missingTableIsReportedAndTheProgramGoesOn() {
    TestWorld world;
    // Removing Copper.dat makes the load fail on that one table. It is reported by name in a
    // single exclamation, and the main window still appears.
    QFile::remove(world.file("Copper.dat"));
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::English);
    auto& main = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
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

  // The edition goes in as an int: 1 for Japanese and 2 for English, cast to gui::Edition in the
  // test. The expected message is matched exactly, including its leading and trailing spaces.
  void missingLeadTableSparesTheSpectrumAndIsReportedAtTheShield_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("message");
    QTest::newRow("Japanese") << 1 << QStringLiteral(" データファイル Pb.csv を読み込めません ");
    QTest::newRow("English") << 2 << QStringLiteral(" The data table Pb.csv cannot be read ");
  }
  void missingLeadTableSparesTheSpectrumAndIsReportedAtTheShield() {
    QFETCH(int, edition);
    QFETCH(QString, message);
    TestWorld world;
    QFile::remove(world.file("Pb.csv"));
    world.installAlucalc("1\n2\n3\n4\n5\n");
    // Here gridfine copies B2F.dat to F2B.dat when run.
    testing_gui::installProgram(world, "gridfine", "cp B2F.dat F2B.dat\n");
    const auto e = static_cast<gui::Edition>(edition);
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(e);
    auto& main = gui::getWindow<gui::MainInputWindow>(*world.app, e);
    // The spectrum needs no lead.
    main.SpectrumButton();
    // The spectrum runs without Pb.csv and raises no message, so the lead table is not needed on
    // that path.
    QVERIFY(world.messages.all.isEmpty());
    QVERIFY(QFile::exists(world.file("B_SPCTL.dat")));

    // The lead shield does: reported there, in the edition's language.
    testing_gui::writeResult(world.file("a.data"), testing_gui::sampleResult());
    main.OpenResultsWindow();
    auto& results = gui::getWindow<gui::ResultsWindow>(*world.app, e);
    {
      auto* list = testing_gui::fileList(results, "File1");
      const QSignalBlocker quiet(list);
      list->setCurrentItem(list->findItems(QStringLiteral("a.data"), Qt::MatchExactly).value(0));
    }
    results.PreviewResult();
    results.LoadResult();
    QVERIFY(world.messages.all.isEmpty());
    // Text5 is set to 0.5 before the shielded kerma is computed.
    testing_gui::textBox(results, "Text5")->setText(QStringLiteral("0.5"));
    results.ComputeShieldedKerma();
    // Exactly one exclamation appears, and it carries the text of the window's edition.
    QCOMPARE(world.messages.exclamations, QStringList{message});
    // Box 5 stays empty when the lead table cannot be read.
    QVERIFY(results.shieldedBox(5)->text().isEmpty());
    // Once the table is back, the shield reads it.
    world.writeTables();
    // The second computation reads the restored table itself. It adds no message, fills box 5 and
    // sets MuLead back to the full table's value.
    results.ComputeShieldedKerma();
    QCOMPARE(world.messages.exclamations.size(), 1);
    QVERIFY(!results.shieldedBox(5)->text().isEmpty());
    QCOMPARE(world.app->state.MuLead[2], 11.35 * (5.0 + 0.02));
  }

  void exitRemovesTheWorkFiles() {
    // Two passes end the program, first with the Exit button Command3 and then with the close box.
    // Each pass must delete the same work files and call the end hook once.
    for (bool closeBox : {false, true}) {
      TestWorld world;
      const char* all[] = {"B2F.txt",    "B2F.dat",     "F2B.dat",
                           "HVL_S2.dat", "B_SPCTL.dat", "run1.data"};
      for (const char* name : all) testing_gui::writeText(world.file(name), "x\r\n");
      auto& start = gui::getWindow<gui::StartWindow>(*world.app);
      start.show();
      if (closeBox)
        start.close();
      else
        QTest::mouseClick(testing_gui::button(start, "Command3"), Qt::LeftButton);
      // The first five names are the work files. run1.data, the sixth, is a result file and must
      // survive.
      for (int k = 0; k < 5; ++k) QVERIFY2(!QFile::exists(world.file(all[k])), all[k]);
      QVERIFY(QFile::exists(world.file("run1.data")));  // result files stay
      QCOMPARE(world.endCalls, 1);
      QVERIFY(world.messages.all.isEmpty());
    }
    // An alucalc and a gridfine still running are ended first: neither
    // writes its file again after the exit.
    TestWorld late;
    // Each program waits 0.5 s and then writes a work file, so either one still running after the
    // removal would bring its file back.
    testing_gui::installProgram(late, "alucalc", "sleep 0.5\necho 1 > HVL_S2.dat\n");
    testing_gui::installProgram(late, "gridfine", "sleep 0.5\necho 1 > F2B.dat\n");
    QVERIFY(late.app->programs.start(gui::Helper::Alucalc));
    QVERIFY(late.app->programs.start(gui::Helper::Gridfine));
    gui::getWindow<gui::StartWindow>(*late.app).RemoveWorkFiles();
    // The wait of 1000 ms outlasts the 0.5 s sleep, so a program that was not ended would have
    // written its file by now.
    QTest::qWait(1000);
    QVERIFY(!QFile::exists(late.file("HVL_S2.dat")));
    QVERIFY(!QFile::exists(late.file("F2B.dat")));
    // None of them present: no message, the program ends all the same.
    TestWorld empty;
    // With no work file present, removal shows no message and the end hook still runs once.
    gui::getWindow<gui::StartWindow>(*empty.app).RemoveWorkFiles();
    QCOMPARE(empty.endCalls, 1);
    QVERIFY(empty.messages.all.isEmpty());
  }

  // Exit while the spectrum window's OK waits for a hung alucalc and the
  // map button for a hung gridfine: both steps are dropped, not run, so
  // no message comes up while the program closes.
  void leavingWhileStepsWaitIsQuiet_data() {
    QTest::addColumn<int>("edition");
    QTest::newRow("Japanese") << 1;
    QTest::newRow("English") << 2;
  }
  void leavingWhileStepsWaitIsQuiet() {
    QFETCH(int, edition);
    TestWorld world;
    // exec makes the sleep replace the shell, so ending the started process ends the sleep itself.
    // Either program hangs for 60 s unless ended.
    testing_gui::installProgram(world, "alucalc", "exec sleep 60\n");
    testing_gui::installProgram(world, "gridfine", "exec sleep 60\n");
    auto& start = gui::getWindow<gui::StartWindow>(*world.app);
    start.ChooseEdition(static_cast<gui::Edition>(edition));
    // The beam quality step now waits on alucalc and the kerma map on the started gridfine.
    // waiting() confirms that at least one step is pending.
    QVERIFY(testing_gui::computeSpectrum(world));
    gui::getWindow<gui::SpectrumWindow>(*world.app).ShowBeamQuality();
    QVERIFY(world.app->programs.start(gui::Helper::Gridfine));
    gui::getWindow<gui::KermaMapWindow>(*world.app).ShowKermaMap();
    QVERIFY(world.app->programs.waiting());

    start.show();
    QTest::mouseClick(testing_gui::button(start, "Command3"), Qt::LeftButton);
    QCOMPARE(world.endCalls, 1);
    // The 200 ms wait lets any queued reaction of a dropped step run. The joined messages are
    // printed if one slipped through.
    QTest::qWait(200);
    QVERIFY2(world.messages.all.isEmpty(), qPrintable(world.messages.all.join('|')));
    QVERIFY(!world.app->programs.waiting());
    QVERIFY(!world.app->programs.running(gui::Helper::Alucalc));
    QVERIFY(!world.app->programs.running(gui::Helper::Gridfine));
    // No override cursor may remain once the pending steps are dropped.
    QVERIFY(!QGuiApplication::overrideCursor());
  }

  void geometryWindowReopensUpright() {
    TestWorld world;
    // The first showing presents Picture1, the upright picture, and hides Picture2.
    gui::ShowGeometryPicture(*world.app);
    auto& geometry = gui::getWindow<gui::GeometryWindow>(*world.app);
    QVERIFY(geometry.isVisible());
    // isVisibleTo checks against the window itself, so the result does not depend on the window
    // being on screen.
    QVERIFY(testing_gui::pictureBox(geometry, "Picture1")->isVisibleTo(&geometry));
    QVERIFY(!testing_gui::pictureBox(geometry, "Picture2")->isVisibleTo(&geometry));
    QTest::mouseClick(testing_gui::button(geometry, "Command2"), Qt::LeftButton);
    QVERIFY(geometry.isFlipped());
    QVERIFY(testing_gui::pictureBox(geometry, "Picture2")->isVisibleTo(&geometry));
    QVERIFY(!testing_gui::pictureBox(geometry, "Picture1")->isVisibleTo(&geometry));
    // Showing the picture again resets a flipped window to upright.
    gui::ShowGeometryPicture(*world.app);
    QVERIFY(!geometry.isFlipped());
    QVERIFY(testing_gui::pictureBox(geometry, "Picture1")->isVisibleTo(&geometry));
    // Two flips cancel out, back to Picture1.
    geometry.FlipGeometryPicture();
    geometry.FlipGeometryPicture();
    QVERIFY(!geometry.isFlipped());
    QVERIFY(testing_gui::pictureBox(geometry, "Picture1")->isVisibleTo(&geometry));
    // Command1 only hides the geometry window: the same object is still registered afterwards.
    QTest::mouseClick(testing_gui::button(geometry, "Command1"), Qt::LeftButton);
    QVERIFY(!geometry.isVisible());
    QCOMPARE(gui::existingWindow<gui::GeometryWindow>(*world.app), &geometry);
  }

  void phantomButtonShowsThePhantomWindow() {
    TestWorld world;
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::English);
    // On the English main window, Command6 opens the phantom window with the title Phantom, and
    // Command1 on that window hides it.
    QTest::mouseClick(
        testing_gui::button(gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English),
                            "Command6"),
        Qt::LeftButton);
    auto& phantom = gui::getWindow<gui::PhantomWindow>(*world.app);
    QVERIFY(phantom.isVisible());
    QCOMPARE(phantom.windowTitle(), QStringLiteral("Phantom"));
    QTest::mouseClick(testing_gui::button(phantom, "Command1"), Qt::LeftButton);
    QVERIFY(!phantom.isVisible());
  }
};

// QTEST_MAIN creates the application and runs the private slots in the order they are declared.
// The moc include below supplies the Q_OBJECT code this needs.
QTEST_MAIN(StartAndMainWindowsTest)
#include "start_and_main_windows_test.moc"
