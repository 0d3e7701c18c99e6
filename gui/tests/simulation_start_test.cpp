// The simulation start dialog of both editions: the field limit, the
// defaults, "B2F.txt" line by line, the refused result names, and what
// happens when the conditions cannot be written or photrak cannot start.
#include <QTest>
#include <QTimer>

#include "platform/desktop.h"
#include "result_fixture.h"
#include "windows/main_input_window.h"
#include "windows/simulation_start_window.h"
#include "windows/start_window.h"

using testing_gui::TestWorld;

namespace {

// A world in one edition, its main window shown, a spectrum computed,
// and a stand-in photrak that leaves a mark per start.
struct DialogWorld : TestWorld {
  explicit DialogWorld(int edition, bool withPhotrak = true) {
    if (withPhotrak) testing_gui::installProgram(*this, "photrak", "echo run >> photrak-runs\n");
    testing_gui::writeSpectrum(*this);
    gui::getWindow<gui::StartWindow>(*app).ChooseEdition(static_cast<gui::Edition>(edition));
  }
  gui::MainInputWindow& main() {
    return gui::getWindow<gui::MainInputWindow>(*app, app->state.Edition);
  }
  gui::SimulationStartWindow* dialog() {
    return gui::existingWindow<gui::SimulationStartWindow>(*app, app->state.Edition);
  }
  QList<QByteArray> conditions() { return testing_gui::readLines(file("B2F.txt")); }
  int photrakRuns() { return int(testing_gui::readLines(file("photrak-runs")).size()); }
};

// A refused start: the message alone, the dialog still open, nothing
// written or started.
void verifyRefusedStart(DialogWorld& w, const QString& message) {
  QCOMPARE(w.messages.exclamations, QStringList{message});
  QVERIFY(w.messages.plains.isEmpty());
  QVERIFY(w.dialog()->isVisible());
  QVERIFY(!QFile::exists(w.file("B2F.txt")));
  QTest::qWait(100);
  QCOMPARE(w.photrakRuns(), 0);
}

const QString kJapaneseField = QStringLiteral(" 照射野は最大 : 30×30cm ");
const QString kEnglishField = QStringLiteral(" Maximum irradiation field size: 30×30cm ");

}  // namespace

