// The results window of both editions on result files written by the
// project's own writer: opening, preview, load ("B2F.dat", gridfine, the
// map window's panel, maxima), reset, exit, failures that change nothing,
// angles without photons, one load at a time for both editions, files that
// are no result, and the spectrum plots and lead shield.
#include "windows/results_window.h"

#include <sys/stat.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <string_view>

#include <formats/windowed_io.h>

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
    if (withGridfine) installGridfine();
    gui::getWindow<gui::StartWindow>(*app).ChooseEdition(static_cast<gui::Edition>(edition));
  }
  void installGridfine() {
    testing_gui::installProgram(*this, "gridfine",
                                "echo run >> gridfine-runs\ncp B2F.dat F2B.dat\n");
  }
  gui::MainInputWindow& main() {
    return gui::getWindow<gui::MainInputWindow>(*app, app->state.Edition);
  }
  gui::ResultsWindow& results() {
    return gui::getWindow<gui::ResultsWindow>(*app, app->state.Edition);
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

// A result as the writer gives it, with `with` written over line `line`
// (1-based) from column `column` (0-based).
void writePatchedResult(const QString& path, const formats::ScatterResult& r, int line, int column,
                        const QByteArray& with) {
  testing_gui::writeResult(path, r);
  QList<QByteArray> lines = readText(path).split('\n');
  lines[line - 1].replace(column, with.size(), with);
  testing_gui::writeText(path, lines.join('\n'));
}

// The bytes the project's writer gives `r`.
QByteArray resultText(const formats::ScatterResult& r) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("r.data"));
  testing_gui::writeResult(path, r);
  return readText(path);
}

// Everything a load may change that the user sees or uses.
struct Seen {
  QStringList boxes;  // conditions, angles, shielded column, map panel
  QByteArray grid, fineGrid;
  bool buttons[5];
  std::vector<DrawOp> plot;
  std::array<gui::BinArray, 10> spectra, raw;
  gui::BinArray incident;
  gui::AngleArray kerma, maxima;
  double maxAll, distance, shortAxis;

  Seen(ResultsWorld& w) {
    gui::ResultsWindow& r = w.results();
    boxes = conditionTexts(r) + angleTexts(r) + shieldedTexts(r) +
            mapPanelTexts(gui::getWindow<gui::KermaMapWindow>(*w.app));
    grid = readText(w.file("B2F.dat"));
    fineGrid = readText(w.file("F2B.dat"));
    int n = 0;
    for (const char* b : {"Command1", "Command2", "Command5", "Command6", "Command8"})
      buttons[n++] = testing_gui::button(r, b)->isEnabled();
    plot = testing_gui::pictureBox(r, "Picture1")->record();
    const gui::LoadedResult& v = w.app->result.values();
    spectra = v.scatterSpectra;
    raw = v.scatterSpectraRaw;
    incident = v.incidentSpectrum;
    kerma = v.angleKerma;
    maxima = v.scatterMax;
    maxAll = v.scatterMaxAll;
    distance = w.app->result.focusSurfaceDistance();
    shortAxis = w.app->result.fieldShortAxis();
  }
  bool operator==(const Seen& o) const {
    return boxes == o.boxes && grid == o.grid && fineGrid == o.fineGrid &&
           std::equal(buttons, buttons + 5, o.buttons) && plot.size() == o.plot.size() &&
           spectra == o.spectra && raw == o.raw && incident == o.incident && kerma == o.kerma &&
           maxima == o.maxima && maxAll == o.maxAll && distance == o.distance &&
           shortAxis == o.shortAxis;
  }
};

// A conversion table for the eye-lens window: the factor grows with energy.
QByteArray doseTable() {
  QByteArray out;
  for (int i = 1; i <= 300; ++i) {
    const double e = 0.5 * i, air = 1000.0 / (e * e) + 0.5;
    out += QByteArray::number(e) + " " + QByteArray::number(air, 'E', 6) + " " +
           QByteArray::number(air * (0.5 + e / 150), 'E', 6) + "\r\n";
  }
  return out;
}

// A refined grid with its maximum `max` at (60, 120), the value the map's
// readout finds at x = 120, y = 240.
void writeFineGrid(const char* path, double max) {
  std::vector<float> v;
  for (int a = 1; a <= 201; ++a)
    for (int b = 1; b <= 201; ++b)
      v.push_back(float(0.8 * max * std::exp(-0.01 * std::hypot(b - 100, a - 100))));
  v[(120 - 1) * 201 + (60 - 1)] = float(max);
  formats::write_fine_kerma_grid(path, v);
}

// "a.data" at 120 kV and "b.data" at 80 kV with its own air kerma and a
// kerma grid that begins with .5000E-02.
void writeTwoResults(ResultsWorld& w) {
  formats::ScatterResult a = testing_gui::sampleResult();
  a.conditions[5] = 120.0f;
  testing_gui::writeResult(w.file("a.data"), a);
  formats::ScatterResult b = testing_gui::sampleResult();
  b.grid[1][1] = 5.0e-3f;
  for (int k = 1; k <= formats::kAngles; ++k) b.angle_kerma[k] *= 0.8f;
  testing_gui::writeResult(w.file("b.data"), b);
}

