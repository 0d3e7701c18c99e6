// The spectrum button end to end: limits written back to the boxes, the
// spectrum file, alucalc started, the plot's drawing record, and the OK
// button taking alucalc's beam quality into both main windows.
#include "windows/spectrum_window.h"

#include <formats/windowed_io.h>

#include <QTest>
#include <cmath>

#include "test_app.h"
#include "windows/main_input_window.h"
#include "windows/start_window.h"

using platform::DrawOp;
using testing_gui::TestWorld;

namespace {

constexpr const char* kHvl = " 2.345\r\n 31.24\r\n 3.456\r\n 35.67\r\n     123456800.\r\n";

gui::MainInputWindow& startJapanese(TestWorld& world) {
  world.installAlucalc(kHvl);
  gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::Japanese);
  return gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::Japanese);
}

QList<QByteArray> spectrumLines(TestWorld& world) {
  return testing_gui::readLines(world.file("B_SPCTL.dat"));
}

}  // namespace

class SpectrumWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void defaultsWriteTheSpectrumFile() {
    TestWorld world;
    auto& main = startJapanese(world);
    world.app->state.IncidentSpectrum[0] = 42;
    QTest::mouseClick(testing_gui::button(main, "Command1"), Qt::LeftButton);
    QVERIFY(world.messages.all.isEmpty());
    const auto lines = spectrumLines(world);
    QCOMPARE(lines.size(), 306);
    QCOMPARE(lines[0], QByteArray("0000.5, 0.00000"));
    QCOMPARE(lines[159], QByteArray("0080.0, 0.00000"));
    QCOMPARE(lines[299], QByteArray("0150.0, 0.00000"));
    QVERIFY(lines[158] != QByteArray("0079.5, 0.00000"));
    int ones = 0;
    for (int i = 0; i < 300; ++i) ones += lines[i].endsWith(", 1.00000");
    QCOMPARE(ones, 1);
    const auto& m = world.app->state;
    double peak = 0;
    for (int i = 1; i <= 300; ++i) peak = std::max(peak, m.IncidentSpectrum[i]);
    QCOMPARE(lines[300], QByteArray::fromStdString(formats::plain_number(1000 * peak)));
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
      QVERIFY(gui::ComputeSpectrum(*world.app));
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
    QVERIFY(lines[298] != QByteArray("0149.5, 0.00000"));
    QCOMPARE(lines[299], QByteArray("0150.0, 0.00000"));
  }

  void refusedConditionsWriteNothing() {
    struct Case {
      const char* box;
      const char* text;
    };
    const Case cases[] = {{"Text5", "0"},    {"Text5", ""},      {"Text5", "90"},
                          {"Text5", "-5"},   {"Text5", "abc"},   {"Text3", "-1"},
                          {"Text4", "-0.1"}, {"Text4", "100000"}};
    for (const Case& c : cases) {
      TestWorld world;
      auto& main = startJapanese(world);
      main.findChild<QLineEdit*>(QString::fromLatin1(c.box))->setText(QString::fromLatin1(c.text));
      QVERIFY(!gui::ComputeSpectrum(*world.app));
      QCOMPARE(world.messages.exclamations.size(), 1);
      QVERIFY(!QFile::exists(world.file("B_SPCTL.dat")));
      QVERIFY(!gui::existingWindow<gui::SpectrumWindow>(*world.app));
    }
  }

  void plotRecord() {
    TestWorld world;
    auto& main = startJapanese(world);
    main.SpectrumButton();
    const auto& record =
        testing_gui::pictureBox(gui::getWindow<gui::SpectrumWindow>(*world.app), "Picture3")
            ->record();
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
    QCOMPARE(vertical, 14);
    QCOMPARE(horizontal, 9);

    std::vector<DrawOp> curve;
    for (const DrawOp& op : record)
      if (op.kind == DrawOp::Kind::Line && op.color == red) curve.push_back(op);
    QCOMPARE(int(curve.size()), 2 * 299);  // a riser and a tread for bins 2..300
    QCOMPARE(curve.front().x1, 1000.0);
    QCOMPARE(curve.front().y1, 2100.0);
    QCOMPARE(curve.front().x2, 1022.5);
    QCOMPARE(curve.back().x2, 5507.5);
    int atTop = 0;
    for (std::size_t k = 1; k < curve.size(); k += 2) {
      QCOMPARE(curve[k].width, 2);
      QCOMPARE(curve[k].y1, curve[k].y2);
      if (curve[k].y1 == 100.0) ++atTop;
    }
    QCOMPARE(atTop, 1);  // the largest bin's tread
    // Bins from twice the tube voltage on lie on the bottom edge.
    for (int bin = 160; bin <= 300; ++bin) QCOMPARE(curve[2 * (bin - 2) + 1].y1, 2100.0);
    const DrawOp& frame = record.back();
    QCOMPARE(frame.kind, DrawOp::Kind::Box);
    QCOMPARE(frame.color, black);
    QCOMPARE(frame.width, 2);
    QCOMPARE(QRectF(QPointF(frame.x1, frame.y1), QPointF(frame.x2, frame.y2)),
             QRectF(QPointF(1000, 100), QPointF(5500, 2100)));
    QStringList texts;
    for (const DrawOp& op : record)
      if (op.kind == DrawOp::Kind::Text) texts << op.text;
    QCOMPARE(texts, (QStringList{"0", "50", "100", "150", "Photon energy in keV", "Relative",
                                 "Photon", "Fluence"}));
  }

  void secondComputationReplacesThePlot() {
    TestWorld world;
    auto& main = startJapanese(world);
    main.SpectrumButton();
    auto& window = gui::getWindow<gui::SpectrumWindow>(*world.app);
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
    world.installAlucalc(kHvl, "0.3");  // slower than the click
    start.ChooseEdition(gui::Edition::Japanese);
    auto& japanese = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::Japanese);
    clickOptionNine(japanese);
    japanese.SpectrumButton();
    QVERIFY(!gui::existingWindow<gui::MainInputWindow>(*world.app, gui::Edition::English));
    auto& window = gui::getWindow<gui::SpectrumWindow>(*world.app);
    QTest::mouseClick(testing_gui::button(window, "Command1"), Qt::LeftButton);
    QVERIFY(world.messages.all.isEmpty());
    QVERIFY(!window.isVisible());
    QCOMPARE(testing_gui::textBox(japanese, "Text9")->text(), QStringLiteral("2.345"));
    QCOMPARE(testing_gui::textBox(japanese, "Text10")->text(), QStringLiteral("31.24"));
    QCOMPARE(testing_gui::textBox(japanese, "Text11")->text(), QStringLiteral("1.235E+08"));
    auto* english = gui::existingWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
    QVERIFY(english);
    QVERIFY(!english->isVisible());
    QCOMPARE(testing_gui::textBox(*english, "Text9")->text(), QStringLiteral("2.345"));
    QCOMPARE(testing_gui::textBox(*english, "Text11")->text(), QStringLiteral("1.235E+08"));
    QCOMPARE(testing_gui::textBox(*english, "Text1")->text(), QStringLiteral("80"));
    // The hidden creation did not undo the user's single-phase choice.
    QCOMPARE(world.app->state.Rectification, 3);
    // Exit, English edition: defaults with the three values.
    japanese.ExitButton();
    start.ChooseEdition(gui::Edition::English);
    QVERIFY(english->isVisible());
    QCOMPARE(testing_gui::textBox(*english, "Text10")->text(), QStringLiteral("31.24"));
    QCOMPARE(testing_gui::textBox(*english, "Text5")->text(), QStringLiteral("12"));
  }

  void okPicturesSmallValues() {
    TestWorld world;
    world.installAlucalc("  .987\r\n 8.5\r\n 1\r\n 2\r\n .1E+10\r\n");
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::English);
    auto& english = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
    english.SpectrumButton();
    gui::getWindow<gui::SpectrumWindow>(*world.app).ShowBeamQuality();
    QCOMPARE(testing_gui::textBox(english, "Text9")->text(), QStringLiteral("0.987"));
    QCOMPARE(testing_gui::textBox(english, "Text10")->text(), QStringLiteral("08.50"));
    QCOMPARE(testing_gui::textBox(english, "Text11")->text(), QStringLiteral("1.000E+09"));
  }

  void staleOrMissingBeamQualityIsNeverShown() {
    TestWorld world;
    world.installAlucalc({});  // an alucalc that writes nothing
    testing_gui::writeText(world.file("HVL_S2.dat"), "9\r\n9\r\n9\r\n9\r\n9\r\n");
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::English);
    auto& english = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
    english.SpectrumButton();
    auto& window = gui::getWindow<gui::SpectrumWindow>(*world.app);
    window.ShowBeamQuality();
    QCOMPARE(world.messages.exclamations.size(), 1);
    QVERIFY(world.messages.exclamations[0].contains(QStringLiteral("HVL_S2.dat")));
    QVERIFY(testing_gui::textBox(english, "Text9")->text().isEmpty());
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
    const QString path = world.programs.filePath(QStringLiteral("alucalc"));
    testing_gui::writeText(path,
                           "#!/bin/sh\n"
                           "v=$(sed -n 302p B_SPCTL.dat | tr -d '\\r')\n"
                           "[ \"$v\" = 060.0 ] && sleep 0.6\n"
                           "printf '%s\\n1\\n1\\n1\\n1\\n' $v > HVL_S2.dat.tmp\n"
                           "mv HVL_S2.dat.tmp HVL_S2.dat\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::English);
    auto& english = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
    testing_gui::textBox(english, "Text1")->setText(QStringLiteral("60"));
    english.SpectrumButton();
    testing_gui::textBox(english, "Text1")->setText(QStringLiteral("80"));
    english.SpectrumButton();
    auto& window = gui::getWindow<gui::SpectrumWindow>(*world.app);
    window.ShowBeamQuality();
    QCOMPARE(testing_gui::textBox(english, "Text9")->text(), QStringLiteral("80.000"));
    QTest::qWait(800);
    window.ShowBeamQuality();
    QCOMPARE(testing_gui::textBox(english, "Text9")->text(), QStringLiteral("80.000"));
  }

  void missingAlucalcIsReported() {
    TestWorld world;
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::English);
    auto& english = gui::getWindow<gui::MainInputWindow>(*world.app, gui::Edition::English);
    QVERIFY(!gui::ComputeSpectrum(*world.app));
    QCOMPARE(world.messages.exclamations.size(), 1);
    QVERIFY(world.messages.exclamations[0].contains(QStringLiteral("alucalc")));
    QVERIFY(QFile::exists(world.file("B_SPCTL.dat")));
    QVERIFY(!gui::existingWindow<gui::SpectrumWindow>(*world.app));
    QVERIFY(english.isVisible());
  }

  void unwritableSpectrumFileIsReported() {
    TestWorld world;
    world.installAlucalc(kHvl);
    QDir(world.work.path()).mkdir(QStringLiteral("B_SPCTL.dat"));  // in the way
    gui::getWindow<gui::StartWindow>(*world.app).ChooseEdition(gui::Edition::English);
    QVERIFY(!gui::ComputeSpectrum(*world.app));
    QCOMPARE(world.messages.exclamations.size(), 1);
    QVERIFY(world.messages.exclamations[0].contains(QStringLiteral("B_SPCTL.dat")));
  }

  void closeBoxDestroysThePlot() {
    TestWorld world;
    auto& main = startJapanese(world);
    main.SpectrumButton();
    gui::getWindow<gui::SpectrumWindow>(*world.app).close();
    QCOMPARE(gui::existingWindow<gui::SpectrumWindow>(*world.app), nullptr);
    main.SpectrumButton();
    QCOMPARE(world.app->windows.creations(6), 2);
    QVERIFY(gui::getWindow<gui::SpectrumWindow>(*world.app).isVisible());
  }

 private:
  static void clickOptionNine(gui::MainInputWindow& w) {
    QTest::mouseClick(testing_gui::optionButton(w, "Option9"), Qt::LeftButton, {},
                      QPoint(8, testing_gui::optionButton(w, "Option9")->height() / 2));
  }
};

QTEST_MAIN(SpectrumWindowTest)
#include "spectrum_window_test.moc"
