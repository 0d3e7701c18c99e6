// The spectrum button end to end: limits written back to the boxes, the
// spectrum file, alucalc started, the plot's drawing record, and the OK
// button taking alucalc's beam quality into both main windows.
#include "windows/spectrum_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <csignal>

#include <formats/windowed_io.h>

#include "result_fixture.h"
#include "test_app.h"
#include "windows/main_input_window.h"
#include "windows/start_window.h"

using platform::DrawOp;
using testing_gui::TestWorld;

namespace {

// These are five CRLF-ended numbers. okFillsBothMainWindows shows the first, second and fifth as
// 2.345, 31.24 and 1.235E+08 in Text9, Text10 and Text11.
constexpr const char* kHvl = " 2.345\r\n 31.24\r\n 3.456\r\n 35.67\r\n     123456800.\r\n";

// The installed alucalc writes kHvl, so any OK after this shows those values.
gui::MainInputWindow& startJapanese(TestWorld& world) {
  world.installAlucalc(kHvl);
  gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::Japanese);
  return gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::Japanese);
}

QList<QByteArray> spectrumLines(TestWorld& world) {
  return testing_gui::readLines(world.file("B_SPCTL.dat"));
}

// A stand-in alucalc that reads the tube voltage of "B_SPCTL.dat" at its
// start, waits `delay` seconds, then writes that voltage as the first HVL
// and notes the run in "alucalc-runs".
void installEchoingAlucalc(TestWorld& world, const char* delay) {
  testing_gui::installProgram(world, "alucalc",
                              "v=$(sed -n 302p B_SPCTL.dat | tr -d '\\r')\n"
                              "sleep " +
                                  QByteArray(delay) +
                                  "\n"
                                  "printf '%s\\n31.5\\n1\\n1\\n1000\\n' $v > HVL_S2.dat.tmp\n"
                                  "mv HVL_S2.dat.tmp HVL_S2.dat\n"
                                  "echo $v >> alucalc-runs\n");
}

// A missing file gives zero lines, that is, zero runs.
int alucalcRuns(TestWorld& world) {
  return int(testing_gui::readLines(world.file("alucalc-runs")).size());
}

// The plot's tread of every bin lies where the relative fluence of
// "B_SPCTL.dat" puts it: the plot and the file hold one spectrum.
bool plotMatchesFile(TestWorld& world) {
  const auto lines = spectrumLines(world);
  const auto& record =
      testing_gui::pictureBox(gui::getWindow<gui::SpectrumWindow>(*world.app), "Picture3")
          ->record();
  std::vector<DrawOp> curve;
  for (const DrawOp& op : record)
    if (op.kind == DrawOp::Kind::Line && op.color == QColor(255, 0, 0)) curve.push_back(op);
  // This needs a full file and one riser plus one tread for each of bins 2..300, 598 red lines in
  // all.
  if (lines.size() != 306 || curve.size() != 2 * 299) return false;
  for (int bin = 2; bin <= 300; ++bin) {
    // The first 8 characters, such as "0080.0, ", are the energy, and the rest is the fluence. Bin
    // b sits on line b, which is index b − 1.
    const double v = lines[bin - 1].mid(8).toDouble();
    // A fluence v puts the tread at y = 2100 − 2000·v: 1 at the top (100) and 0 at the bottom
    // (2100). The file keeps 5 decimals, and 2000 × 0.000005 = 0.01, hence the 0.011 tolerance.
    if (std::abs(curve[2 * (bin - 2) + 1].y1 - (2100 - 2000 * v)) > 0.011) return false;
  }
  return true;
}

void setText(gui::MainInputWindow& w, const char* box, const char* text) {
  testing_gui::textBox(w, box)->setText(QString::fromLatin1(text));
}

// Both main windows' beam-quality boxes are empty.
void verifyNoBeamQualityShown(TestWorld& world) {
  // Both editions are checked, so a value left in the hidden window would also fail.
  for (gui::Edition each : {gui::Edition::Japanese, gui::Edition::English}) {
    auto& w = gui::getWindow<gui::MainInputWindow>(*world.app, each);
    for (const char* box : {"Text9", "Text10", "Text11"})
      QVERIFY2(testing_gui::textBox(w, box)->text().isEmpty(), box);
  }
}

}  // namespace