class SimulationStartTest : public QObject {
  Q_OBJECT
 private slots:
  void defaultsGiveTheConditionsFile_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("afterStart");
    QTest::newRow("Japanese") << 1
                              << QStringLiteral(
                                     " cpuスレッド数以内であれば、同時に異なる条件下でシミュレーシ"
                                     "ョンを行なうことができます ");
    QTest::newRow("English") << 2
                             << QStringLiteral(
                                    " Simulation can be performed under different conditions at "
                                    "the same time as long as it "
                                    "is within the number of cpu threads. ");
  }
  void defaultsGiveTheConditionsFile() {
    QFETCH(int, edition);
    QFETCH(QString, afterStart);
    DialogWorld w(edition);
    QTest::mouseClick(testing_gui::button(w.main(), "Command3"), Qt::LeftButton);
    gui::SimulationStartWindow* d = w.dialog();
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Monte Carlo simulation"));
    QCOMPARE(testing_gui::textBox(*d, "Text1")->text(), QStringLiteral("1000000000"));
    QCOMPARE(testing_gui::textBox(*d, "Text2")->text(), platform::dateText());
    QTest::mouseClick(testing_gui::button(*d, "Command1"), Qt::LeftButton);
    const QByteArray date = platform::dateText().toLatin1();
    QCOMPARE(w.conditions(),
             (QList<QByteArray>{"20.0", "60.0", "20.0", "20.0", "1.000E+09", date + ".data"}));
    QVERIFY(testing_gui::readText(w.file("B2F.txt")).endsWith(".data\r\n"));
    QCOMPARE(w.messages.plains, QStringList{afterStart});
    QVERIFY(w.messages.exclamations.isEmpty());
    QVERIFY(!d->isVisible());
    QTRY_COMPARE(w.photrakRuns(), 1);
    // As photrak reads them.
    const formats::SimulationConditionsRecord read =
        formats::read_simulation_conditions(QFile::encodeName(w.file("B2F.txt")).toStdString());
    QCOMPARE(read.history_count, 1e9f);
    QCOMPARE(read.phantom_thickness, 20.0f);
  }

  void linesFollowTheBoxes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("distance 5") << "Text7"
                                << "5" << 2 << QByteArray("05.0");
    QTest::newRow("distance 150") << "Text7"
                                  << "150" << 2 << QByteArray("150.0");
    QTest::newRow("long axis 7.5abc") << "Text13"
                                      << "7.5abc" << 3 << QByteArray("7.5");
    QTest::newRow("short axis 12.25") << "Text14"
                                      << "12.25" << 4 << QByteArray("12.3");
    QTest::newRow("histories 1234567") << "Text1"
                                       << "1234567" << 5 << QByteArray("1.235E+06");
    QTest::newRow("histories in full-width digits")
        << "Text1"
        << "１２３４５６７" << 5 << QByteArray("1.235E+06");
    QTest::newRow("name with a blank") << "Text2"
                                       << "run 1" << 6 << QByteArray("run 1.data");
    QTest::newRow("empty name") << "Text2"
                                << "" << 6 << QByteArray(".data");
    QTest::newRow("Japanese name") << "Text2"
                                   << "散乱線" << 6 << QByteArray("散乱線.data");
  }
  void linesFollowTheBoxes() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QByteArray, expected);
    DialogWorld w(2);
    w.main().OpenSimulationStart();
    gui::SimulationStartWindow* d = w.dialog();
    QVERIFY(d);
    // Dialog boxes are Text1 and Text2; the others belong to the main window.
    QWidget* owner = (box == "Text1" || box == "Text2") ? static_cast<QWidget*>(d) : &w.main();
    owner->findChild<QLineEdit*>(box)->setText(text);
    d->StartSimulation();
    QCOMPARE(w.conditions().value(line - 1), expected);
    QVERIFY(w.messages.exclamations.isEmpty());
  }

  void fieldLimitIsThirtyCentimetres_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("longAxis");
    QTest::addColumn<QString>("shortAxis");
    QTest::addColumn<QString>("message");  // empty: the dialog opens
    QTest::newRow("30 x 30") << 2 << "30"
                             << "30" << QString();
    QTest::newRow("30.5 x 20") << 2 << "30.5"
                               << "20" << kEnglishField;
    QTest::newRow("20 x 31cm") << 2 << "20"
                               << "31cm" << kEnglishField;
    QTest::newRow("Japanese 31cm") << 1 << "20"
                                   << "31cm" << kJapaneseField;
    // No lower limit here, but a field photrak refuses is refused too.
    QTest::newRow("negative")
        << 1 << "-5"
        << "10"
        << " 照射野の長軸（0.1 cm 単位に丸めた値）は 0 cm より大きく 30 cm 以下にしてください ";
  }
  void fieldLimitIsThirtyCentimetres() {
    QFETCH(int, edition);
    QFETCH(QString, longAxis);
    QFETCH(QString, shortAxis);
    QFETCH(QString, message);
    DialogWorld w(edition);
    testing_gui::textBox(w.main(), "Text13")->setText(longAxis);
    testing_gui::textBox(w.main(), "Text14")->setText(shortAxis);
    w.main().OpenSimulationStart();
    if (message.isEmpty()) {
      QVERIFY(w.messages.all.isEmpty());
      QVERIFY(w.dialog() && w.dialog()->isVisible());
    } else {
      QCOMPARE(w.messages.exclamations, QStringList{message});
      QVERIFY(!w.dialog());  // neither opened nor made
    }
  }

  // A condition photrak's result file could not hold ("*****" in its
  // field), or a focus on or inside the phantom, is refused by the Monte
  // Carlo button and again by the start, which reads the boxes anew:
  // nothing is written or started. Each message gives the range that holds
  // there, whatever the value's fault: the field limit of the button, and
  // for the spectrum's tube what the spectrum button lets through.
  void conditionsTheResultCannotHoldAreRefused_data() {
    QTest::addColumn<int>("edition");
    // A box of the main window, or a line of the spectrum file (302 to 306).
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("atButton");
    QTest::addColumn<QString>("atStart");
    const QString enDistance = QStringLiteral(
        " The focus-to-surface distance, rounded to 0.1 cm, must be more than 0 cm (the focus "
        "outside the phantom) and at most 999.9 cm ");
    const QString jpDistance = QStringLiteral(
        " FSD（0.1 cm 単位に丸めた値）は 0 cm より大きく（焦点がファントムの外）、"
        "999.9 cm 以下にしてください ");
    const QString enShort = QStringLiteral(
        " The short axis of the field, rounded to 0.1 cm, must be more than 0 cm and at most %1 "
        "cm ");
    const QString jpLong = QStringLiteral(
        " 照射野の長軸（0.1 cm 単位に丸めた値）は 0 cm より大きく %1 cm 以下にしてください ");
    const QString enLong = QStringLiteral(
        " The long axis of the field, rounded to 0.1 cm, must be more than 0 cm and at most %1 "
        "cm ");
    const QString enAl = QStringLiteral(
        " The Al filter of the X-ray spectrum must be from 0 to 999.999 mm: compute the X-ray "
        "spectrum (3) again with a value in this range ");
    const QString jpAl = QStringLiteral(
        " Ｘ線スペクトルのアルミ付加フィルタは 0～999.999 mm にしてください。この範囲の値で (3) "
        "のＸ線スペクトル計算をやり直してください ");
    const QString enCu = QStringLiteral(
        " The Cu filter of the X-ray spectrum must be from 0 to 999.999 mm: compute the X-ray "
        "spectrum (3) again with a value in this range ");
    const QString jpAngle = QStringLiteral(
        " Ｘ線スペクトルのターゲット角度は 0 度より大きく 90 度より小さくしてください。この範囲"
        "の値で (3) のＸ線スペクトル計算をやり直してください ");
    const QString enAngle = QStringLiteral(
        " The target angle of the X-ray spectrum must be more than 0 and less than 90 degrees: "
        "compute the X-ray spectrum (3) again with a value in this range ");
    auto row = [](const char* name, int edition, const char* place, const char* text,
                  const QString& atButton, const QString& atStart) {
      QTest::newRow(name) << edition << QString::fromLatin1(place) << QString::fromLatin1(text)
                          << atButton << atStart;
    };
    // The distance: above 0, at most 999.9 cm, as "B2F.txt" holds it.
    row("distance 1000", 2, "Text7", "1000", enDistance, enDistance);
    row("distance written as 1000.0", 2, "Text7", "999.95", enDistance, enDistance);
    row("distance written as 1000.0, Japanese", 1, "Text7", "999.95", jpDistance, jpDistance);
    row("distance -100", 2, "Text7", "-100", enDistance, enDistance);
    row("distance written as .0", 2, "Text7", "0.04", enDistance, enDistance);
    row("distance 0, Japanese", 1, "Text7", "0", jpDistance, jpDistance);
    // A field axis: above 0, at most 30 cm at the button; the start does
    // not test the 30 cm again, so there the result file's 999.9 cm holds.
    row("no short axis", 2, "Text14", "abc", enShort.arg(30), enShort.arg(999.9));
    row("negative long axis, Japanese", 1, "Text13", "-5", jpLong.arg(30), jpLong.arg(999.9));
    row("long axis 1000", 2, "Text13", "1000", kEnglishField, enLong.arg(999.9));
    // The spectrum's tube. A filter: 0 to 999.999 mm, since the spectrum
    // button refuses a negative one.
    row("Al filter 1000 mm", 2, "305", "1000", enAl, enAl);
    row("Al filter 1000 mm, Japanese", 1, "305", "1000", jpAl, jpAl);
    row("Cu filter 1000 mm", 2, "306", "1000", enCu, enCu);
    row("Cu filter -200 mm", 2, "306", "-200", enCu, enCu);
    // Less than 1 mm of inherent filtration is taken as 1 mm.
    const QString enInherent = QStringLiteral(
        " The inherent filtration of the X-ray spectrum must be from 1 to 999.999 mm: compute the "
        "X-ray spectrum (3) again with a value in this range ");
    row("inherent filtration 1000 mm", 2, "304", "1000", enInherent, enInherent);
    // The spectrum button puts any tube voltage between 30 and 150 kV and
    // refuses a target angle outside 0 to 90 degrees: only a spectrum file
    // it did not write holds these.
    const QString jpVoltage = QStringLiteral(
        " Ｘ線スペクトルのＸ線管電圧は 30～150 kV にしてください。この範囲の値で (3) のＸ線スペ"
        "クトル計算をやり直してください ");
    row("tube voltage 1000 kV, Japanese", 1, "302", "1000", jpVoltage, jpVoltage);
    row("target angle -100, Japanese", 1, "303", "-100", jpAngle, jpAngle);
    row("target angle 1000", 2, "303", "1000", enAngle, enAngle);
  }
  void conditionsTheResultCannotHoldAreRefused() {
    QFETCH(int, edition);
    QFETCH(QString, place);
    QFETCH(QString, text);
    QFETCH(QString, atButton);
    QFETCH(QString, atStart);
    DialogWorld w(edition);
    // The row's value in its box, or in the spectrum file on its line.
    const bool inBox = place.startsWith(QLatin1String("Text"));
    QLineEdit* edited = inBox ? testing_gui::textBox(w.main(), qPrintable(place)) : nullptr;
    const QString typical = place == "Text7" ? QStringLiteral("60") : QStringLiteral("20");
    auto setValue = [&](bool faulty) {
      if (edited) {
        edited->setText(faulty ? text : typical);
        return;
      }
      std::array<double, 5> tube = {80, 12, 2.5, 1.5, 0};
      if (faulty) tube[place.toInt() - 302] = text.toDouble();
      testing_gui::writeSpectrum(w, {tube[0], tube[1], tube[2], tube[3], tube[4]});
    };
    setValue(true);
    w.main().OpenSimulationStart();
    QCOMPARE(w.messages.exclamations, QStringList{atButton});
    QVERIFY(!w.dialog());

    // Changed after the dialog opened.
    w.messages.clear();
    setValue(false);
    w.main().OpenSimulationStart();
    QVERIFY(w.dialog() && w.dialog()->isVisible());
    setValue(true);
    w.dialog()->StartSimulation();
    verifyRefusedStart(w, atStart);
  }

  // No simulation can begin without a spectrum photrak can read: the
  // Monte Carlo button refuses before the dialog opens, and the start,
  // which reads the file again, before anything is written or started.
  // Each says what to do; a file that is there names itself and why it
  // cannot be read.
  void noSpectrumPhotrakCanReadIsRefused_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("spectrum");  // what is in the spectrum file's place
    QTest::addColumn<QString>("message");
    const QString jpNone = QStringLiteral(
        " Ｘ線スペクトルがまだ計算されていません。先に (3) のＸ線スペクトル計算をしてください ");
    const QString enNone = QStringLiteral(
        " No X-ray spectrum has been computed yet: compute the X-ray spectrum (3) first ");
    QTest::newRow("none, Japanese") << 1 << "none" << jpNone;
    QTest::newRow("none, English") << 2 << "none" << enNone;
    // The 300 bins alucalc reads, but not the tube photrak reads after them.
    QTest::newRow("cut short, Japanese")
        << 1 << "cut"
        << QStringLiteral(
               " B_SPCTL.dat は使えません（304 行目: the file ends too early）。"
               "(3) のＸ線スペクトル計算をやり直してください ");
    QTest::newRow("cut short, English")
        << 2 << "cut"
        << QStringLiteral(
               " B_SPCTL.dat cannot be used (line 304: the file ends too early): "
               "compute the X-ray spectrum (3) again ");
    // Read whole, but with a weight photrak refuses.
    QTest::newRow("a negative weight, Japanese")
        << 1 << "negative"
        << QStringLiteral(
               " B_SPCTL.dat は使えません（100 行目: a spectrum weight must not be negative）。"
               "(3) のＸ線スペクトル計算をやり直してください ");
    QTest::newRow("no weight, English")
        << 2 << "empty"
        << QStringLiteral(
               " B_SPCTL.dat cannot be used (the spectrum has no weight in any bin): compute the "
               "X-ray spectrum (3) again ");
    QTest::newRow("a folder, English")
        << 2 << "folder"
        << QStringLiteral(
               " B_SPCTL.dat cannot be used (this is a folder, not a file): compute "
               "the X-ray spectrum (3) again ");
  }
  void noSpectrumPhotrakCanReadIsRefused() {
    QFETCH(int, edition);
    QFETCH(QString, spectrum);
    QFETCH(QString, message);
    DialogWorld w(edition);
    const QString file = w.file(formats::kSpectrumFileName);
    const QByteArray good = testing_gui::readText(file);
    // Lines of CR LF each: the first 303 are kept.
    const QList<QByteArray> lines = good.split('\n');
    auto spoil = [&] {
      QFile::remove(file);
      if (spectrum == "cut") testing_gui::writeText(file, lines.mid(0, 303).join('\n') + '\n');
      if (spectrum == "negative" || spectrum == "empty") {
        QList<QByteArray> spoilt = lines;
        for (int bin = 1; bin <= 300; ++bin)
          if (spectrum == "empty" || bin == 100)
            spoilt[bin - 1] = QByteArray::number(0.5 * bin, 'f', 1).rightJustified(6, '0') +
                              (spectrum == "empty" ? ",0.00000\r" : ",-0.50000\r");
        testing_gui::writeText(file, spoilt.join('\n'));
      }
      if (spectrum == "folder")
        QVERIFY(QDir(w.work.path()).mkdir(QString::fromLatin1(formats::kSpectrumFileName)));
    };
    spoil();
    QTest::mouseClick(testing_gui::button(w.main(), "Command3"), Qt::LeftButton);
    QCOMPARE(w.messages.exclamations, QStringList{message});
    QVERIFY(!w.dialog());  // neither opened nor made

    // Spoilt after the dialog opened.
    w.messages.clear();
    QDir(w.work.path()).rmdir(QString::fromLatin1(formats::kSpectrumFileName));
    testing_gui::writeText(file, good);
    w.main().OpenSimulationStart();
    QVERIFY(w.dialog() && w.dialog()->isVisible());
    spoil();
    QTest::mouseClick(testing_gui::button(*w.dialog(), "Command1"), Qt::LeftButton);
    verifyRefusedStart(w, message);
  }

  // The history count is checked against the spectrum in the file: one
  // computed while the start yields stops the start, which says so.
  void aSpectrumComputedWhileStartingStopsTheStart_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("message");
    QTest::newRow("Japanese")
        << 1
        << " 開始の途中でＸ線スペクトルが計算し直されたため、シミュレーシ"
           "ョンは開始していません。もう一度押すと新しいスペクトルで開始します ";
    QTest::newRow("English") << 2
                             << " The X-ray spectrum was computed again while the simulation was "
                                "starting: nothing was started. Press the button again to start "
                                "with the new spectrum ";
  }
  void aSpectrumComputedWhileStartingStopsTheStart() {
    QFETCH(int, edition);
    QFETCH(QString, message);
    DialogWorld w(edition);
    w.installAlucalc("");
    w.main().OpenSimulationStart();
    bool computed = false;
    QTimer::singleShot(0, w.dialog(), [&] { computed = testing_gui::computeSpectrum(w); });
    w.dialog()->StartSimulation();
    QVERIFY(computed);
    QCOMPARE(w.messages.exclamations, QStringList{message});
    QTest::qWait(100);
    QCOMPARE(w.photrakRuns(), 0);
  }

  void boxesAreReadAtTheStart() {
    // The limit is tested at opening only; the start reads the boxes again.
    DialogWorld w(2);
    w.main().OpenSimulationStart();
    testing_gui::textBox(w.main(), "Text13")->setText(QStringLiteral("40"));
    testing_gui::textBox(*w.dialog(), "Text1")->setText(QStringLiteral("777"));
    w.dialog()->StartSimulation();
    QCOMPARE(w.conditions().value(2), QByteArray("40.0"));
    // Opening again resets both dialog boxes.
    testing_gui::textBox(w.main(), "Text13")->setText(QStringLiteral("20"));
    testing_gui::textBox(*w.dialog(), "Text2")->setText(QStringLiteral("mine"));
    w.main().OpenSimulationStart();
    QCOMPARE(testing_gui::textBox(*w.dialog(), "Text1")->text(), QStringLiteral("1000000000"));
    QCOMPARE(testing_gui::textBox(*w.dialog(), "Text2")->text(), platform::dateText());
  }

  void cancelChangesNothing() {
    DialogWorld w(1);
    testing_gui::writeText(w.file("B2F.txt"), "earlier\r\n");
    w.main().OpenSimulationStart();
    QTest::mouseClick(testing_gui::button(*w.dialog(), "Command2"), Qt::LeftButton);
    QVERIFY(!w.dialog()->isVisible());
    QCOMPARE(testing_gui::readText(w.file("B2F.txt")), QByteArray("earlier\r\n"));
    QTest::qWait(100);
    QCOMPARE(w.photrakRuns(), 0);
    QVERIFY(w.messages.all.isEmpty());
  }

  void closedMainWindowComesBackWithDefaults() {
    DialogWorld w(2);
    testing_gui::textBox(w.main(), "Text7")->setText(QStringLiteral("80"));
    w.main().OpenSimulationStart();
    w.main().close();  // the close box
    QVERIFY(!gui::existingWindow<gui::MainInputWindow>(*w.app, gui::Edition::English));
    w.dialog()->StartSimulation();
    const QList<QByteArray> lines = w.conditions();
    QCOMPARE(lines.mid(1, 3), (QList<QByteArray>{"60.0", "20.0", "20.0"}));
    QVERIFY(!gui::getWindow<gui::MainInputWindow>(*w.app, gui::Edition::English).isVisible());
  }

  void unsafeOrCutNamesAreRefused_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString jpPlain = QStringLiteral(" ファイル名に / や \\ は使えません（. と .. も不可） ");
    const QString enPlain = QStringLiteral(" A file name cannot hold / or \\, nor be . or .. ");
    const QString enLong =
        QStringLiteral(" The file name is too long (at most 30 bytes with .data) ");
    const QString jpLong =
        QStringLiteral(" ファイル名が長すぎます（.data を含めて 30 バイトまで） ");
    QTest::newRow("folder") << 2 << "../x" << enPlain;
    QTest::newRow("backslash") << 2 << "a\\b" << enPlain;
    QTest::newRow("dot") << 2 << "." << enPlain;
    QTest::newRow("dot dot") << 1 << ".." << jpPlain;
    QTest::newRow("26 bytes") << 2 << "abcdefghijklmnopqrstuvwxyz" << enLong;
    QTest::newRow("nine Japanese characters") << 1 << "散乱線結果テスト１" << jpLong;
    QTest::newRow("tab, Japanese")
        << 1 << "run\t1" << QStringLiteral(" ファイル名にタブなどの制御文字は使えません ");
    QTest::newRow("tab, English")
        << 2 << "run\t1"
        << QStringLiteral(" A file name cannot hold a control character such as a tab ");
  }
  void unsafeOrCutNamesAreRefused() {
    QFETCH(int, edition);
    QFETCH(QString, name);
    QFETCH(QString, message);
    DialogWorld w(edition);
    w.main().OpenSimulationStart();
    testing_gui::textBox(*w.dialog(), "Text2")->setText(name);
    w.dialog()->StartSimulation();
    verifyRefusedStart(w, message);
  }

  // A count photrak would refuse is refused here, in the edition's
  // language; nothing is written or started and the dialog stays open.
  void historyCountPhotrakWouldRefuseIsRefused_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("histories");
    // 0 the world's, 1 all in one bin, 2 the button's at 80 kV
    QTest::addColumn<int>("spectrum");
    QTest::addColumn<QString>("message");
    const QString enNumber =
        QStringLiteral(" The number of histories must be a number alone, such as 1000000000 ");
    const QString jpNumber =
        QStringLiteral(" 入射光子数は数字だけで入力してください（例 1000000000） ");
    const QString enBelow = QStringLiteral(" The number of histories must be 1 or more ");
    const QString jpBelow = QStringLiteral(" 入射光子数は 1 以上にしてください ");
    const QString enMany =
        QStringLiteral(" Too many histories: an energy bin would get 2^31 or more photons ");
    const QString jpMany = QStringLiteral(
        " 入射光子数が多すぎます（1 つのエネルギー区分の光子数が 2^31 以上になります） ");
    QTest::newRow("abc") << 2 << "abc" << 0 << enNumber;
    QTest::newRow("empty") << 2 << "" << 0 << enNumber;
    QTest::newRow("1,000") << 2 << "1,000" << 0 << enNumber;
    QTest::newRow("1,000 Japanese") << 1 << "1,000" << 0 << jpNumber;
    QTest::newRow("full-width comma") << 1 << "１，０００" << 0 << jpNumber;
    QTest::newRow("0") << 2 << "0" << 0 << enBelow;
    QTest::newRow("-5") << 2 << "-5" << 0 << enBelow;
    QTest::newRow("-5 Japanese") << 1 << "-5" << 0 << jpBelow;
    QTest::newRow("1e30") << 2 << "1e30" << 0 << enMany;
    QTest::newRow("1e30 Japanese") << 1 << "1e30" << 0 << jpMany;
    // All photons in one bin: 2.148E+09 of them would overflow it.
    QTest::newRow("one bin of 2.148E+09") << 2 << "2148000000" << 1 << enMany;
    QTest::newRow("too few for any bin")
        << 1 << "1.5" << 2
        << QStringLiteral(
               " 入射光子数が少なすぎます（どのエネルギー区分にも光子が割り当てられません） ");
  }
  void historyCountPhotrakWouldRefuseIsRefused() {
    QFETCH(int, edition);
    QFETCH(QString, histories);
    QFETCH(int, spectrum);
    QFETCH(QString, message);
    DialogWorld w(edition);
    if (spectrum == 1) {
      gui::BinArray oneBin{};
      oneBin[100] = 1;
      formats::write_spectrum_file(formats::kSpectrumFileName, oneBin, 1, {});
    } else if (spectrum == 2) {
      // No bin holds two thirds of it: 1.5 histories give none a photon.
      w.installAlucalc("1\n2\n3\n4\n5\n");
      w.main().SpectrumButton();
    }
    w.main().OpenSimulationStart();
    testing_gui::textBox(*w.dialog(), "Text1")->setText(histories);
    QTest::mouseClick(testing_gui::button(*w.dialog(), "Command1"), Qt::LeftButton);
    verifyRefusedStart(w, message);
  }

  void historyCountInFullWidthDigitsIsRead() {
    DialogWorld w(1);
    w.main().OpenSimulationStart();
    testing_gui::textBox(*w.dialog(), "Text1")->setText(QStringLiteral("１０００００００００"));
    w.dialog()->StartSimulation();
    QVERIFY(w.messages.exclamations.isEmpty());
    QCOMPARE(w.conditions().value(4), QByteArray("1.000E+09"));
    QCOMPARE(formats::read_simulation_conditions(QFile::encodeName(w.file("B2F.txt")).toStdString())
                 .history_count,
             1e9f);
    QTRY_COMPARE(w.photrakRuns(), 1);
  }

  // A second start inside the first one's yield, from the same dialog or
  // the other edition's, would start a second photrak on the conditions
  // just rewritten: it is ignored.
  void secondStartInsideTheYieldIsIgnored_data() {
    QTest::addColumn<bool>("otherEdition");
    QTest::newRow("same dialog") << false;
    QTest::newRow("other edition's dialog") << true;
  }
  void secondStartInsideTheYieldIsIgnored() {
    QFETCH(bool, otherEdition);
    DialogWorld w(2);
    w.main().OpenSimulationStart();
    gui::SimulationStartWindow* first = w.dialog();
    gui::SimulationStartWindow* second = first;
    if (otherEdition) {
      gui::getWindow<gui::MainInputWindow>(*w.app, gui::Edition::Japanese).OpenSimulationStart();
      second = gui::existingWindow<gui::SimulationStartWindow>(*w.app, gui::Edition::Japanese);
      testing_gui::textBox(*second, "Text2")->setText(QStringLiteral("other"));
    }
    testing_gui::textBox(*first, "Text2")->setText(QStringLiteral("first"));
    QTimer::singleShot(0, second, [second] {
      QTest::mouseClick(testing_gui::button(*second, "Command1"), Qt::LeftButton);
    });
    QTest::mouseClick(testing_gui::button(*first, "Command1"), Qt::LeftButton);
    // photrak is left to run on its own: its first note, however late, and
    // then no second one.
    QTRY_COMPARE(w.photrakRuns(), 1);
    QTest::qWait(300);
    QCOMPARE(w.photrakRuns(), 1);
    QCOMPARE(w.messages.plains.size(), 1);
    QCOMPARE(w.conditions().value(5), QByteArray("first.data"));
  }

  void longestNamesPassInBytes() {
    DialogWorld w(1);
    w.main().OpenSimulationStart();
    for (const QString& name :
         {QStringLiteral("abcdefghijklmnopqrstuvwxy"), QStringLiteral("散乱線結果テスト")}) {
      testing_gui::textBox(*w.dialog(), "Text2")->setText(name);
      w.dialog()->StartSimulation();
      const QByteArray line = w.conditions().value(5);
      QCOMPARE(line, name.toUtf8() + ".data");
      QVERIFY(line.size() <= 30);
    }
    QVERIFY(w.messages.exclamations.isEmpty());
  }

  void photrakThatCannotStartIsNamed() {
    DialogWorld w(2, false);
    w.main().OpenSimulationStart();
    w.dialog()->StartSimulation();
    QCOMPARE(w.messages.exclamations, QStringList{QStringLiteral(" photrak cannot be started ")});
    QVERIFY(w.messages.plains.isEmpty());
    QVERIFY(w.dialog()->isVisible());
    QCOMPARE(w.conditions().size(), 6);  // written before the start
  }

  void conditionsThatCannotBeWrittenAreNamed() {
    DialogWorld w(1);
    QDir(w.work.path()).mkdir(QStringLiteral("B2F.txt"));  // a folder in its place
    w.main().OpenSimulationStart();
    w.dialog()->StartSimulation();
    QCOMPARE(w.messages.exclamations, QStringList{QStringLiteral(" B2F.txt を書き込めません ")});
    QVERIFY(w.dialog()->isVisible());
    QTest::qWait(100);
    QCOMPARE(w.photrakRuns(), 0);
  }
};

QTEST_MAIN(SimulationStartTest)
#include "simulation_start_test.moc"
