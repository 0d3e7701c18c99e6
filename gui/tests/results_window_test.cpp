// The results window of both editions on result files written by the
// project's own writer: opening, preview, load ("B2F.dat", gridfine, the
// map window's panel, maxima), reset, exit, failures, and the spectrum
// plots and lead shield.
#include "windows/results_window.h"

#include <formats/windowed_io.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "result_fixture.h"
#include "windows/dose_chart_window.h"
#include "windows/eye_lens_window.h"
#include "windows/kerma_map_window.h"
#include "windows/main_input_window.h"
#include "windows/start_window.h"

using platform::DrawOp;
using testing_gui::readLines;
using testing_gui::readText;

namespace {

// A world in one edition with a stand-in gridfine that notes each start and
// writes "F2B.dat", and the results window opened from the main window.
struct ResultsWorld : testing_gui::TestWorld {
  explicit ResultsWorld(int edition, bool withGridfine = true) {
    if (withGridfine)
      testing_gui::installProgram(*this, "gridfine",
                                  "echo run >> gridfine-runs\ncp B2F.dat F2B.dat\n");
    gui::getWindow<gui::StartWindow>(*app).ChooseEdition(static_cast<gui::Edition>(edition));
  }
  gui::MainInputWindow& main() {
    return app->state.Edition == gui::Edition::Japanese
               ? static_cast<gui::MainInputWindow&>(
                     gui::getWindow<gui::MainInputWindow>(*app, gui::Edition::Japanese))
               : static_cast<gui::MainInputWindow&>(
                     gui::getWindow<gui::MainInputWindow>(*app, gui::Edition::English));
  }
  gui::ResultsWindow& results() {
    return app->state.Edition == gui::Edition::Japanese
               ? static_cast<gui::ResultsWindow&>(
                     gui::getWindow<gui::ResultsWindow>(*app, gui::Edition::Japanese))
               : static_cast<gui::ResultsWindow&>(
                     gui::getWindow<gui::ResultsWindow>(*app, gui::Edition::English));
  }
  gui::ResultsWindow& open() {
    main().OpenResultsWindow();
    return results();
  }
  // Selects `name` in the list as a click does, with its preview.
  void select(const QString& name) {
    gui::ResultsWindow& w = results();
    const auto items = testing_gui::fileList(w, "File1")->findItems(name, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable(name));
    {
      const QSignalBlocker quiet(
          testing_gui::fileList(w, "File1"));  // the click's own preview follows
      testing_gui::fileList(w, "File1")->setCurrentItem(items[0]);
    }
    w.PreviewResult();
  }
  void load(const QString& name) {
    select(name);
    results().LoadResult();
  }
  int gridfineRuns() { return int(readLines(file("gridfine-runs")).size()); }
  bool resultButtons(bool enabled) {
    gui::ResultsWindow& w = results();
    for (QPushButton* b : {testing_gui::button(w, "Command1"), testing_gui::button(w, "Command2"),
                           testing_gui::button(w, "Command5"), testing_gui::button(w, "Command6"),
                           testing_gui::button(w, "Command8")})
      if (b->isEnabled() != enabled) return false;
    return true;
  }
};

QStringList texts(const std::initializer_list<QLineEdit*>& boxes) {
  QStringList out;
  for (QLineEdit* b : boxes) out << b->text();
  return out;
}

QStringList conditionTexts(gui::ResultsWindow& w) {
  return texts({testing_gui::textBox(w, "Text9"), testing_gui::textBox(w, "Text8"),
                testing_gui::textBox(w, "Text12"), testing_gui::textBox(w, "Text10"),
                testing_gui::textBox(w, "Text11"), testing_gui::textBox(w, "Text2"),
                testing_gui::textBox(w, "Text3"), testing_gui::textBox(w, "Text4"),
                testing_gui::textBox(w, "Text25")});
}
QStringList mapPanelTexts(gui::KermaMapWindow& m) {
  return texts({testing_gui::textBox(m, "Text9"), testing_gui::textBox(m, "Text8"),
                testing_gui::textBox(m, "Text12"), testing_gui::textBox(m, "Text10"),
                testing_gui::textBox(m, "Text11"), testing_gui::textBox(m, "Text2"),
                testing_gui::textBox(m, "Text3"), testing_gui::textBox(m, "Text4"),
                testing_gui::textBox(m, "Text25")});
}
QStringList angleTexts(gui::ResultsWindow& w) {
  return texts({testing_gui::textBox(w, "Text6"), testing_gui::textBox(w, "Text7"),
                testing_gui::textBox(w, "Text13"), testing_gui::textBox(w, "Text14"),
                testing_gui::textBox(w, "Text15"), testing_gui::textBox(w, "Text16"),
                testing_gui::textBox(w, "Text17")});
}
QStringList shieldedTexts(gui::ResultsWindow& w) {
  return texts({testing_gui::textBox(w, "Text18"), testing_gui::textBox(w, "Text19"),
                testing_gui::textBox(w, "Text20"), testing_gui::textBox(w, "Text21"),
                testing_gui::textBox(w, "Text22"), testing_gui::textBox(w, "Text23"),
                testing_gui::textBox(w, "Text24")});
}

const QStringList kSampleConditions = {"80", "12", "2.5", "1.5", "0", "60", "20", "15", "1.0E+09"};

// The ops drawn since `from`.
std::vector<DrawOp> opsSince(const platform::PictureBox& p, std::size_t from) {
  return {p.record().begin() + long(from), p.record().end()};
}

// The top of a curve: ops 1..300 after its starting point.
double lowestY(const std::vector<DrawOp>& ops) {
  double y = 1e9;
  for (std::size_t n = 1; n <= 300 && n < ops.size(); ++n) y = std::min(y, ops[n].y2);
  return y;
}

}  // namespace

class ResultsWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void okWithoutSelectionAsksForAFile_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("message");
    QTest::newRow("Japanese") << 1 << QStringLiteral(" ファイルを選択して下さい ");
    QTest::newRow("English") << 2 << QStringLiteral(" Select file  ");
  }
  void okWithoutSelectionAsksForAFile() {
    QFETCH(int, edition);
    QFETCH(QString, message);
    ResultsWorld w(edition);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    gui::ResultsWindow& r = w.open();
    QVERIFY(r.isVisible());
    QVERIFY(!w.main().isVisible());
    QCOMPARE(testing_gui::fileList(r, "File1")->count(), 1);
    QTest::mouseClick(testing_gui::button(r, "Command11"), Qt::LeftButton);
    QCOMPARE(w.messages.exclamations, QStringList{message});
    QVERIFY(w.resultButtons(false));
    QVERIFY(!QFile::exists(w.file("B2F.dat")));
  }

  void loadFillsEverything_data() {
    QTest::addColumn<int>("edition");
    QTest::newRow("Japanese") << 1;
    QTest::newRow("English") << 2;
  }
  void loadFillsEverything() {
    QFETCH(int, edition);
    ResultsWorld w(edition);
    const QString path = w.file("12-15-2026.data");
    testing_gui::writeResult(path, testing_gui::sampleResult());
    gui::ResultsWindow& r = w.open();
    w.select(QStringLiteral("12-15-2026.data"));
    QCOMPARE(conditionTexts(r), kSampleConditions);
    QTest::mouseClick(testing_gui::button(r, "Command11"), Qt::LeftButton);
    QVERIFY2(w.messages.all.isEmpty(), qPrintable(w.messages.all.join('|')));

    // "B2F.dat": lines 321..341 character for character, CR LF ends.
    const QList<QByteArray> file = readText(path).split('\n');
    QByteArray grid;
    for (int l = 320; l < 341; ++l) grid += file[l] + '\n';
    QCOMPARE(readText(w.file("B2F.dat")), grid);
    QVERIFY(grid.count("\r\n") == 21);
    QTRY_COMPARE(w.gridfineRuns(), 1);
    QTRY_VERIFY(QFile::exists(w.file("F2B.dat")));

    // Variables: raw columns as read, maxima exactly 1, 30/150 degrees
    // outside the common scale.
    const formats::ScatterResultText read =
        formats::read_scatter_result(QFile::encodeName(path).toStdString());
    const gui::SharedState& m = w.app->state;
    double primaryPeak = 0;
    for (int i = 1; i <= 300; ++i) primaryPeak = std::max(primaryPeak, m.IncidentSpectrum[i]);
    QCOMPARE(primaryPeak, 1.0);
    for (int j = 1; j <= 9; ++j) {
      double peak = 0;
      for (int i = 1; i <= 300; ++i) {
        peak = std::max(peak, m.ScatterSpectra[j][i]);
        QCOMPARE(m.ScatterSpectraRaw[j][i], read.scatter[j][i]);
      }
      QCOMPARE(peak, 1.0);
      QCOMPARE(m.AngleKerma[j], read.angle_kerma[j]);
    }
    QVERIFY(m.ScatterMax[1] > m.ScatterMaxAll);
    QCOMPARE(m.ScatterMaxAll, m.ScatterMax[5]);
    QCOMPARE(m.ResultFocusSurfaceDistance, 60.0);
    QCOMPARE(m.ResultFieldShortAxis, 15.0);

    // Boxes: the third values of lines 303..309, the map window's panel.
    QStringList expected;
    for (int j = 2; j <= 8; ++j)
      expected << QString::fromStdString(formats::picture_format(read.angle_kerma[j], "0.000E+00"));
    QCOMPARE(angleTexts(r), expected);
    QCOMPARE(testing_gui::textBox(r, "Text6")->text(), QStringLiteral("1.740E-04"));
    auto* map = gui::existingWindow<gui::KermaMapWindow>(*w.app);
    QVERIFY(map && !map->isVisible());
    QCOMPARE(mapPanelTexts(*map), kSampleConditions);
    QVERIFY(w.resultButtons(true));

    // The empty frame.
    const auto& ops = testing_gui::pictureBox(r, "Picture1")->record();
    QCOMPARE(ops.size(), std::size_t(1 + 14 + 9 + 11));
    QCOMPARE(ops[0].kind, DrawOp::Kind::Box);
    QCOMPARE(ops[0].width, 2);
    QCOMPARE(QList<double>({ops[0].x1, ops[0].y1, ops[0].x2, ops[0].y2}),
             QList<double>({100, 10, 850, 510}));
    QCOMPARE(ops[1].color, QColor(128, 128, 128));
    QCOMPARE(ops[1].width, 1);
    QCOMPARE(ops[1].x1, 150.0);
    QCOMPARE(ops[14].x1, 800.0);
    QCOMPARE(ops[15].y1, 60.0);
    QCOMPARE(ops[23].y1, 460.0);
    QCOMPARE(ops[29].text, QStringLiteral("100      keV"));
    QCOMPARE(QPointF(ops[29].x1, ops[29].y1), QPointF(582, 515));
    QCOMPARE(testing_gui::pictureBox(r, "Picture1")->drawWidth(), 2);
  }

  void bothEditionsGiveTheSameLoad() {
    QByteArray grids[2];
    std::array<gui::BinArray, 10> spectra[2];
    QStringList panels[2];
    for (int e = 1; e <= 2; ++e) {
      ResultsWorld w(e);
      testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
      w.open();
      w.load(QStringLiteral("a.data"));
      grids[e - 1] = readText(w.file("B2F.dat"));
      spectra[e - 1] = w.app->state.ScatterSpectra;
      panels[e - 1] = mapPanelTexts(gui::getWindow<gui::KermaMapWindow>(*w.app));
    }
    QCOMPARE(grids[0], grids[1]);
    QVERIFY(spectra[0] == spectra[1]);
    QCOMPARE(panels[0], panels[1]);
  }

  void previewAfterLoadChangesOnlyConditions() {
    ResultsWorld w(2);
    formats::ScatterResult b = testing_gui::sampleResult();
    b.conditions[2] = 75.0f;
    b.conditions[4] = 10.0f;
    b.conditions[5] = 100.0f;
    b.angle_kerma[2] = 9.0e-4f;
    b.grid[1][1] = 0.5f;
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    testing_gui::writeResult(w.file("b.data"), b);
    gui::ResultsWindow& r = w.open();
    w.load(QStringLiteral("a.data"));
    const QByteArray gridA = readText(w.file("B2F.dat"));
    const QStringList anglesA = angleTexts(r);
    const std::size_t frameOps = testing_gui::pictureBox(r, "Picture1")->record().size();
    w.select(QStringLiteral("b.data"));
    QCOMPARE(testing_gui::textBox(r, "Text9")->text(), QStringLiteral("100"));
    QCOMPARE(testing_gui::textBox(r, "Text2")->text(), QStringLiteral("75"));
    QCOMPARE(w.app->state.ResultFocusSurfaceDistance, 75.0);
    QCOMPARE(w.app->state.ResultFieldShortAxis, 10.0);
    QCOMPARE(angleTexts(r), anglesA);
    QCOMPARE(readText(w.file("B2F.dat")), gridA);
    QCOMPARE(testing_gui::pictureBox(r, "Picture1")->record().size(), frameOps);
    QCOMPARE(mapPanelTexts(gui::getWindow<gui::KermaMapWindow>(*w.app)), kSampleConditions);
    QVERIFY(w.resultButtons(true));
  }

  void resetKeepsTheEyeLensButton() {
    ResultsWorld w(1);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    gui::ResultsWindow& r = w.open();
    w.load(QStringLiteral("a.data"));
    testing_gui::checkBox(r, "Check1")->setChecked(true);
    testing_gui::textBox(r, "Text5")->setText(QStringLiteral("2"));
    r.ComputeShieldedKerma();
    QTest::mouseClick(testing_gui::button(r, "Command4"), Qt::LeftButton);
    QVERIFY(testing_gui::pictureBox(r, "Picture1")->record().empty());
    QCOMPARE(testing_gui::textBox(r, "Text5")->text(), QStringLiteral("0"));
    for (const QString& t : conditionTexts(r) + angleTexts(r) + shieldedTexts(r))
      QVERIFY(t.isEmpty());
    QVERIFY(!testing_gui::checkBox(r, "Check1")->isChecked());
    for (QPushButton* b : {testing_gui::button(r, "Command1"), testing_gui::button(r, "Command5"),
                           testing_gui::button(r, "Command6"), testing_gui::button(r, "Command8")})
      QVERIFY(!b->isEnabled());
    QVERIFY(testing_gui::button(r, "Command2")->isEnabled());
    QCOMPARE(r.selectedFileName(), QStringLiteral("a.data"));
    // OK again (the selection stays) restores the loaded state.
    r.LoadResult();
    QVERIFY(w.resultButtons(true));
    QCOMPARE(testing_gui::textBox(r, "Text6")->text(), QStringLiteral("1.740E-04"));
  }

  void reopeningEmptiesTheWindow() {
    ResultsWorld w(2);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    gui::ResultsWindow& r = w.open();
    w.load(QStringLiteral("a.data"));
    r.SelectColorOption(2);
    const auto spectra = w.app->state.ScatterSpectra;
    testing_gui::writeResult(w.file("b.data"), testing_gui::sampleResult());
    r.ExitButton();
    w.main().show();
    w.open();
    QVERIFY(w.resultButtons(false));
    QVERIFY(testing_gui::pictureBox(r, "Picture1")->record().empty());
    QCOMPARE(testing_gui::textBox(r, "Text5")->text(), QStringLiteral("0"));
    QVERIFY(testing_gui::textBox(r, "Text6")->text().isEmpty());
    QVERIFY(testing_gui::textBox(r, "Text9")->text().isEmpty());
    QVERIFY(testing_gui::optionButton(r, "Option1")->isChecked());
    QCOMPARE(r.CurveColor(), 12);
    QCOMPARE(testing_gui::fileList(r, "File1")->count(), 2);  // the file written since
    QVERIFY(spectra == w.app->state.ScatterSpectra);
  }

  void fileCutAfterLine330FailsBeforeTheGrid() {
    ResultsWorld w(2);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    const QList<QByteArray> lines = readText(w.file("a.data")).split('\n');
    QByteArray cut;
    for (int l = 0; l < 330; ++l) cut += lines[l] + '\n';
    testing_gui::writeText(w.file("cut.data"), cut);
    gui::ResultsWindow& r = w.open();
    for (bool loadedBefore : {false, true}) {
      if (loadedBefore) w.load(QStringLiteral("a.data"));
      testing_gui::writeText(w.file("B2F.dat"), "earlier\r\n");
      w.messages.clear();
      w.select(QStringLiteral("cut.data"));
      QVERIFY(w.messages.all.isEmpty());  // lines 311..320 are there
      r.LoadResult();
      QCOMPARE(w.messages.exclamations,
               QStringList{QStringLiteral("\u3000This file cannot be read ")});
      QCOMPARE(readText(w.file("B2F.dat")), QByteArray("earlier\r\n"));
      QVERIFY(w.resultButtons(loadedBefore));
    }
  }

  void primaryColumnOfZerosFailsAfterTheGrid() {
    ResultsWorld w(1);
    formats::ScatterResult z = testing_gui::sampleResult();
    for (int i = 1; i <= 300; ++i) z.primary[i] = 0;
    testing_gui::writeResult(w.file("z.data"), z);
    gui::ResultsWindow& r = w.open();
    w.load(QStringLiteral("z.data"));
    QCOMPARE(w.messages.exclamations, QStringList{QStringLiteral("このファイルは読み込めません")});
    QCOMPARE(readLines(w.file("B2F.dat")).size(), 21);
    QTRY_COMPARE(w.gridfineRuns(), 1);
    QCOMPARE(mapPanelTexts(gui::getWindow<gui::KermaMapWindow>(*w.app)), kSampleConditions);
    QCOMPARE(testing_gui::textBox(r, "Text6")->text(), QStringLiteral("1.740E-04"));
    QVERIFY(w.resultButtons(false));
    QVERIFY(testing_gui::pictureBox(r, "Picture1")->record().empty());
  }

  void loadingTwiceEqualsLoadingOnce() {
    ResultsWorld w(2);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    w.open();
    w.load(QStringLiteral("a.data"));
    const gui::SharedState once = w.app->state;
    const QByteArray grid = readText(w.file("B2F.dat"));
    w.results().LoadResult();
    const gui::SharedState& twice = w.app->state;
    QVERIFY(once.IncidentSpectrum == twice.IncidentSpectrum);
    QVERIFY(once.ScatterSpectra == twice.ScatterSpectra);
    QVERIFY(once.ScatterSpectraRaw == twice.ScatterSpectraRaw);
    QVERIFY(once.ScatterMax == twice.ScatterMax);
    QCOMPARE(once.ScatterMaxAll, twice.ScatterMaxAll);
    QCOMPARE(readText(w.file("B2F.dat")), grid);
  }

  void secondOkDuringTheYieldIsIgnored() {
    ResultsWorld w(2);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    gui::ResultsWindow& r = w.open();
    w.select(QStringLiteral("a.data"));
    // The click waits in the queue and runs inside the load's yield.
    bool clicked = false;
    QTimer::singleShot(0, &r, [&] {
      clicked = true;
      testing_gui::button(r, "Command11")->click();
    });
    r.LoadResult();
    QVERIFY(clicked);
    const formats::ScatterResultText read =
        formats::read_scatter_result(QFile::encodeName(w.file("a.data")).toStdString());
    for (int j = 1; j <= 9; ++j)
      for (int i = 1; i <= 300; ++i)
        QCOMPARE(w.app->state.ScatterSpectraRaw[j][i], read.scatter[j][i]);
    QTest::qWait(300);
    QCOMPARE(w.gridfineRuns(), 1);
    QVERIFY(w.messages.all.isEmpty());
    // Once finished, OK works again.
    r.LoadResult();
    QTRY_COMPARE(w.gridfineRuns(), 2);
  }

  void unreadablePreviewShowsNothingAndSaysSo() {
    ResultsWorld w(2);
    testing_gui::writeText(w.file("writing.data"), "  .5     .1000E+01\r\n");
    testing_gui::writeResult(w.file("good.data"), testing_gui::sampleResult());
    gui::ResultsWindow& r = w.open();
    w.select(QStringLiteral("good.data"));
    w.select(QStringLiteral("writing.data"));
    QCOMPARE(w.messages.exclamations,
             QStringList{QStringLiteral(
                 " The conditions of this file cannot be read (it may still be being written) ")});
    for (const QString& t : conditionTexts(r)) QVERIFY(t.isEmpty());
    QCOMPARE(w.app->state.ResultFocusSurfaceDistance, 60.0);  // of the last file read
    w.select(QStringLiteral("good.data"));
    QCOMPARE(conditionTexts(r), kSampleConditions);
    // A file deleted since the list was read.
    QFile::remove(w.file("good.data"));
    w.messages.clear();
    w.select(QStringLiteral("good.data"));
    QCOMPARE(w.messages.exclamations.size(), 1);
  }

  void loadRemovesTheEarlierRefinedGrid() {
    ResultsWorld w(2, false);
    testing_gui::installProgram(w, "gridfine", "echo run >> gridfine-runs\n");
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    testing_gui::writeText(w.file("F2B.dat"), "an earlier result's grid\r\n");
    w.open();
    w.load(QStringLiteral("a.data"));
    QTRY_COMPARE(w.gridfineRuns(), 1);
    QVERIFY(!QFile::exists(w.file("F2B.dat")));
  }

  void gridfineThatCannotStartFailsTheLoad() {
    ResultsWorld w(1, false);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    w.open();
    w.load(QStringLiteral("a.data"));
    QCOMPARE(w.messages.exclamations, QStringList{QStringLiteral("このファイルは読み込めません")});
    QVERIFY(w.resultButtons(false));
  }

  void exitAndCloseBoxLeadToTheStartWindow() {
    ResultsWorld w(2);
    gui::ResultsWindow& r = w.open();
    auto& map = gui::getWindow<gui::KermaMapWindow>(*w.app);
    auto& eye = gui::getWindow<gui::EyeLensWindow>(*w.app);
    map.show();
    eye.show();
    QTest::mouseClick(testing_gui::button(r, "Command3"), Qt::LeftButton);
    QVERIFY(gui::getWindow<gui::StartWindow>(*w.app).isVisible());
    QVERIFY(!r.isVisible() && !map.isVisible() && !eye.isVisible());
    QVERIFY(!gui::existingWindow<gui::DoseChartWindow>(*w.app));
    QVERIFY(!w.main().isVisible());

    gui::getWindow<gui::StartWindow>(*w.app).hide();
    map.show();
    gui::ResultsWindow& again = w.open();
    again.close();
    QVERIFY(gui::getWindow<gui::StartWindow>(*w.app).isVisible());
    QVERIFY(map.isVisible());
    QVERIFY(!gui::existingWindow<gui::ResultsWindow>(*w.app, gui::Edition::English));
    // Made anew: the angle list and "90" come with it.
    gui::ResultsWindow& fresh = w.results();
    QCOMPARE(testing_gui::comboBox(fresh, "Combo1")->count(), 7);
    QCOMPARE(testing_gui::comboBox(fresh, "Combo1")->currentText(), QStringLiteral("90"));
    QCOMPARE(testing_gui::comboBox(fresh, "Combo1")->itemText(6), QStringLiteral("135"));
  }

  void aTypedAngleNeverJoinsTheList() {
    ResultsWorld w(2);
    gui::ResultsWindow& r = w.open();
    testing_gui::comboBox(r, "Combo1")->setFocus();
    testing_gui::comboBox(r, "Combo1")->lineEdit()->selectAll();
    QTest::keyClicks(testing_gui::comboBox(r, "Combo1")->lineEdit(), QStringLiteral("100"));
    QTest::keyClick(testing_gui::comboBox(r, "Combo1")->lineEdit(), Qt::Key_Return);
    QCOMPARE(testing_gui::comboBox(r, "Combo1")->currentText(), QStringLiteral("100"));
    QCOMPARE(testing_gui::comboBox(r, "Combo1")->count(), 7);
  }

  // ---- spectrum plots and lead shield

  void primaryCurveAndLegend() {
    ResultsWorld w(2);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    gui::ResultsWindow& r = w.open();
    w.load(QStringLiteral("a.data"));
    const std::size_t from = testing_gui::pictureBox(r, "Picture1")->record().size();
    QTest::mouseClick(testing_gui::button(r, "Command5"), Qt::LeftButton);
    const auto ops = opsSince(*testing_gui::pictureBox(r, "Picture1"), from);
    QCOMPARE(ops.size(), std::size_t(1 + 300 + 1 + 1 + 1));
    QCOMPARE(ops[0].kind, DrawOp::Kind::Point);
    QCOMPARE(QPointF(ops[0].x1, ops[0].y1), QPointF(100, 510));
    for (int i = 1; i <= 300; ++i) {
      QCOMPARE(ops[i].x2, 100 + 2.5 * i);
      QCOMPARE(ops[i].y2, 510 - 500 * w.app->state.IncidentSpectrum[i]);
      QCOMPARE(ops[i].color, QColor(0, 0, 0));
      QCOMPARE(ops[i].width, 2);
    }
    QCOMPARE(lowestY(ops), 10.0);
    QCOMPARE(ops[301].kind, DrawOp::Kind::Box);
    QCOMPARE(QList<double>({ops[302].x1, ops[302].y1, ops[302].x2, ops[302].y2}),
             QList<double>({600, 65, 690, 65}));
    QCOMPARE(ops[303].text, QStringLiteral("Primary"));
    QCOMPARE(QPointF(ops[303].x1, ops[303].y1), QPointF(700, 47));
  }

  void scatterLegendRowsKeepTheirColours() {
    ResultsWorld w(1);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    gui::ResultsWindow& r = w.open();
    w.load(QStringLiteral("a.data"));
    QCOMPARE(r.CurveColor(), 12);
    struct Draw {
      const char* angle;
      QRadioButton* option;  // chosen before drawing
      QColor color;
      double legendY;
    };
    const Draw draws[] = {{"45", nullptr, QColor(255, 0, 0), 145},
                          {"135", testing_gui::optionButton(r, "Option2"), QColor(0, 0, 255), 385},
                          {"90", testing_gui::optionButton(r, "Option3"), QColor(0, 255, 0), 265},
                          {"60", testing_gui::optionButton(r, "Option4"), QColor(0, 0, 0), 185}};
    for (const Draw& d : draws) {
      if (d.option)
        QTest::mouseClick(d.option, Qt::LeftButton, {}, QPoint(8, d.option->height() / 2));
      testing_gui::comboBox(r, "Combo1")->setCurrentText(QString::fromLatin1(d.angle));
      const std::size_t from = testing_gui::pictureBox(r, "Picture1")->record().size();
      QTest::mouseClick(testing_gui::button(r, "Command6"), Qt::LeftButton);
      const auto ops = opsSince(*testing_gui::pictureBox(r, "Picture1"), from);
      QCOMPARE(ops.size(), std::size_t(304));
      QCOMPARE(ops[150].color, d.color);
      QCOMPARE(ops[302].color, d.color);
      QCOMPARE(ops[302].y1, d.legendY);
      QCOMPARE(ops[302].y2, d.legendY);
      QCOMPARE(ops[303].text, QStringLiteral("Scatter (%1)").arg(QLatin1String(d.angle)));
      QCOMPARE(ops[303].y1, d.legendY - 18);
      // Not ticked: every curve peaks at the top edge.
      QCOMPARE(lowestY(ops), 10.0);
    }
    QVERIFY(w.messages.all.isEmpty());
  }

  void commonScalePeaksOnlyForTheLargestAngle() {
    ResultsWorld w(2);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    gui::ResultsWindow& r = w.open();
    w.load(QStringLiteral("a.data"));
    testing_gui::checkBox(r, "Check1")->setChecked(true);
    const gui::SharedState& m = w.app->state;
    for (int angle = 45; angle <= 135; angle += 15) {
      const int k = (angle - 30) / 15 + 1;
      testing_gui::comboBox(r, "Combo1")->setCurrentText(QString::number(angle));
      const std::size_t from = testing_gui::pictureBox(r, "Picture1")->record().size();
      r.DrawScatterSpectrum();
      const double top = lowestY(opsSince(*testing_gui::pictureBox(r, "Picture1"), from));
      if (angle == 90) {
        QCOMPARE(top, 10.0);
      } else {
        QVERIFY(top > 10.0);
        QCOMPARE(top, 510 - 500 * m.ScatterMax[k] / m.ScatterMaxAll);
      }
    }
  }

  void anglesOutsideTheListAreRefused() {
    ResultsWorld w(2);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    gui::ResultsWindow& r = w.open();
    w.load(QStringLiteral("a.data"));
    const std::size_t before = testing_gui::pictureBox(r, "Picture1")->record().size();
    for (const char* text : {"", "abc", "30", "150", "0", "-45"}) {
      w.messages.clear();
      testing_gui::comboBox(r, "Combo1")->setCurrentText(QString::fromLatin1(text));
      r.DrawScatterSpectrum();
      QCOMPARE(w.messages.exclamations,
               QStringList{QStringLiteral(" Choose a scattering angle from 45 to 135 ")});
    }
    QCOMPARE(testing_gui::pictureBox(r, "Picture1")->record().size(), before);
    // A typed angle between the listed ones takes the nearest index; its
    // legend row follows the angle as typed.
    testing_gui::comboBox(r, "Combo1")->setCurrentText(QStringLiteral("50"));
    r.DrawScatterSpectrum();
    QCOMPARE(testing_gui::pictureBox(r, "Picture1")->record().back().text,
             QStringLiteral("Scatter (50)"));
    QCOMPARE(testing_gui::pictureBox(r, "Picture1")->record().back().y1, 47 + 40 * (20.0 / 15 + 1));
  }

  void zeroThicknessReproducesTheUnshieldedColumn_data() {
    QTest::addColumn<QString>("thickness");
    QTest::newRow("zero") << "0";
    QTest::newRow("one blank") << " ";
    QTest::newRow("zero mm") << "0mm";
    QTest::newRow("letters") << "abc";
  }
  void zeroThicknessReproducesTheUnshieldedColumn() {
    QFETCH(QString, thickness);
    ResultsWorld w(2);
    // Spectra whose bins sum to exactly 1 as written.
    formats::ScatterResult exact = testing_gui::sampleResult();
    for (int k = 1; k <= 9; ++k) {
      for (int i = 1; i <= 300; ++i) exact.scatter[k][i] = 0;
      exact.scatter[k][50 + k] = 0.5f;
      exact.scatter[k][60 + k] = 0.25f;
      exact.scatter[k][70 + k] = 0.25f;
      exact.angle_kerma[k] = 1.2345e-4f * k;
    }
    testing_gui::writeResult(w.file("exact.data"), exact);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    gui::ResultsWindow& r = w.open();
    w.load(QStringLiteral("exact.data"));
    testing_gui::textBox(r, "Text5")->setText(thickness);
    QTest::mouseClick(testing_gui::button(r, "Command8"), Qt::LeftButton);
    QVERIFY(w.messages.all.isEmpty());
    QCOMPARE(shieldedTexts(r), angleTexts(r));

    // A simulator's spectra sum to 1 within the rounding of the file.
    w.load(QStringLiteral("a.data"));
    r.ComputeShieldedKerma();
    for (int n = 0; n < 7; ++n) {
      const double shielded = shieldedTexts(r)[n].toDouble();
      const double unshielded = angleTexts(r)[n].toDouble();
      QVERIFY2(std::abs(shielded - unshielded) <= 1.0001e-3 * std::abs(unshielded) * 1.0,
               qPrintable(shieldedTexts(r)[n] + " " + angleTexts(r)[n]));
    }
  }

  void shieldedKermaOfAThickness() {
    ResultsWorld w(1);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    gui::ResultsWindow& r = w.open();
    w.load(QStringLiteral("a.data"));
    testing_gui::textBox(r, "Text5")->setText(QStringLiteral("0.5"));
    r.ComputeShieldedKerma();
    const gui::SharedState& m = w.app->state;
    for (int j = 2; j <= 8; ++j) {
      double s = 0;
      for (int i = 1; i <= 300; ++i) s += std::exp(-m.MuLead[i] * 0.05) * m.ScatterSpectraRaw[j][i];
      QCOMPARE(r.shieldedBox(j)->text(),
               QString::fromStdString(formats::picture_format(m.AngleKerma[j] * s, "0.000E+00")));
      QVERIFY(s < 1);
    }
  }

  void thicknessRefusals_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("thickness");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty, English") << 2 << "" << QStringLiteral(" Input Pb shield thickness ");
    QTest::newRow("empty, Japanese") << 1 << "" << QStringLiteral("鉛防護厚を入力して下さい");
    QTest::newRow("negative") << 2 << "-1"
                              << QStringLiteral(" Input a Pb shield thickness of 0 mm or more ");
  }
  void thicknessRefusals() {
    QFETCH(int, edition);
    QFETCH(QString, thickness);
    QFETCH(QString, message);
    ResultsWorld w(edition);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    gui::ResultsWindow& r = w.open();
    w.load(QStringLiteral("a.data"));
    r.ComputeShieldedKerma();  // "0"
    const QStringList before = shieldedTexts(r);
    testing_gui::textBox(r, "Text5")->setText(thickness);
    r.ComputeShieldedKerma();
    QCOMPARE(w.messages.exclamations, QStringList{message});
    QCOMPARE(shieldedTexts(r), before);
  }

  void enterInTheThicknessMovesTheFocusOnly() {
    ResultsWorld w(2);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    gui::ResultsWindow& r = w.open();
    w.load(QStringLiteral("a.data"));
    QApplication::setActiveWindow(&r);
    QVERIFY(QTest::qWaitForWindowActive(&r));
    testing_gui::textBox(r, "Text5")->setFocus();
    QTRY_VERIFY(testing_gui::textBox(r, "Text5")->hasFocus());
    QTest::keyClick(testing_gui::textBox(r, "Text5"), Qt::Key_Return);
    QTRY_VERIFY(testing_gui::button(r, "Command8")->hasFocus());
    for (const QString& t : shieldedTexts(r)) QVERIFY(t.isEmpty());
    QTest::keyClick(testing_gui::button(r, "Command8"), Qt::Key_Space);
    QCOMPARE(testing_gui::textBox(r, "Text18")->text(), testing_gui::textBox(r, "Text6")->text());
    // Before a load the button is disabled: Enter leaves the focus alone.
    r.ResetButton();
    testing_gui::textBox(r, "Text5")->setFocus();
    QTest::keyClick(testing_gui::textBox(r, "Text5"), Qt::Key_Enter);
    QVERIFY(testing_gui::textBox(r, "Text5")->hasFocus());
  }
};

QTEST_MAIN(ResultsWindowTest)
#include "results_window_test.moc"