// Most slots build their own TestWorld, so files, windows and helper programs do not carry over
// between them.
class SpectrumWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void defaultsWriteTheSpectrumFile() {
    TestWorld world;
    auto& main = startJapanese(world);
    // A sentinel in bin 0 checks that the window path also leaves bin 0 alone.
    world.app->state.IncidentSpectrum[0] = 42;
    QTest::mouseClick(testing_gui::button(main, "Command1"), Qt::LeftButton);
    QVERIFY(world.messages.all.isEmpty());
    const auto lines = spectrumLines(world);
    QCOMPARE(lines.size(), 306);
    // Bin 1 (0.5 keV) and bin 160 (80 keV) are empty, while bin 159 just below the limit is not.
    QCOMPARE(lines[0], QByteArray("0000.5, 0.00000"));
    QCOMPARE(lines[159], QByteArray("0080.0, 0.00000"));
    QCOMPARE(lines[299], QByteArray("0150.0, 0.00000"));
    QVERIFY(lines[158] != QByteArray("0079.5, 0.00000"));
    int ones = 0;
    // The relative fluences are scaled by the peak, so exactly one bin reads 1.00000.
    for (int i = 0; i < 300; ++i) ones += lines[i].endsWith(", 1.00000");
    QCOMPARE(ones, 1);
    const auto& m = world.app->state;
    double peak = 0;
    for (int i = 1; i <= 300; ++i) peak = std::max(peak, m.IncidentSpectrum[i]);
    // The peak line is written with formats::plain_number, from the same state the model filled.
    QCOMPARE(lines[300], QByteArray::fromStdString(formats::plain_number(1000 * peak)));
    // Voltage, angle, inherent, aluminum and copper are written at fixed widths. The inherent 0.25
    // and aluminum 0.15 appear as 02.500 and 01.500.
    QCOMPARE(lines.mid(301), (QList<QByteArray>{"080.0", "12.0", "02.500", "01.500", "00.000"}));
    QCOMPARE(m.IncidentSpectrum[0], 42.0);
    QVERIFY(gui::getWindow<gui::SpectrumWindow>(*world.app).isVisible());
  }

  void copperFilterIsWritten() {
    TestWorld world;
    auto& main = startJapanese(world);
    testing_gui::textBox(main, "Text4")->setText(QStringLiteral("0.5"));
    main.SpectrumButton();
    QCOMPARE(spectrumLines(world)[305], QByteArray("00.500"));
  }

  void limitsRewriteTheBoxes() {
    struct Case {
      const char* voltage;
      const char* inherent;
      const char* voltageAfter;
      const char* inherentAfter;
      const char* line302;
      const char* line304;
    };
    // Empty or non-numeric input falls to the lower limits 30 and 1. "80kV" keeps its text but
    // writes 080.0, because the box is rewritten only when a limit applies.
    const Case cases[] = {{"150", "2.5", "149.5", "2.5", "149.5", "02.500"},
                          {"200", "2.5", "149.5", "2.5", "149.5", "02.500"},
                          {"149.8", "2.5", "149.8", "2.5", "149.8", "02.500"},
                          {"30", "2.5", "30", "2.5", "030.0", "02.500"},
                          {"25", "0.5", "30", "1", "030.0", "01.000"},
                          {"abc", "0", "30", "1", "030.0", "01.000"},
                          {"", "", "30", "1", "030.0", "01.000"},
                          {"80kV", "1", "80kV", "1", "080.0", "01.000"}};
    for (const Case& c : cases) {
      TestWorld world;
      auto& main = startJapanese(world);
      testing_gui::textBox(main, "Text1")->setText(QString::fromLatin1(c.voltage));
      testing_gui::textBox(main, "Text2")->setText(QString::fromLatin1(c.inherent));
      QVERIFY(testing_gui::computeSpectrum(world));
      QCOMPARE(testing_gui::textBox(main, "Text1")->text(), QString::fromLatin1(c.voltageAfter));
      QCOMPARE(testing_gui::textBox(main, "Text2")->text(), QString::fromLatin1(c.inherentAfter));
      const auto lines = spectrumLines(world);
      QCOMPARE(lines[301], QByteArray(c.line302));
      QCOMPARE(lines[303], QByteArray(c.line304));
    }
    // 149.8 kV reaches bin 299; bin 300 stays empty.
    TestWorld world;
    auto& main = startJapanese(world);
    testing_gui::textBox(main, "Text1")->setText(QStringLiteral("149.8"));
    main.SpectrumButton();
    const auto lines = spectrumLines(world);
    // Bin 299 is non-zero at 149.8 kV.
    QVERIFY(lines[298] != QByteArray("0149.5, 0.00000"));
    QCOMPARE(lines[299], QByteArray("0150.0, 0.00000"));
  }

  void refusedConditionsWriteNothing() {
    struct Case {
      const char* box;
      const char* text;
    };
    // Angle rows cover 0, empty, 90, negative and non-numeric input. Text3 and Text4 take negative
    // filters, and 100000 in Text4 is refused because the spectrum comes out empty. Each refusal
    // gives one message, no file and no spectrum window.
    const Case cases[] = {{"Text5", "0"},    {"Text5", ""},      {"Text5", "90"},
                          {"Text5", "-5"},   {"Text5", "abc"},   {"Text3", "-1"},
                          {"Text4", "-0.1"}, {"Text4", "100000"}};
    for (const Case& c : cases) {
      TestWorld world;
      auto& main = startJapanese(world);
      main.findChild<QLineEdit*>(QString::fromLatin1(c.box))->setText(QString::fromLatin1(c.text));
      QVERIFY(!testing_gui::computeSpectrum(world));
      QCOMPARE(world.messages.exclamations.size(), 1);
      QVERIFY(!QFile::exists(world.file("B_SPCTL.dat")));
      QVERIFY(!gui::existingWindow<gui::SpectrumWindow>(*world.app));
    }
  }

  void anEmptySpectrumNamesItsCause_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Rows use edition 2 for English and 1 for Japanese, cast to gui::Edition below. The messages
    // begin and end with a space.
    const QString angleEn = QStringLiteral(
        " No photons leave the target at this target angle (self-absorption): the angle is too "
        "small ");
    const QString angleJp = QStringLiteral(
        " このターゲット角度ではターゲットの自己吸収で光子が出ません（角度が小さすぎます） ");
    const QString filtersEn =
        QStringLiteral(" No photons pass these filters: the spectrum cannot be computed ");
    const QString filtersJp =
        QStringLiteral(" この条件ではスペクトルが得られません（フィルタが厚すぎます） ");
    QTest::newRow("angle 1e-6, English") << 2 << "Text5"
                                         << "1e-6" << angleEn;
    QTest::newRow("angle 1e-6, Japanese") << 1 << "Text5"
                                          << "1e-6" << angleJp;
    QTest::newRow("copper 100000 mm, English") << 2 << "Text4"
                                               << "100000" << filtersEn;
    QTest::newRow("copper 100000 mm, Japanese") << 1 << "Text4"
                                                << "100000" << filtersJp;
  }
  void anEmptySpectrumNamesItsCause() {
    QFETCH(int, edition);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TestWorld world;
    world.installAlucalc(kHvl);
    const auto e = static_cast<gui::Edition>(edition);
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(e);
    auto& main = gui::getWindow<gui::MainInputWindow>(*world.app, e);
    main.findChild<QLineEdit*>(box)->setText(text);
    main.SpectrumButton();
    QCOMPARE(world.messages.exclamations, QStringList{message});
    // The cause is named before anything is written: no spectrum file exists.
    QVERIFY(!QFile::exists(world.file("B_SPCTL.dat")));
  }

  void plotRecord() {
    TestWorld world;
    auto& main = startJapanese(world);
    main.SpectrumButton();
    const auto& record =
        testing_gui::pictureBox(gui::getWindow<gui::SpectrumWindow>(*world.app), "Picture3")
            ->record();
    // The grid is drawn in grey, the curve in red and the frame in black; the checks below pick
    // the operations by colour.
    const QColor grey(128, 128, 128), red(255, 0, 0), black(0, 0, 0);
    int vertical = 0, horizontal = 0;
    for (const DrawOp& op : record) {
      if (op.kind != DrawOp::Kind::Line || op.color != grey) continue;
      QCOMPARE(op.width, 1);
      if (op.x1 == op.x2) {
        ++vertical;
        QVERIFY(op.x1 > 1000 && op.x1 < 5500);
        QCOMPARE(op.y1, 100.0);
        QCOMPARE(op.y2, 2100.0);
      } else {
        ++horizontal;
        QVERIFY(op.y1 > 100 && op.y1 < 2100);
        QCOMPARE(op.x1, 1000.0);
        QCOMPARE(op.x2, 5500.0);
      }
    }
    // The grid counts 14 verticals and 9 horizontals, all strictly inside the plot rectangle
    // 1000..5500 × 100..2100.
    QCOMPARE(vertical, 14);
    QCOMPARE(horizontal, 9);

    std::vector<DrawOp> curve;
    for (const DrawOp& op : record)
      if (op.kind == DrawOp::Kind::Line && op.color == red) curve.push_back(op);
    QCOMPARE(int(curve.size()), 2 * 299);  // a riser and a tread for bins 2..300
    // The x axis spans 4500 units for 150 keV, which is 30 per keV or 15 per bin. Treads are
    // centred on the bin's energy, so bin 2 (1 keV) starts at 1030 − 7.5 = 1022.5 and bin 300 ends
    // at 5500 + 7.5 = 5507.5.
    QCOMPARE(curve.front().x1, 1000.0);
    QCOMPARE(curve.front().y1, 2100.0);
    QCOMPARE(curve.front().x2, 1022.5);
    QCOMPARE(curve.back().x2, 5507.5);
    int atTop = 0;
    // Odd indices are treads: 2 wide and level.
    for (std::size_t k = 1; k < curve.size(); k += 2) {
      QCOMPARE(curve[k].width, 2);
      QCOMPARE(curve[k].y1, curve[k].y2);
      if (curve[k].y1 == 100.0) ++atTop;
    }
    QCOMPARE(atTop, 1);  // the largest bin's tread
    // Bins from twice the tube voltage on lie on the bottom edge.
    for (int bin = 160; bin <= 300; ++bin) QCOMPARE(curve[2 * (bin - 2) + 1].y1, 2100.0);
    // The frame is the last operation, so it lies over the curve's edges.
    const DrawOp& frame = record.back();
    QCOMPARE(frame.kind, DrawOp::Kind::Box);
    QCOMPARE(frame.color, black);
    QCOMPARE(frame.width, 2);
    QCOMPARE(QRectF(QPointF(frame.x1, frame.y1), QPointF(frame.x2, frame.y2)),
             QRectF(QPointF(1000, 100), QPointF(5500, 2100)));
    QStringList texts;
    for (const DrawOp& op : record)
      if (op.kind == DrawOp::Kind::Text) texts << op.text;
    // The labels are in draw order: the four axis numbers, the x caption, then the y caption in
    // three lines.
    QCOMPARE(texts, (QStringList{"0", "50", "100", "150", "Photon energy in keV", "Relative",
                                 "Photon", "Fluence"}));
  }

  void secondComputationReplacesThePlot() {
    TestWorld world;
    auto& main = startJapanese(world);
    main.SpectrumButton();
    auto& window = gui::getWindow<gui::SpectrumWindow>(*world.app);
    // An equal record size after a second run means the record was replaced, not appended to. The
    // creation count shows the same window was reused.
    const auto first = testing_gui::pictureBox(window, "Picture3")->record().size();
    testing_gui::textBox(main, "Text1")->setText(QStringLiteral("60"));
    main.SpectrumButton();
    QVERIFY(window.isVisible());
    QCOMPARE(testing_gui::pictureBox(window, "Picture3")->record().size(), first);
    QCOMPARE(world.app->windows.creations(6), 1);
  }

  void okFillsBothMainWindows() {
    TestWorld world;
    auto& start = gui::getWindow<gui::StartWindow>(*world.app);
    // The 0.3 s delay makes OK wait for alucalc rather than find its output ready.
    world.installAlucalc(kHvl, "0.3");  // slower than the click
    start.ChooseEdition(gui::Edition::Japanese);
    auto& japanese = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::Japanese);
    clickOptionNine(japanese);
    japanese.SpectrumButton();
    // The English window does not exist until OK creates it.
    QVERIFY(!gui::existingWindow<gui::MainInputWindow>(*world.app, gui::Edition::English));
    auto& window = gui::getWindow<gui::SpectrumWindow>(*world.app);
    QTest::mouseClick(testing_gui::button(window, "Command1"), Qt::LeftButton);
    QVERIFY(testing_gui::settle(world));
    QVERIFY(world.messages.all.isEmpty());
    QVERIFY(!window.isVisible());
    QCOMPARE(testing_gui::textBox(japanese, "Text9")->text(), QStringLiteral("2.345"));
    QCOMPARE(testing_gui::textBox(japanese, "Text10")->text(), QStringLiteral("31.24"));
    // 123456800 is shown with four significant digits in E notation.
    QCOMPARE(testing_gui::textBox(japanese, "Text11")->text(), QStringLiteral("1.235E+08"));
    auto* english = gui::existingWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
    QVERIFY(english);
    // The English window is created and filled but stays hidden.
    QVERIFY(!english->isVisible());
    QCOMPARE(testing_gui::textBox(*english, "Text9")->text(), QStringLiteral("2.345"));
    QCOMPARE(testing_gui::textBox(*english, "Text11")->text(), QStringLiteral("1.235E+08"));
    QCOMPARE(testing_gui::textBox(*english, "Text1")->text(), QStringLiteral("80"));
    // The hidden creation did not undo the user's single-phase choice.
    QCOMPARE(world.app->state.Rectification, 3);
    // Exit, English edition: defaults with the three values.
    japanese.ExitButton();
    // Choosing English after Exit shows the window already filled, with the defaults such as 12 in
    // Text5.
    start.ChooseEdition(gui::Edition::English);
    QVERIFY(english->isVisible());
    QCOMPARE(testing_gui::textBox(*english, "Text10")->text(), QStringLiteral("31.24"));
    QCOMPARE(testing_gui::textBox(*english, "Text5")->text(), QStringLiteral("12"));
  }

  void enterPressesTheSpectrumButtonAndOk_data() { testing_gui::addEnterKeyRows(); }
  // addEnterKeyRows supplies the edition, key and modifier columns fetched here.
  void enterPressesTheSpectrumButtonAndOk() {
    QFETCH(int, edition);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TestWorld world;
    world.installAlucalc(kHvl);
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition(edition));
    auto& main = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition(edition));
    // Keys go where the keyboard focus is, as the user's do.
    const auto enterIn = [&](QWidget& window, QWidget* focus) {
      // The window is activated and focus is moved and waited for before the key, since a key sent
      // before focus settles lands elsewhere.
      QApplication::setActiveWindow(&window);
      QVERIFY(QTest::qWaitForWindowActive(&window));
      focus->setFocus();
      QTRY_COMPARE(QApplication::focusWidget(), focus);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    };
    // In a text box and on an option Enter does nothing.
    enterIn(main, testing_gui::textBox(main, "Text1"));
    enterIn(main, testing_gui::optionButton(main, "Option9"));
    // Enter neither selects the option nor computes a spectrum.
    QVERIFY(!testing_gui::optionButton(main, "Option9")->isChecked());
    QVERIFY(!QFile::exists(world.file("B_SPCTL.dat")));

    enterIn(main, testing_gui::button(main, "Command1"));
    QVERIFY(QFile::exists(world.file("B_SPCTL.dat")));
    auto& window = gui::getWindow<gui::SpectrumWindow>(*world.app);
    QVERIFY(window.isVisible());

    enterIn(window, testing_gui::button(window, "Command1"));
    QVERIFY(testing_gui::settle(world));
    QVERIFY(world.messages.all.isEmpty());
    QVERIFY(!window.isVisible());
    // Enter on the spectrum window's Command1 works as OK.
    QCOMPARE(testing_gui::textBox(main, "Text9")->text(), QStringLiteral("2.345"));
  }

  void okPicturesSmallValues() {
    TestWorld world;
    // Values with no leading digit and an exponent form show how each box formats: Text9 with
    // three decimals, Text10 as two digits and two decimals, Text11 with four significant digits.
    world.installAlucalc("  .987\r\n 8.5\r\n 1\r\n 2\r\n .1E+10\r\n");
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::English);
    auto& english = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
    english.SpectrumButton();
    gui::getWindow<gui::SpectrumWindow>(*world.app).ShowBeamQuality();
    QVERIFY(testing_gui::settle(world));
    QCOMPARE(testing_gui::textBox(english, "Text9")->text(), QStringLiteral("0.987"));
    QCOMPARE(testing_gui::textBox(english, "Text10")->text(), QStringLiteral("08.50"));
    QCOMPARE(testing_gui::textBox(english, "Text11")->text(), QStringLiteral("1.000E+09"));
  }

  void staleOrMissingBeamQualityIsNeverShown() {
    TestWorld world;
    world.installAlucalc({});  // an alucalc that writes nothing
    // A complete HVL_S2.dat from before the press must not be taken as the new result.
    testing_gui::writeText(world.file("HVL_S2.dat"), "9\r\n9\r\n9\r\n9\r\n9\r\n");
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::English);
    auto& english = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
    english.SpectrumButton();
    auto& window = gui::getWindow<gui::SpectrumWindow>(*world.app);
    window.ShowBeamQuality();
    QVERIFY(testing_gui::settle(world));
    QCOMPARE(world.messages.exclamations.size(), 1);
    QVERIFY(world.messages.exclamations[0].contains(QStringLiteral("HVL_S2.dat")));
    QVERIFY(testing_gui::textBox(english, "Text9")->text().isEmpty());
    // The window stays open after the message, so OK can be tried again.
    QVERIFY(window.isVisible());
    // A half-written file is reported the same way.
    testing_gui::writeText(world.file("HVL_S2.dat"), " 2.345\r\n 31.2");
    window.ShowBeamQuality();
    QCOMPARE(world.messages.exclamations.size(), 2);
    QVERIFY(testing_gui::textBox(english, "Text9")->text().isEmpty());
  }

  void anEarlierAlucalcCannotOverwriteTheNewResult() {
    TestWorld world;
    // The stand-in reports the tube voltage it read; at 60 kV it is slow.
    testing_gui::installProgram(world, "alucalc",
                                "v=$(sed -n 302p B_SPCTL.dat | tr -d '\\r')\n"
                                "[ \"$v\" = 060.0 ] && sleep 0.6\n"
                                "printf '%s\\n1\\n1\\n1\\n1\\n' $v > HVL_S2.dat.tmp\n"
                                "mv HVL_S2.dat.tmp HVL_S2.dat\n");
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::English);
    auto& english = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
    testing_gui::textBox(english, "Text1")->setText(QStringLiteral("60"));
    english.SpectrumButton();
    testing_gui::textBox(english, "Text1")->setText(QStringLiteral("80"));
    english.SpectrumButton();
    QVERIFY(testing_gui::settle(world));
    auto& window = gui::getWindow<gui::SpectrumWindow>(*world.app);
    window.ShowBeamQuality();
    QVERIFY(testing_gui::settle(world));
    QCOMPARE(testing_gui::textBox(english, "Text9")->text(), QStringLiteral("80.000"));
    // 800 ms outlasts the 0.6 s sleep, so a late write by the 60 kV run would already have landed
    // before this second OK.
    QTest::qWait(800);
    window.ShowBeamQuality();
    QCOMPARE(testing_gui::textBox(english, "Text9")->text(), QStringLiteral("80.000"));
  }

  // A spectrum press inside a running computation (its yield, or its wait
  // for the alucalc of the spectrum before) is ignored.
  void pressInsideAComputationIsIgnored_data() {
    QTest::addColumn<bool>("earlierAlucalcRunning");
    QTest::newRow("inside the yield") << false;
    QTest::newRow("inside the wait for alucalc") << true;
  }
  void pressInsideAComputationIsIgnored() {
    QFETCH(bool, earlierAlucalcRunning);
    TestWorld world;
    // With delay 1 the 60 kV alucalc is still running when the 80 kV press arrives, so that press
    // waits for it. With delay 0 the timer instead fires inside the 80 kV press's own yield to the
    // event loop.
    installEchoingAlucalc(world, earlierAlucalcRunning ? "1" : "0");
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::English);
    auto& main = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
    int expectedRuns = 1;
    if (earlierAlucalcRunning) {
      setText(main, "Text1", "60");
      main.SpectrumButton();
      ++expectedRuns;
    }
    setText(main, "Text1", "80");
    bool waitCursor = false;
    // A zero-delay timer can run only once the event loop turns, that is, inside the press below.
    // The 100 ms timer lands inside the wait for the 1 s alucalc.
    QTimer::singleShot(earlierAlucalcRunning ? 100 : 0, &main, [&] {
      waitCursor = QGuiApplication::overrideCursor() &&
                   QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
      setText(main, "Text1", "120");
      QTest::mouseClick(testing_gui::button(main, "Command1"), Qt::LeftButton);
    });
    QTest::mouseClick(testing_gui::button(main, "Command1"), Qt::LeftButton);
    // If the nested 120 kV press were queued instead of ignored, it would have run by now.
    QTest::qWait(earlierAlucalcRunning ? 200 : 50);  // a press not nested would run by now
    QVERIFY(world.messages.all.isEmpty());
    QVERIFY(plotMatchesFile(world));
    // QTRY waits for the runs to appear. The second check, 300 ms later, catches a run started
    // late by the ignored press.
    QTRY_COMPARE(alucalcRuns(world), expectedRuns);
    QTest::qWait(300);
    QCOMPARE(alucalcRuns(world), expectedRuns);
    if (earlierAlucalcRunning) {
      QVERIFY(waitCursor);  // the window answered while it waited
    } else {
      QCOMPARE(spectrumLines(world)[301], QByteArray("080.0"));
    }
    // The beam quality is that of the spectrum in the file and the plot.
    gui::getWindow<gui::SpectrumWindow>(*world.app).ShowBeamQuality();
    // Whichever spectrum ended up in the file, OK's value must be that spectrum's voltage as
    // echoed by alucalc.
    QCOMPARE(testing_gui::textBox(main, "Text9")->text().toDouble(),
             spectrumLines(world)[301].toDouble());
  }

  // The spectrum button inside OK's wait or yield: OK shows no values of
  // the spectrum it was pressed for, which the file no longer holds.
  void okOvertakenByANewSpectrumShowsNoEarlierValues_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<bool>("insideTheWait");
    QTest::addColumn<QString>("message");
    const QString en = QStringLiteral(
        " The spectrum was computed again meanwhile: press OK for the beam quality of the new "
        "spectrum ");
    const QString jp = QStringLiteral(
        " その間にスペクトルが計算し直されました。新しいスペクトルの線質は OK で表示されます ");
    QTest::newRow("inside the yield, English") << 2 << false << en;
    QTest::newRow("inside the wait, English") << 2 << true << en;
    QTest::newRow("inside the wait, Japanese") << 1 << true << jp;
  }
  void okOvertakenByANewSpectrumShowsNoEarlierValues() {
    QFETCH(int, edition);
    QFETCH(bool, insideTheWait);
    QFETCH(QString, message);
    TestWorld world;
    installEchoingAlucalc(world, insideTheWait ? "1" : "0");
    const auto e = static_cast<gui::Edition>(edition);
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(e);
    auto& main = gui::getWindow<gui::MainInputWindow>(*world.app, e);
    auto& window = gui::getWindow<gui::SpectrumWindow>(*world.app);
    // An earlier spectrum's values in the boxes.
    setText(main, "Text1", "40");
    main.SpectrumButton();
    window.ShowBeamQuality();
    QVERIFY(testing_gui::settle(world));
    // The earlier values are in place, so the emptied boxes below show they were cleared rather
    // than never set.
    QCOMPARE(testing_gui::textBox(main, "Text9")->text(), QStringLiteral("40.000"));

    setText(main, "Text1", "60");
    main.SpectrumButton();
    // In the yield case, waiting for the second run lets OK find alucalc's output ready, so OK
    // only yields. In the wait case the 1 s sleep keeps OK waiting when the 100 ms timer fires.
    if (!insideTheWait) QTRY_COMPARE(alucalcRuns(world), 2);
    QTimer::singleShot(insideTheWait ? 100 : 0, &main, [&] {
      setText(main, "Text1", "140");
      QTest::mouseClick(testing_gui::button(main, "Command1"), Qt::LeftButton);
    });
    QTest::mouseClick(testing_gui::button(window, "Command1"), Qt::LeftButton);
    QVERIFY(testing_gui::settle(world));
    QCOMPARE(spectrumLines(world)[301], QByteArray("140.0"));
    QCOMPARE(world.messages.exclamations, QStringList{message});
    // Both windows lose even the 40 kV values, not only the overtaken 60 kV ones.
    verifyNoBeamQualityShown(world);
    // The new plot stays, and its OK shows its own values.
    QVERIFY(window.isVisible());
    QVERIFY(plotMatchesFile(world));
    QTest::mouseClick(testing_gui::button(window, "Command1"), Qt::LeftButton);
    QVERIFY(testing_gui::settle(world));
    QCOMPARE(testing_gui::textBox(main, "Text9")->text(), QStringLiteral("140.000"));
    QVERIFY(!window.isVisible());
  }

  // OK waits for alucalc with the window answering and a busy cursor; a
  // second OK meanwhile is ignored.
  void okWaitsWithTheWindowResponsive() {
    TestWorld world;
    installEchoingAlucalc(world, "1");
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::English);
    auto& main = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
    main.SpectrumButton();
    auto& window = gui::getWindow<gui::SpectrumWindow>(*world.app);
    bool answered = false, waitCursor = false;
    // At 100 ms, OK is still inside its 1 s wait. The window must be visible, Text9 still empty
    // and the cursor busy, and a typed value plus a second OK must both be overridden or ignored.
    QTimer::singleShot(100, &window, [&] {
      answered = window.isVisible() && testing_gui::textBox(main, "Text9")->text().isEmpty();
      waitCursor = QGuiApplication::overrideCursor() &&
                   QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
      testing_gui::textBox(main, "Text9")->setText(QStringLiteral("typed"));
      QTest::mouseClick(testing_gui::button(window, "Command1"), Qt::LeftButton);
    });
    QTest::mouseClick(testing_gui::button(window, "Command1"), Qt::LeftButton);
    QVERIFY(testing_gui::settle(world));
    QVERIFY(answered);
    QVERIFY(waitCursor);
    // The busy cursor is removed once the wait ends.
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(world.messages.all.isEmpty());
    QCOMPARE(testing_gui::textBox(main, "Text9")->text(), QStringLiteral("80.000"));
    QVERIFY(!window.isVisible());
  }

  // alucalc that does not end in time, fails, ends without a beam quality
  // or leaves half a file: a message, and the boxes empty rather than
  // holding the values of the spectrum before. A failed alucalc is named by
  // its report, else its exit status, else its abnormal end, and what it
  // wrote before is not shown.
  void failedOrLateAlucalcEmptiesTheBoxes_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QByteArray>("alucalc");  // the body of the second alucalc
    QTest::addColumn<bool>("late");           // it runs on until OK gives up on it
    QTest::addColumn<QString>("message");
    QTest::newRow("too slow")
        << 2 << QByteArray("sleep 3\nprintf '1\\n2\\n3\\n4\\n5\\n' > HVL_S2.dat\n") << true
        << QStringLiteral(" alucalc has not finished within 0.3 s: no beam quality is shown ");
    QTest::newRow("too slow, Japanese")
        << 1 << QByteArray("sleep 3\n") << true
        << QStringLiteral(" alucalc が 0.3 秒以内に終わりませんでした。線質は表示していません ");
    QTest::newRow("nothing written")
        << 2 << QByteArray("exit 0\n") << false
        << QStringLiteral(" The beam quality (HVL_S2.dat) cannot be read ");
    const QByteArray writes =
        "printf ' 9.876\\n 31.24\\n 3.456\\n 35.67\\n 1000\\n' > HVL_S2.dat\n";
    // The script writes valid values before failing, so the message must come from the failure and
    // the values must stay hidden.
    const QByteArray reports =
        writes + "echo 'alucalc: Aluminum.atc cannot be read: line 7' >&2\nexit 3\n";
    QTest::newRow("failed, its report")
        << 2 << reports << false
        << QStringLiteral(
               " alucalc could not compute the beam quality (HVL_S2.dat): alucalc: Aluminum.atc "
               "cannot be read: line 7 ");
    QTest::newRow("failed, its report, Japanese")
        << 1 << reports << false
        << QStringLiteral(
               " alucalc が線質（HVL_S2.dat）を計算できませんでした：alucalc: Aluminum.atc cannot "
               "be read: line 7 ");
    QTest::newRow("failed silently, nothing written")
        << 2 << QByteArray("exit 1\n") << false
        << QStringLiteral(
               " alucalc could not compute the beam quality (HVL_S2.dat): exit status 1 ");
    // It writes values then exits 3, so the exit status is named and the values are not shown.
    QTest::newRow("failed silently, Japanese")
        << 1 << writes + "exit 3\n"
        << false
        << QStringLiteral(" alucalc が線質（HVL_S2.dat）を計算できませんでした：終了コード 3 ");
    // kill -9 on its own shell makes it end by signal, reported as an abnormal end.
    QTest::newRow("killed")
        << 2 << writes + "kill -9 $$\n"
        << false
        << QStringLiteral(
               " alucalc could not compute the beam quality (HVL_S2.dat): it ended abnormally ");
    QTest::newRow("killed, Japanese")
        << 1 << writes + "kill -9 $$\n"
        << false
        << QStringLiteral(" alucalc が線質（HVL_S2.dat）を計算できませんでした：異常終了しました ");
    QTest::newRow("half written") << 1 << QByteArray("printf ' 2.345\\r\\n 31.2' > HVL_S2.dat\n")
                                  << false
                                  << QStringLiteral(" 線質（HVL_S2.dat）を読み込めません ");
    // Five numbers, the last one cut and its line not ended.
    QTest::newRow("last number cut")
        << 2
        << QByteArray(
               "printf ' 2.345\\r\\n 31.24\\r\\n 3.456\\r\\n 35.67\\r\\n     81310000' > "
               "HVL_S2.dat\n")
        << false << QStringLiteral(" The beam quality (HVL_S2.dat) cannot be read ");
  }
  void failedOrLateAlucalcEmptiesTheBoxes() {
    QFETCH(int, edition);
    QFETCH(QByteArray, alucalc);
    QFETCH(bool, late);
    QFETCH(QString, message);
    TestWorld world;
    // This makes "in time" 0.3 s, the figure the messages quote.
    world.app->alucalcWaitMs = 300;
    world.installAlucalc(kHvl);
    const auto e = static_cast<gui::Edition>(edition);
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(e);
    auto& main = gui::getWindow<gui::MainInputWindow>(*world.app, e);
    auto& window = gui::getWindow<gui::SpectrumWindow>(*world.app);
    // OK waits 0.3 s at most: a busy machine may take longer to run the
    // alucalc that is to end in time, so OK is pressed after its end.
    main.SpectrumButton();
    QTRY_VERIFY(!world.app->programs.running(gui::Helper::Alucalc));
    window.ShowBeamQuality();
    QVERIFY(testing_gui::settle(world));
    QCOMPARE(testing_gui::textBox(main, "Text9")->text(), QStringLiteral("2.345"));

    // The new script replaces alucalc only after the first spectrum's values are shown, so the
    // boxes start filled.
    testing_gui::installProgram(world, "alucalc", alucalc);
    setText(main, "Text1", "100");
    main.SpectrumButton();
    // For rows that end quickly, OK is pressed only after the end, so they are judged on their
    // output, not on the 0.3 s limit.
    if (!late) QTRY_VERIFY(!world.app->programs.running(gui::Helper::Alucalc));
    window.ShowBeamQuality();
    QVERIFY(testing_gui::settle(world));
    QCOMPARE(world.messages.exclamations, QStringList{message});
    verifyNoBeamQualityShown(world);
    QVERIFY(window.isVisible());
  }

  // A spectrum press while the alucalc of the spectrum before has not
  // ended in time: reported, and nothing changes (file, plot).
  void earlierAlucalcThatDoesNotEndStopsTheNextSpectrum() {
    TestWorld world;
    world.app->alucalcWaitMs = 300;
    // The first alucalc sleeps 3 s against a 0.3 s limit, so the second press gives up on it.
    world.installAlucalc(kHvl, "3");
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::Japanese);
    auto& main = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::Japanese);
    main.SpectrumButton();
    const QByteArray before = testing_gui::readText(world.file("B_SPCTL.dat"));
    setText(main, "Text1", "100");
    main.SpectrumButton();
    QVERIFY(testing_gui::settle(world));
    QCOMPARE(world.messages.exclamations,
             QStringList{QStringLiteral(" 前のスペクトルの alucalc が 0.3 秒以内に終わりませんでし"
                                        "た。スペクトルは計算していません ")});
    // The file is byte for byte unchanged, and the plot still matches it.
    QCOMPARE(testing_gui::readText(world.file("B_SPCTL.dat")), before);
    QVERIFY(plotMatchesFile(world));
  }

  void missingAlucalcIsReported() {
    TestWorld world;
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::English);
    auto& english = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
    QVERIFY(!testing_gui::computeSpectrum(world));
    QCOMPARE(world.messages.exclamations.size(), 1);
    QVERIFY(world.messages.exclamations[0].contains(QStringLiteral("alucalc")));
    // The spectrum file is written before alucalc is started; only the window is skipped when
    // alucalc cannot run.
    QVERIFY(QFile::exists(world.file("B_SPCTL.dat")));
    QVERIFY(!gui::existingWindow<gui::SpectrumWindow>(*world.app));
    QVERIFY(english.isVisible());
  }

  void unwritableSpectrumFileIsReported() {
    TestWorld world;
    world.installAlucalc(kHvl);
    // A directory with the file's name makes writing the file fail.
    QDir(world.work.path()).mkdir(QStringLiteral("B_SPCTL.dat"));  // in the way
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::English);
    QVERIFY(!testing_gui::computeSpectrum(world));
    QCOMPARE(world.messages.exclamations.size(), 1);
    QVERIFY(world.messages.exclamations[0].contains(QStringLiteral("B_SPCTL.dat")));
  }

  // An alucalc that never ends, given up on by OK or by the next spectrum
  // press: given up on, it is ended, so the press after it computes at
  // once and its OK shows that spectrum's values.
  void alucalcGivenUpOnIsEnded_data() {
    QTest::addColumn<bool>("byOk");
    QTest::addColumn<QString>("message");
    QTest::newRow("by OK") << true
                           << " alucalc has not finished within 0.3 s: no beam quality is shown ";
    QTest::newRow("by the next spectrum")
        << false
        << " alucalc of the previous spectrum has not finished within 0.3 s: no new spectrum was "
           "computed ";
  }
  void alucalcGivenUpOnIsEnded() {
    QFETCH(bool, byOk);
    QFETCH(QString, message);
    TestWorld world;
    world.app->alucalcWaitMs = 300;
    // exec keeps the noted pid as the sleeping process, so the kill checks below can see it end.
    testing_gui::installProgram(world, "alucalc", "echo $$ > alucalc.pid\nexec sleep 60\n");
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::English);
    auto& main = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
    auto& window = gui::getWindow<gui::SpectrumWindow>(*world.app);
    main.SpectrumButton();
    const auto hung = pid_t(testing_gui::notedPid(world.file("alucalc.pid")));
    QVERIFY(hung > 0);
    if (byOk) {
      window.ShowBeamQuality();
    } else {
      setText(main, "Text1", "60");
      main.SpectrumButton();
    }
    QTRY_COMPARE(world.messages.exclamations, QStringList{message});
    // Signal 0 only probes: kill fails once the process no longer exists.
    QTRY_VERIFY(::kill(hung, 0) != 0);

    world.installAlucalc(kHvl);
    setText(main, "Text1", "100");
    main.SpectrumButton();
    // The press right after computes at once: the hung alucalc no longer blocks it.
    QCOMPARE(spectrumLines(world)[301], QByteArray("100.0"));
    QVERIFY(plotMatchesFile(world));
    // OK waits 0.3 s at most: pressed once this one has ended.
    QTRY_VERIFY(!world.app->programs.running(gui::Helper::Alucalc));
    window.ShowBeamQuality();
    QTRY_COMPARE(testing_gui::textBox(main, "Text9")->text(), QStringLiteral("2.345"));
    // Only the give-up message from earlier is present; the new run adds none.
    QCOMPARE(world.messages.exclamations.size(), 1);
  }

  // What an alucalc given up on by the next spectrum press wrote before is
  // not shown by the OK of its spectrum, which that press left in place.
  void okAfterItsAlucalcWasGivenUpOnShowsNoValues() {
    TestWorld world;
    world.app->alucalcWaitMs = 300;
    testing_gui::installProgram(world, "alucalc",
                                "printf ' 9.876\\n 31.24\\n 3.456\\n 35.67\\n 1000\\n' > "
                                "HVL_S2.dat\nexec sleep 60\n");
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::English);
    auto& main = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
    main.SpectrumButton();
    // The values are on disk before the next press gives up on the alucalc that wrote them.
    QTRY_VERIFY(QFile::exists(world.file("HVL_S2.dat")));
    setText(main, "Text1", "60");
    main.SpectrumButton();
    QVERIFY(testing_gui::settle(world));
    gui::getWindow<gui::SpectrumWindow>(*world.app).ShowBeamQuality();
    QVERIFY(testing_gui::settle(world));
    // OK reports its alucalc as not finished even though the next press ended it, and shows none
    // of the values written.
    QCOMPARE(
        world.messages.exclamations,
        (QStringList{QStringLiteral(" alucalc of the previous spectrum has not finished within "
                                    "0.3 s: no new spectrum was computed "),
                     QStringLiteral(" alucalc has not finished within 0.3 s: no beam quality "
                                    "is shown ")}));
    verifyNoBeamQualityShown(world);
  }

  // The spectrum window's OK is the only reader of alucalc's output: its
  // close box ends a hung alucalc, whether or not an OK waits for it, so
  // the next spectrum press computes at once.
  void closingTheWindowEndsItsAlucalc_data() {
    QTest::addColumn<bool>("okWaiting");
    QTest::newRow("OK waiting") << true;
    QTest::newRow("no OK waiting") << false;
  }
  void closingTheWindowEndsItsAlucalc() {
    QFETCH(bool, okWaiting);
    TestWorld world;
    testing_gui::installProgram(world, "alucalc", "echo $$ > alucalc.pid\nexec sleep 60\n");
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::English);
    auto& main = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
    main.SpectrumButton();
    const auto hung = pid_t(testing_gui::notedPid(world.file("alucalc.pid")));
    QVERIFY(hung > 0);
    if (okWaiting) {
      gui::getWindow<gui::SpectrumWindow>(*world.app).ShowBeamQuality();
      // ShowBeamQuality returns while its wait is still pending, as waiting() shows.
      QVERIFY(world.app->programs.waiting());
    }
    gui::getWindow<gui::SpectrumWindow>(*world.app).close();
    QTRY_VERIFY(::kill(hung, 0) != 0);
    // Closing both ends the process and cancels a pending OK.
    QVERIFY(!world.app->programs.waiting());

    world.installAlucalc(kHvl);
    setText(main, "Text1", "100");
    // With the hung alucalc gone, the press computes at once.
    QVERIFY(testing_gui::computeSpectrum(world));
    QCOMPARE(spectrumLines(world)[301], QByteArray("100.0"));
    QVERIFY(plotMatchesFile(world));
    gui::getWindow<gui::SpectrumWindow>(*world.app).ShowBeamQuality();
    QVERIFY(testing_gui::settle(world));
    QCOMPARE(testing_gui::textBox(main, "Text9")->text(), QStringLiteral("2.345"));
    QVERIFY(world.messages.all.isEmpty());
  }

  void closeBoxDestroysThePlot() {
    TestWorld world;
    auto& main = startJapanese(world);
    main.SpectrumButton();
    gui::getWindow<gui::SpectrumWindow>(*world.app).close();
    // The close box destroys the window rather than hiding it.
    QCOMPARE(gui::existingWindow<gui::SpectrumWindow>(*world.app), nullptr);
    main.SpectrumButton();
    QVERIFY(testing_gui::settle(world));
    // The next press builds a new window, the second creation.
    QCOMPARE(world.app->windows.creations(6), 2);
    QVERIFY(gui::getWindow<gui::SpectrumWindow>(*world.app).isVisible());
  }

 private:
  static void clickOptionNine(gui::MainInputWindow& w) {
    QTest::mouseClick(testing_gui::optionButton(w, "Option9"), Qt::LeftButton, {},
                      QPoint(8, testing_gui::optionButton(w, "Option9")->height() / 2));
  }
};

// QTEST_MAIN builds the application and runs the private slots in order. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(SpectrumWindowTest)
#include "spectrum_window_test.moc"