// The two results of writeTwoResults with their refined grids, 7.533E-03
// at its maximum for "a.data" and 6.392E-03 for "b.data", whose gridfine
// takes `bSeconds`; "a.data" loaded, its "F2B.dat" written.
gui::ResultsWindow& loadTheFirstOfTwoMaps(ResultsWorld& w, const char* bSeconds) {
  writeFineGrid("F2B.a", 7.533e-3);
  writeFineGrid("F2B.b", 6.392e-3);
  // The second result's grid begins with .5000E-02.
  testing_gui::installProgram(w, "gridfine",
                              "f=F2B.a; grep -q '.5000E-02' B2F.dat && f=F2B.b && sleep " +
                                  QByteArray(bSeconds) + "\ncp $f grid.$$ && mv grid.$$ F2B.dat\n");
  writeTwoResults(w);
  gui::ResultsWindow& r = w.open();
  w.load(QStringLiteral("a.data"));
  if (!QTest::qWaitFor([&] { return QFile::exists(w.file("F2B.dat")); }, 5000))
    qFatal("gridfine wrote no F2B.dat");
  return r;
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
    const gui::LoadedResult& v = w.app->result.values();
    double primaryPeak = 0;
    for (int i = 1; i <= 300; ++i) primaryPeak = std::max(primaryPeak, v.incidentSpectrum[i]);
    QCOMPARE(primaryPeak, 1.0);
    for (int j = 1; j <= 9; ++j) {
      double peak = 0;
      for (int i = 1; i <= 300; ++i) {
        peak = std::max(peak, v.scatterSpectra[j][i]);
        QCOMPARE(v.scatterSpectraRaw[j][i], read.scatter[j][i]);
      }
      QCOMPARE(peak, 1.0);
      QCOMPARE(v.angleKerma[j], read.angle_kerma[j]);
    }
    QVERIFY(v.scatterMax[1] > v.scatterMaxAll);
    QCOMPARE(v.scatterMaxAll, v.scatterMax[5]);
    QCOMPARE(w.app->result.focusSurfaceDistance(), 60.0);
    QCOMPARE(w.app->result.fieldShortAxis(), 15.0);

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
      spectra[e - 1] = w.app->result.values().scatterSpectra;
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
    // The map's beam edges stay those of the result loaded.
    QCOMPARE(w.app->result.focusSurfaceDistance(), 60.0);
    QCOMPARE(w.app->result.fieldShortAxis(), 15.0);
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
    const auto spectra = w.app->result.values().scatterSpectra;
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
    QVERIFY(spectra == w.app->result.values().scatterSpectra);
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
      // Its conditions are there, but the preview shows only what OK loads.
      QCOMPARE(w.messages.exclamations,
               QStringList{QStringLiteral(" The conditions of this file cannot be read (it may "
                                          "still be being written) ")});
      w.messages.clear();
      r.LoadResult();
      QCOMPARE(w.messages.exclamations,
               QStringList{QStringLiteral("\u3000This file cannot be read ")});
      QCOMPARE(readText(w.file("B2F.dat")), QByteArray("earlier\r\n"));
      QVERIFY(w.resultButtons(loadedBefore));
    }
  }

  // A load that fails changes nothing the user sees or uses, whether a
  // result was loaded before or not: the spectra are not left
  // un-normalised, the buttons do not open them, "B2F.dat" and "F2B.dat"
  // stay.
  void failedLoadChangesNothing_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("file");
    QTest::newRow("primary column of zeros") << 1 << "zero.data";
    QTest::newRow("air kerma beyond the double range") << 2 << "kerma.data";
    QTest::newRow("primary value beyond the double range") << 2 << "primary.data";
    QTest::newRow("far larger than any result") << 1 << "huge.data";
    QTest::newRow("gridfine cannot be started") << 2 << "a.data";
    // As a full disk or an interrupted copy leaves it.
    QTest::newRow("cut inside its last grid line") << 2 << "cutgrid.data";
    QTest::newRow("a grid number cut short, its line ended") << 1 << "shortgrid.data";
  }
  void failedLoadChangesNothing() {
    QFETCH(int, edition);
    QFETCH(QString, file);
    ResultsWorld w(edition);
    formats::ScatterResult z = testing_gui::sampleResult();
    for (int i = 1; i <= 300; ++i) z.primary[i] = 0;
    z.conditions[2] = 75;
    testing_gui::writeResult(w.file("zero.data"), z);
    // Line 303 ends with the air kerma at 45 degrees; line 80 holds the
    // primary value of bin 80 in columns 7 to 16, led by a blank.
    writePatchedResult(w.file("kerma.data"), testing_gui::sampleResult(), 303,
                       readLines(w.file("zero.data"))[302].size() - 10, ".1000E+999");
    writePatchedResult(w.file("primary.data"), testing_gui::sampleResult(), 80, 6, " .100E+999");
    // A whole result and then a long tail: a reader of the whole file
    // would find a result in it.
    testing_gui::writeResult(w.file("huge.data"), testing_gui::sampleResult());
    QVERIFY(QFile::resize(w.file("huge.data"), qint64(100) << 20));
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    const QByteArray whole = readText(w.file("a.data"));
    testing_gui::writeText(w.file("cutgrid.data"), whole.left(whole.size() - 60));
    // The last number of the grid, ".2381E-04", cut to ".23".
    testing_gui::writeText(w.file("shortgrid.data"),
                           whole.left(whole.size() - 13) + "        .23\r\n");
    const QString failed = edition == 1 ? QStringLiteral("このファイルは読み込めません")
                                        : QStringLiteral("\u3000This file cannot be read ");
    gui::ResultsWindow& r = w.open();
    for (bool loadedBefore : {false, true}) {
      if (loadedBefore) {
        w.installGridfine();
        w.load(QStringLiteral("a.data"));
        QTRY_COMPARE(w.gridfineRuns(), 1);
        // Ended, its "F2B.dat" whole: the comparison below sees only the load.
        QTRY_VERIFY(!w.app->programs.running(gui::Helper::Gridfine));
        QVERIFY(QFile::exists(w.file("F2B.dat")));
        r.ComputeShieldedKerma();
      }
      if (file == QLatin1String("a.data")) QFile::remove(w.programs.filePath("gridfine"));
      w.select(file);
      w.messages.clear();
      const Seen before(w);
      const int runs = w.gridfineRuns();
      r.LoadResult();
      QCOMPARE(w.messages.exclamations, QStringList{failed});
      QVERIFY(Seen(w) == before);
      QVERIFY(w.resultButtons(loadedBefore));
      QTest::qWait(100);
      QCOMPARE(w.gridfineRuns(), runs);
      if (!loadedBefore) {
        QVERIFY(!QFile::exists(w.file("B2F.dat")));
        continue;
      }
      // The earlier result is still whole: its primary curve fits the frame.
      const std::size_t from = testing_gui::pictureBox(r, "Picture1")->record().size();
      QTest::mouseClick(testing_gui::button(r, "Command5"), Qt::LeftButton);
      QCOMPARE(lowestY(opsSince(*testing_gui::pictureBox(r, "Picture1"), from)), 10.0);
    }
  }

  // photrak's small runs leave 30 degrees (or any angle) without a photon:
  // the column loads as zeros, its curve lies on the axis, its eye-lens
  // values are not computable, and the other angles are as ever.
  void anAngleWithoutPhotonsLoadsAsZeros() {
    ResultsWorld w(2);
    testing_gui::writeText(w.file("d-DperK.dDk"), doseTable());
    formats::ScatterResult r0 = testing_gui::sampleResult();
    for (int k : {1, 2})  // 30 and 45 degrees
      for (int i = 1; i <= 300; ++i) r0.scatter[k][i] = 0;
    r0.angle_kerma[1] = r0.angle_kerma[2] = 0;
    testing_gui::writeResult(w.file("small.data"), r0);
    gui::ResultsWindow& r = w.open();
    w.load(QStringLiteral("small.data"));
    QVERIFY2(w.messages.all.isEmpty(), qPrintable(w.messages.all.join('|')));
    QVERIFY(w.resultButtons(true));
    const gui::LoadedResult& v = w.app->result.values();
    for (int i = 1; i <= 300; ++i) {
      QCOMPARE(v.scatterSpectra[1][i], 0.0);
      QCOMPARE(v.scatterSpectra[2][i], 0.0);
    }
    QCOMPARE(v.scatterMax[2], 0.0);
    QCOMPARE(v.scatterMaxAll, v.scatterMax[5]);
    QCOMPARE(testing_gui::textBox(r, "Text6")->text(), QStringLiteral("0.000E+00"));

    // Its curve stays on the axis, on its own scale or the common one.
    for (bool common : {false, true}) {
      testing_gui::checkBox(r, "Check1")->setChecked(common);
      testing_gui::comboBox(r, "Combo1")->setCurrentText(QStringLiteral("45"));
      const std::size_t from = testing_gui::pictureBox(r, "Picture1")->record().size();
      r.DrawScatterSpectrum();
      const auto ops = opsSince(*testing_gui::pictureBox(r, "Picture1"), from);
      QCOMPARE(ops.size(), std::size_t(304));
      for (int i = 1; i <= 300; ++i) QCOMPARE(ops[i].y2, 510.0);
      QCOMPARE(ops[303].text, QStringLiteral("Scatter (45)"));
    }
    r.ComputeShieldedKerma();
    QCOMPARE(testing_gui::textBox(r, "Text18")->text(), QStringLiteral("0.000E+00"));

    // The eye-lens window: 45 degrees is not computable, 60 degrees is.
    QTest::mouseClick(testing_gui::button(r, "Command2"), Qt::LeftButton);
    auto& eye = gui::getWindow<gui::EyeLensWindow>(*w.app);
    QVERIFY(eye.isVisible());
    QTest::mouseClick(testing_gui::button(eye, "Command1"), Qt::LeftButton);
    QVERIFY2(w.messages.all.isEmpty(), qPrintable(w.messages.all.join('|')));
    QCOMPARE(eye.factorBox(2)->text(), QStringLiteral("not computable"));
    QCOMPARE(eye.doseBox(2)->text(), QStringLiteral("not computable"));
    QVERIFY(eye.factorBox(3)->text().startsWith(QLatin1String("0.")) ||
            eye.factorBox(3)->text().startsWith(QLatin1String("1.")));
    QVERIFY(eye.doseBox(3)->text().contains(QLatin1String("E-")));
  }

  // The shielded column belongs to the result it was computed for.
  void eachLoadEmptiesTheShieldedColumn() {
    ResultsWorld w(1);
    formats::ScatterResult b = testing_gui::sampleResult();
    for (int k = 1; k <= 9; ++k) b.angle_kerma[k] = 4e-10f;
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    testing_gui::writeResult(w.file("b.data"), b);
    gui::ResultsWindow& r = w.open();
    w.load(QStringLiteral("a.data"));
    r.ComputeShieldedKerma();
    QCOMPARE(testing_gui::textBox(r, "Text18")->text(), QStringLiteral("1.740E-04"));
    w.load(QStringLiteral("b.data"));
    QCOMPARE(testing_gui::textBox(r, "Text6")->text(), QStringLiteral("4.000E-10"));
    for (const QString& t : shieldedTexts(r)) QVERIFY2(t.isEmpty(), qPrintable(t));
    r.ComputeShieldedKerma();
    QCOMPARE(testing_gui::textBox(r, "Text18")->text(), QStringLiteral("4.000E-10"));
  }

  // Both editions share the result variables: a load in one window while
  // the other's load yields is ignored, so the raw spectra are never
  // copied from already normalised ones.
  void oneLoadAtATimeForBothEditions() {
    ResultsWorld w(1);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    gui::ResultsWindow& japanese = w.open();
    w.select(QStringLiteral("a.data"));
    auto& english = gui::getWindow<gui::ResultsWindow>(*w.app, gui::Edition::English);
    english.RefreshFileList();
    testing_gui::fileList(english, "File1")->setCurrentRow(0);
    QCOMPARE(english.selectedFileName(), QStringLiteral("a.data"));
    bool clicked = false;
    QTimer::singleShot(0, &english, [&] {
      clicked = true;
      testing_gui::button(english, "Command11")->click();
    });
    japanese.LoadResult();
    QVERIFY(clicked);
    QVERIFY2(w.messages.all.isEmpty(), qPrintable(w.messages.all.join('|')));
    const formats::ScatterResultText read =
        formats::read_scatter_result(QFile::encodeName(w.file("a.data")).toStdString());
    for (int j = 1; j <= 9; ++j)
      for (int i = 1; i <= 300; ++i)
        QCOMPARE(w.app->result.values().scatterSpectraRaw[j][i], read.scatter[j][i]);
    // Every start came before the load returned: once the run going has
    // ended, all have.
    QTRY_VERIFY(!w.app->programs.running(gui::Helper::Gridfine));
    QCOMPARE(w.gridfineRuns(), 1);
    QVERIFY(!testing_gui::button(english, "Command5")->isEnabled());
    QVERIFY(testing_gui::button(japanese, "Command5")->isEnabled());
    QVERIFY(!w.app->state.ResultLoadBusy);
    // Once finished, the other edition loads too.
    english.LoadResult();
    QTRY_COMPARE(w.gridfineRuns(), 2);
    QVERIFY(testing_gui::button(english, "Command5")->isEnabled());
  }

  // A result is some 38 KB: a far larger file, or a pipe or device under a
  // result's name, is refused at once, unread, by the preview and the load.
  void whatIsNoResultIsRefusedUnread_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("kind");
    QTest::newRow("1 GB file") << 2 << "huge";
    QTest::newRow("pipe") << 1 << "pipe";
    QTest::newRow("link to a device") << 2 << "device";
  }
  void whatIsNoResultIsRefusedUnread() {
    QFETCH(int, edition);
    QFETCH(QString, kind);
    ResultsWorld w(edition);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    testing_gui::writeResult(w.file("x.data"), testing_gui::sampleResult());
    gui::ResultsWindow& r = w.open();
    w.load(QStringLiteral("a.data"));
    // Its "F2B.dat" written, so that the comparison below sees only the refusal.
    QTRY_VERIFY(!w.app->programs.running(gui::Helper::Gridfine));
    // Listed as a result; what lies under the name changes after.
    QFile::remove(w.file("x.data"));
    if (kind == QLatin1String("huge")) {
      testing_gui::writeResult(w.file("x.data"), testing_gui::sampleResult());
      QVERIFY(QFile::resize(w.file("x.data"), qint64(1) << 30));
    } else if (kind == QLatin1String("pipe")) {
      QCOMPARE(::mkfifo(QFile::encodeName(w.file("x.data")).constData(), 0600), 0);
    } else {
      QVERIFY(QFile::link(QStringLiteral("/dev/zero"), w.file("x.data")));
    }
    w.select(QStringLiteral("x.data"));
    const QString notAResult =
        edition == 1
            ? QStringLiteral(" 結果ファイルではありません（通常のファイルでないか、大きすぎます） ")
            : QStringLiteral(" This is not a result file (not a plain file, or far too large) ");
    QCOMPARE(w.messages.exclamations, QStringList{notAResult});
    for (const QString& t : conditionTexts(r)) QVERIFY(t.isEmpty());
    QCOMPARE(w.app->result.focusSurfaceDistance(), 60.0);
    w.messages.clear();
    const Seen before(w);
    r.LoadResult();
    QCOMPARE(w.messages.exclamations.size(), 1);
    QVERIFY(Seen(w) == before);
    QVERIFY(w.resultButtons(true));
  }

  void loadingTwiceEqualsLoadingOnce() {
    ResultsWorld w(2);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    w.open();
    w.load(QStringLiteral("a.data"));
    const gui::LoadedResult once = w.app->result.values();
    const QByteArray grid = readText(w.file("B2F.dat"));
    w.results().LoadResult();
    const gui::LoadedResult& twice = w.app->result.values();
    QVERIFY(once.incidentSpectrum == twice.incidentSpectrum);
    QVERIFY(once.scatterSpectra == twice.scatterSpectra);
    QVERIFY(once.scatterSpectraRaw == twice.scatterSpectraRaw);
    QVERIFY(once.scatterMax == twice.scatterMax);
    QCOMPARE(once.scatterMaxAll, twice.scatterMaxAll);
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
        QCOMPARE(w.app->result.values().scatterSpectraRaw[j][i], read.scatter[j][i]);
    // Every start came before the load returned: once the run going has
    // ended, all have.
    QTRY_VERIFY(!w.app->programs.running(gui::Helper::Gridfine));
    QCOMPARE(w.gridfineRuns(), 1);
    QVERIFY(w.messages.all.isEmpty());
    // Once finished, OK works again.
    r.LoadResult();
    QTRY_COMPARE(w.gridfineRuns(), 2);
  }

  // Preview and OK read a file by one rule: the preview shows the
  // conditions of what OK loads and of nothing else, says "it may still be
  // being written" only of the start of a result, and calls what is no
  // result so. A UTF-8 byte-order mark, as a text editor may save one, is
  // passed over by both.
  void previewAndLoadAgree_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("preview");  // its message; none when it shows the conditions
    const QByteArray whole = resultText(testing_gui::sampleResult());
    QByteArray utf16 = "\xFF\xFE";
    for (char c : whole) utf16 += QByteArray(1, c) + '\0';
    QByteArray word = whole;
    word.replace(whole.indexOf("\r\n") + 2, 6, "  word");  // bin 2's energy
    formats::ScatterResult dark = testing_gui::sampleResult();
    for (int i = 1; i <= formats::kBins; ++i) dark.primary[i] = 0;
    const QString cut = QStringLiteral(
        " The conditions of this file cannot be read (it may still be being written) ");
    const QString notResult = QStringLiteral(
        " This is not a result file (its contents are not in the form of a result) ");
    const QString notResultJp =
        QStringLiteral(" 結果ファイルではありません（内容が結果ファイルの形式ではありません） ");
    QTest::newRow("UTF-8 byte-order mark") << 2 << "\xEF\xBB\xBF" + whole << QString();
    QTest::newRow("UTF-16") << 2 << utf16 << notResult;
    QTest::newRow("UTF-16, Japanese") << 1 << utf16 << notResultJp;
    QTest::newRow("cut inside its grid") << 2 << whole.left(whole.size() - 60) << cut;
    QTest::newRow("cut inside its grid, Japanese")
        << 1 << whole.left(whole.size() - 60)
        << QStringLiteral(" このファイルの条件を読み込めません（書き込み中かもしれません） ");
    QTest::newRow("a word among its numbers") << 2 << word << notResult;
    // The last number of the grid, ".2381E-04", cut to ".23".
    QTest::newRow("a grid number cut short, its line ended")
        << 1 << whole.left(whole.size() - 13) + "        .23\r\n"
        << notResultJp;
    QTest::newRow("no photons") << 2 << resultText(dark) << notResult;
  }
  void previewAndLoadAgree() {
    QFETCH(int, edition);
    QFETCH(QByteArray, text);
    QFETCH(QString, preview);
    ResultsWorld w(edition);
    testing_gui::writeText(w.file("x.data"), text);
    gui::ResultsWindow& r = w.open();
    w.select(QStringLiteral("x.data"));
    const bool loads = preview.isEmpty();
    if (loads) {
      QVERIFY(w.messages.all.isEmpty());
      QCOMPARE(conditionTexts(r), kSampleConditions);
    } else {
      QCOMPARE(w.messages.exclamations, QStringList{preview});
      for (const QString& t : conditionTexts(r)) QVERIFY(t.isEmpty());
    }
    w.messages.clear();
    r.LoadResult();
    QCOMPARE(w.messages.exclamations.isEmpty(), loads);
    QVERIFY(w.resultButtons(loads));
    if (loads)
      QCOMPARE(mapPanelTexts(gui::getWindow<gui::KermaMapWindow>(*w.app)), kSampleConditions);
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
    QVERIFY(!w.app->result.isLoaded());  // a preview loads nothing, beam edges included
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

  // A load ends the gridfine of an earlier load that still runs: however
  // slow, an older gridfine never writes its "F2B.dat" over a later load's.
  void aLoadEndsTheGridfineOfTheLoadBefore() {
    ResultsWorld w(2, false);
    // Each run copies the grid it was started for; the first one is slow.
    testing_gui::installProgram(w, "gridfine",
                                "cp B2F.dat grid.$$\n"
                                "if [ ! -e first.pid ]; then echo $$ > first.pid; sleep 1.5; fi\n"
                                "mv grid.$$ F2B.dat\n");
    formats::ScatterResult other = testing_gui::sampleResult();
    other.grid[1][1] = 5.0e-3f;
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    testing_gui::writeResult(w.file("b.data"), other);
    w.open();
    w.load(QStringLiteral("a.data"));
    const auto first = pid_t(testing_gui::notedPid(w.file("first.pid")));
    QVERIFY(first > 0);
    w.load(QStringLiteral("b.data"));
    QVERIFY(w.messages.all.isEmpty());
    const QByteArray grid = readText(w.file("B2F.dat"));
    QVERIFY(grid.contains(".5000E-02"));
    QTRY_COMPARE(readText(w.file("F2B.dat")), grid);
    QTRY_VERIFY(::kill(first, 0) != 0);
    QTest::qWait(2000);
    QCOMPARE(readText(w.file("F2B.dat")), grid);
  }

  // A map window left open across a load shows one result: its panel at
  // once, and its picture, "100 %" value and readout empty until the new
  // load's refined grid is drawn, never the earlier result's.
  void anOpenMapFollowsTheLoadedResult() {
    ResultsWorld w(2, false);
    gui::ResultsWindow& r = loadTheFirstOfTwoMaps(w, "0.5");
    QTest::mouseClick(testing_gui::button(r, "Command1"), Qt::LeftButton);
    auto& map = gui::getWindow<gui::KermaMapWindow>(*w.app);
    QTRY_VERIFY(map.isVisible());
    QCOMPARE(testing_gui::labelControl(map, "Label36")->text(), QStringLiteral("7.533E-03"));
    QCOMPARE(testing_gui::textBox(map, "Text9")->text(), QStringLiteral("120"));

    w.load(QStringLiteral("b.data"));
    QVERIFY(w.messages.all.isEmpty());
    QCOMPARE(testing_gui::textBox(map, "Text9")->text(), QStringLiteral("80"));
    QVERIFY(testing_gui::labelControl(map, "Label36")->text() != QStringLiteral("7.533E-03"));
    map.ReadoutKermaMap(Qt::NoButton, Qt::NoModifier, 120, 240);
    QVERIFY(testing_gui::pictureBox(map, "Picture1")->element(QStringLiteral("Label47")) !=
            nullptr);
    const auto readout = [&] {
      return testing_gui::pictureBox(map, "Picture1")
          ->elementAs<platform::LabelElement>(QStringLiteral("Label47"))
          .text();
    };
    QVERIFY(readout() != QStringLiteral("7.533E-03"));
    QTRY_COMPARE(testing_gui::labelControl(map, "Label36")->text(), QStringLiteral("6.392E-03"));
    QVERIFY(map.isVisible());
    QCOMPARE(int(testing_gui::pictureBox(map, "Picture1")->record().size()), 201 * 201 + 22);
    // The readout over the maximum reads the drawn map's own 100 %.
    map.ReadoutKermaMap(Qt::NoButton, Qt::NoModifier, 120, 240);
    QCOMPARE(readout(), QStringLiteral("6.392E-03"));
    QVERIFY(w.messages.all.isEmpty());
  }

  // The map button, then another result loaded while the press is still in
  // its first yield (as quick clicks on a busy program do): the map shows
  // the result loaded, panel and cells alike, never one over the other.
  void aMapPressAndALoadTogetherShowOneResult() {
    ResultsWorld w(2, false);
    gui::ResultsWindow& r = loadTheFirstOfTwoMaps(w, "0.3");
    bool loadedMeanwhile = false;
    QTimer::singleShot(0, &r, [&] {
      w.load(QStringLiteral("b.data"));
      loadedMeanwhile = true;
    });
    QTest::mouseClick(testing_gui::button(r, "Command1"), Qt::LeftButton);
    QVERIFY(loadedMeanwhile);
    auto& map = gui::getWindow<gui::KermaMapWindow>(*w.app);
    QVERIFY(testing_gui::settle(w));
    QTRY_VERIFY(map.isVisible());
    QCOMPARE(testing_gui::textBox(map, "Text9")->text(), QStringLiteral("80"));
    QCOMPARE(testing_gui::labelControl(map, "Label36")->text(), QStringLiteral("6.392E-03"));
    QVERIFY2(w.messages.all.isEmpty(), qPrintable(w.messages.all.join('|')));
  }

  // The map's beam edges are those of the result loaded, like its panel
  // and cells, whatever file was clicked in the list since; and they are
  // drawn after a second load as after the first.
  void theMapsBeamEdgesAreTheLoadedResults_data() {
    QTest::addColumn<bool>("loadTwice");
    QTest::newRow("another file clicked") << false;
    QTest::newRow("loaded twice") << true;
  }
  void theMapsBeamEdgesAreTheLoadedResults() {
    QFETCH(bool, loadTwice);
    ResultsWorld w(2, false);
    writeFineGrid("F2B.a", 7.533e-3);
    testing_gui::installProgram(w, "gridfine", "cp F2B.a grid.$$ && mv grid.$$ F2B.dat\n");
    formats::ScatterResult b = testing_gui::sampleResult();
    b.conditions[2] = 75.0f;
    b.conditions[4] = 10.0f;
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    testing_gui::writeResult(w.file("b.data"), b);
    gui::ResultsWindow& r = w.open();
    w.load(QStringLiteral("a.data"));
    if (loadTwice) w.load(QStringLiteral("a.data"));
    w.select(QStringLiteral("b.data"));
    QCOMPARE(testing_gui::textBox(r, "Text2")->text(), QStringLiteral("75"));
    QTest::mouseClick(testing_gui::button(r, "Command1"), Qt::LeftButton);
    auto& map = gui::getWindow<gui::KermaMapWindow>(*w.app);
    QTRY_VERIFY(map.isVisible());
    QCOMPARE(testing_gui::textBox(map, "Text2")->text(), QStringLiteral("60"));
    // Focus 60 cm, short axis 15 cm: from (-200, -40) to -200 -+ 2 * 15 * 80 / 60.
    for (const char* edge : {"Line3", "Line4"}) {
      const auto& line = testing_gui::pictureBox(map, "Picture1")
                             ->elementAs<platform::LineElement>(QString::fromLatin1(edge));
      QVERIFY2(line.isVisible(), edge);
      QCOMPARE(line.y1(), -40.0);
      QCOMPARE(line.x2(), edge == std::string_view("Line3") ? -240.0 : -160.0);
    }
  }

  // A map pressed just before the user leaves the results window (its
  // close box, or Exit) is dropped with its busy cursor: nothing opens
  // later over the start window.
  void aMapPressIsDroppedWhenItsWindowIsLeft_data() {
    QTest::addColumn<bool>("byExit");
    QTest::newRow("close box") << false;
    QTest::newRow("Exit") << true;
  }
  void aMapPressIsDroppedWhenItsWindowIsLeft() {
    QFETCH(bool, byExit);
    ResultsWorld w(2, false);
    // It works until the test lets it finish, however slow the machine.
    testing_gui::installProgram(w, "gridfine",
                                "until [ -e finish ]; do sleep 0.05; done\ncp B2F.dat F2B.dat\n");
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    gui::ResultsWindow& r = w.open();
    w.load(QStringLiteral("a.data"));
    QTest::mouseClick(testing_gui::button(r, "Command1"), Qt::LeftButton);
    QVERIFY(QGuiApplication::overrideCursor());
    if (byExit)
      QTest::mouseClick(testing_gui::button(r, "Command3"), Qt::LeftButton);
    else
      r.close();
    QTRY_VERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(w.app->programs.running(gui::Helper::Gridfine));
    testing_gui::writeText(w.file("finish"), "");
    QTRY_VERIFY(!w.app->programs.running(gui::Helper::Gridfine));
    QTest::qWait(100);
    QVERIFY(!gui::getWindow<gui::KermaMapWindow>(*w.app).isVisible());
    QVERIFY(w.messages.all.isEmpty());
    QVERIFY(!w.app->state.KermaMapBusy);
  }

  // The eye-lens window shows the name of the result it computes with: a
  // load shows the new name and empties the doses, which were the earlier
  // result's; the button names the loaded file, not one only previewed.
  void anOpenEyeLensWindowFollowsTheLoadedResult() {
    ResultsWorld w(2);
    testing_gui::writeText(w.file("d-DperK.dDk"), doseTable());
    writeTwoResults(w);
    gui::ResultsWindow& r = w.open();
    w.load(QStringLiteral("a.data"));
    QTest::mouseClick(testing_gui::button(r, "Command2"), Qt::LeftButton);
    auto& eye = gui::getWindow<gui::EyeLensWindow>(*w.app);
    QVERIFY(eye.isVisible());
    QTest::mouseClick(testing_gui::button(eye, "Command1"), Qt::LeftButton);
    const QString doseOfA = eye.doseBox(5)->text();
    QVERIFY(!doseOfA.isEmpty());

    w.load(QStringLiteral("b.data"));
    QCOMPARE(testing_gui::textBox(eye, "Text1")->text(), QStringLiteral("b.data"));
    for (int j = 2; j <= 8; ++j) {
      QVERIFY(eye.doseBox(j)->text().isEmpty());
      QVERIFY(eye.factorBox(j)->text().isEmpty());
    }
    QTest::mouseClick(testing_gui::button(eye, "Command1"), Qt::LeftButton);
    QVERIFY(!eye.doseBox(5)->text().isEmpty());
    QVERIFY(eye.doseBox(5)->text() != doseOfA);

    w.select(QStringLiteral("a.data"));  // previewed, not loaded
    QTest::mouseClick(testing_gui::button(r, "Command2"), Qt::LeftButton);
    QCOMPARE(testing_gui::textBox(eye, "Text1")->text(), QStringLiteral("b.data"));
    QVERIFY(w.messages.all.isEmpty());
  }

  // A result file replaced between its preview and OK: everything shown
  // after the load comes from the bytes the load read.
  void aLoadShowsTheConditionsItRead() {
    ResultsWorld w(1);
    writeTwoResults(w);
    w.open();
    w.select(QStringLiteral("a.data"));
    QCOMPARE(testing_gui::textBox(w.results(), "Text9")->text(), QStringLiteral("120"));
    QVERIFY(QFile::remove(w.file("a.data")));
    QVERIFY(QFile::copy(w.file("b.data"), w.file("a.data")));
    w.results().LoadResult();
    QVERIFY(w.messages.all.isEmpty());
    gui::ResultsWindow& r = w.results();
    QCOMPARE(testing_gui::textBox(r, "Text9")->text(), QStringLiteral("80"));
    QCOMPARE(conditionTexts(r), mapPanelTexts(gui::getWindow<gui::KermaMapWindow>(*w.app)));
    QVERIFY(readText(w.file("B2F.dat")).contains(".5000E-02"));
    QCOMPARE(w.app->result.focusSurfaceDistance(), 60.0);
  }

  // Each message names the file and what happened to it: a result read
  // whole whose "B2F.dat" cannot be written (a full disk, a folder of its
  // name) changes nothing and says so ...
  void editions_data() {
    QTest::addColumn<int>("edition");
    QTest::newRow("Japanese") << 1;
    QTest::newRow("English") << 2;
  }
  void aGridThatCannotBeWrittenIsNamed_data() { editions_data(); }
  void aGridThatCannotBeWrittenIsNamed() {
    QFETCH(int, edition);
    ResultsWorld w(edition);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    gui::ResultsWindow& r = w.open();
    QVERIFY(QDir(w.work.path()).mkdir(QStringLiteral("B2F.dat")));
    w.select(QStringLiteral("a.data"));
    const Seen before(w);
    r.LoadResult();
    QCOMPARE(w.messages.exclamations,
             QStringList{edition == 1 ? QStringLiteral(" B2F.dat を書き込めません ")
                                      : QStringLiteral(" B2F.dat cannot be written ")});
    QVERIFY(Seen(w) == before);
    QCOMPARE(w.gridfineRuns(), 0);
  }

  // ... and the map button names a gridfine that failed, in its own words
  // or, where it said nothing, by how it ended.
  void aFailedGridfineIsNamed_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QByteArray>("gridfine");
    QTest::addColumn<QString>("says");
    const QByteArray reporting = "echo 'gridfine: B2F.dat, line 3: not a number' >&2\nexit 2\n";
    QTest::newRow("its report, Japanese")
        << 1 << reporting
        << "gridfine が精密化したカーマ格子 \"F2B.dat\" を作れませんでした：\n"
           "gridfine: B2F.dat, line 3: not a number\n";
    QTest::newRow("its report, English")
        << 2 << reporting
        << "gridfine could not make the refined kerma grid \"F2B.dat\":\n"
           "gridfine: B2F.dat, line 3: not a number\n";
    QTest::newRow("silent") << 2 << QByteArray("exit 3\n") << ":\nexit status 3\n";
    QTest::newRow("crashed") << 1 << QByteArray("kill -9 $$\n") << "：\n異常終了しました\n";
  }
  void aFailedGridfineIsNamed() {
    QFETCH(int, edition);
    QFETCH(QByteArray, gridfine);
    QFETCH(QString, says);
    ResultsWorld w(edition, false);
    testing_gui::installProgram(w, "gridfine", gridfine);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    gui::ResultsWindow& r = w.open();
    w.load(QStringLiteral("a.data"));
    QVERIFY(w.messages.all.isEmpty());
    QTRY_VERIFY(!w.app->programs.running(gui::Helper::Gridfine));  // it has failed
    QTest::mouseClick(testing_gui::button(r, "Command1"), Qt::LeftButton);
    QTRY_COMPARE(w.messages.exclamations.size(), 1);
    QVERIFY2(w.messages.exclamations[0].contains(says), qPrintable(w.messages.exclamations[0]));
    QVERIFY(!gui::getWindow<gui::KermaMapWindow>(*w.app).isVisible());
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
      QCOMPARE(ops[i].y2, 510 - 500 * w.app->result.values().incidentSpectrum[i]);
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
    const gui::LoadedResult& v = w.app->result.values();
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
        QCOMPARE(top, 510 - 500 * v.scatterMax[k] / v.scatterMaxAll);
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
    const gui::LoadedResult& v = w.app->result.values();
    for (int j = 2; j <= 8; ++j) {
      double s = 0;
      for (int i = 1; i <= 300; ++i) s += std::exp(-m.MuLead[i] * 0.05) * v.scatterSpectraRaw[j][i];
      QCOMPARE(r.shieldedBox(j)->text(),
               QString::fromStdString(formats::picture_format(v.angleKerma[j] * s, "0.000E+00")));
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
    QTest::newRow("beyond the double range, English")
        << 2 << "1e400" << QStringLiteral(" The Pb shield thickness is too large to compute with ");
    QTest::newRow("beyond the double range, Japanese")
        << 1 << "1E999mm" << QStringLiteral(" 鉛防護厚が大きすぎて計算できません ");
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

  void enterTwiceComputesTheThicknessTyped_data() { testing_gui::addEnterKeyRows(); }
  void enterTwiceComputesTheThicknessTyped() {
    QFETCH(int, edition);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ResultsWorld w(edition);
    testing_gui::writeResult(w.file("a.data"), testing_gui::sampleResult());
    gui::ResultsWindow& r = w.open();
    w.load(QStringLiteral("a.data"));
    QApplication::setActiveWindow(&r);
    QVERIFY(QTest::qWaitForWindowActive(&r));
    QLineEdit* thickness = testing_gui::textBox(r, "Text5");
    QPushButton* shield = testing_gui::button(r, "Command8");
    // Keys go where the keyboard focus is, as the user's do.
    const auto typeKey = [&] {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    };
    thickness->setFocus();
    QTRY_VERIFY(thickness->hasFocus());
    thickness->selectAll();
    QTest::keyClicks(thickness, QStringLiteral("0.25"));
    QTest::mouseClick(shield, Qt::LeftButton);
    const QStringList quarter = shieldedTexts(r);

    thickness->setFocus();
    thickness->selectAll();
    QTest::keyClicks(thickness, QStringLiteral("1"));
    typeKey();  // the focus moves to the button, nothing is computed
    QTRY_VERIFY(shield->hasFocus());
    QCOMPARE(shieldedTexts(r), quarter);
    typeKey();  // the button is pressed
    const QStringList oneMillimetre = shieldedTexts(r);
    QVERIFY(oneMillimetre != quarter);
    r.ComputeShieldedKerma();
    QCOMPARE(shieldedTexts(r), oneMillimetre);
    QVERIFY(w.messages.all.isEmpty());
    QCOMPARE(thickness->text(), QStringLiteral("1"));
  }
};

QTEST_MAIN(ResultsWindowTest)
#include "results_window_test.moc"
