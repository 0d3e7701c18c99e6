// The map window driven as the results window drives it: the map button on
// a written "F2B.dat", the drawing record and pixels of both views, the
// scene elements placed by the map and flip buttons, Close, the legend,
// the mouse readout, broken or late files, a second press inside a yield
// and the window closed inside a yield.
#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <cmath>

#include <formats/work_files.h>

#include "model/kerma_map.h"
#include "result_fixture.h"
#include "windows/kerma_map_window.h"

using platform::DrawOp;
using platform::LabelElement;
using platform::LineElement;
using platform::ShapeElement;
using testing_gui::TestWorld;

namespace {

// One value per cell of the 201 by 201 grid; the drawing record starts with exactly this many
// filled boxes, one per value, before the grid lines.
constexpr int kCells = 201 * 201;
// The largest value in the fixture; once the map button has converted the values to percentages it
// becomes 100, and the other chosen cells are fractions of it.
constexpr double kMax = 2.5e-3;

// Values in file order with chosen cells: the maximum at (60, 120) and
// (61, 120), exactly 90 % at (10, 10), exactly 5 % at (11, 10), negative
// at (12, 10); a smooth fall-off elsewhere.
std::vector<float> fixtureValues() {
  // Reserving up front keeps the 40401 push_backs from reallocating; the vector is filled in the
  // same order the file stores its values.
  std::vector<float> v;
  v.reserve(kCells);
  // The outer loop runs over a and the inner one over b, so b changes fastest and the value for
  // (b, a) sits at index (a - 1) * 201 + (b - 1).
  for (int a = 1; a <= 201; ++a)
    for (int b = 1; b <= 201; ++b)
      v.push_back(static_cast<float>(0.8 * kMax * std::exp(-0.01 * std::hypot(b - 100, a - 100))));
  // Turns (b, a) into a reference into the file-order vector; for example (60, 120) gives 119 *
  // 201 + 59 = 23978.
  auto at = [&](int b, int a) -> float& { return v[(a - 1) * 201 + (b - 1)]; };
  // Two neighbouring cells share the maximum, so the tests can check that a tie still colours both
  // cells white.
  at(60, 120) = at(61, 120) = static_cast<float>(kMax);
  // Exactly 90 % of the maximum; the map button must paint this cell red.
  at(10, 10) = static_cast<float>(0.9 * kMax);
  // Exactly 5 %; the map button paints it the same grey as the negative cell next to it.
  at(11, 10) = static_cast<float>(0.05 * kMax);
  // A negative value; the readout must still show it, with a leading minus sign.
  at(12, 10) = static_cast<float>(-0.01 * kMax);
  return v;
}

void writeFixture() {
  // Writes under the fine grid name relative to the current folder, which is where the map button
  // looks for the file in these tests.
  formats::write_fine_kerma_grid(formats::kFineKermaGridName, fixtureValues());
}

// Gets the map window and sets the gridfine wait to zero milliseconds, so a press that finds no
// usable file reports it instead of waiting. Tests that need the real wait take the window through
// getWindow directly.
gui::KermaMapWindow& form3(TestWorld& world) {
  auto& form = gui::getWindow<gui::KermaMapWindow>(*world.app);
  // This runs after getWindow, so the window's own loading has already happened when the wait is
  // cleared.
  world.app->gridfineWaitMs = 0;
  return form;
}

// The filled box drawn for grid value (b, a).
const DrawOp& cellOp(const gui::KermaMapWindow& form, int b, int a) {
  // The cells are the first kCells entries of Picture1's record, in file order. at() throws if the
  // record is shorter, which turns a missing drawing into a failed test rather than a bad read.
  return testing_gui::pictureBox(form, "Picture1")->record().at((a - 1) * 201 + (b - 1));
}

// The corners are kept in their recorded order, not normalised, so in the flipped view the
// rectangle has a negative height. The comparisons therefore also check which corner came first.
QRectF opCorners(const DrawOp& op) { return {QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)}; }

// Looks up a named scene element on Picture1 and returns a reference, so the tests can read and
// compare its coordinates in scene units.
LineElement& line(gui::KermaMapWindow& form, const char* name) {
  return testing_gui::pictureBox(form, "Picture1")
      ->elementAs<LineElement>(QString::fromLatin1(name));
}
LabelElement& label(gui::KermaMapWindow& form, const char* name) {
  return testing_gui::pictureBox(form, "Picture1")
      ->elementAs<LabelElement>(QString::fromLatin1(name));
}
ShapeElement& shape(gui::KermaMapWindow& form, const char* name) {
  return testing_gui::pictureBox(form, "Picture1")
      ->elementAs<ShapeElement>(QString::fromLatin1(name));
}

// The six angle captions in a fixed order; the flipped view reverses their texts, so one list
// comparison checks every caption at once.
QStringList angleCaptions(gui::KermaMapWindow& form) {
  QStringList texts;
  for (const char* n : {"Label63", "Label64", "Label65", "Label67", "Label68", "Label69"})
    texts << label(form, n).text();
  return texts;
}

// Everything that tells the views apart, in one place.
void verifyNormalScene(gui::KermaMapWindow& form, double yCaptionTop) {
  QCOMPARE(label(form, "Label44").top(), yCaptionTop);
  QCOMPARE(line(form, "Line15").y1(), 250.0);
  for (const char* s : {"Shape1", "Shape3", "Shape5"}) QCOMPARE(shape(form, s).top(), 250.0);
  QCOMPARE(angleCaptions(form), (QStringList{"45", "60", "75", "105", "120", "135"}));
  QCOMPARE(label(form, "Label62").top(), 380.0);
  QCOMPARE(label(form, "Label70").top(), 396.0);
  // Cell b spans x from 2b - 3 to 2b - 2, and y follows the same rule for a. So (1, 1) runs from
  // -1 to 0 and (201, 201) from 399 to 400.
  QCOMPARE(opCorners(cellOp(form, 1, 1)), QRectF(QPointF(-1, -1), QPointF(0, 0)));
  QCOMPARE(opCorners(cellOp(form, 201, 201)), QRectF(QPointF(399, 399), QPointF(400, 400)));
}

void verifyFlippedScene(gui::KermaMapWindow& form) {
  QCOMPARE(label(form, "Label44").top(), 110.0);
  QCOMPARE(line(form, "Line15").y1(), 150.0);
  for (const char* s : {"Shape1", "Shape3", "Shape5"}) QCOMPARE(shape(form, s).top(), 200.0);
  QCOMPARE(angleCaptions(form), (QStringList{"135", "120", "105", "75", "60", "45"}));
  QCOMPARE(label(form, "Label62").top(), 30.0);
  QCOMPARE(label(form, "Label70").top(), 70.0);
  // Flipping mirrors y as 398 - y. Cell (1, 1) goes from y -1..0 to 399..398, and (201, 201) from
  // 399..400 to -1..-2, with the corners kept in drawing order.
  QCOMPARE(opCorners(cellOp(form, 1, 1)), QRectF(QPointF(-1, 399), QPointF(0, 398)));
  QCOMPARE(opCorners(cellOp(form, 201, 201)), QRectF(QPointF(399, -1), QPointF(400, -2)));
}

// The 22 grid lines after the cells, grey, one pixel wide.
void verifyGridLines(const gui::KermaMapWindow& form) {
  const auto& record = testing_gui::pictureBox(form, "Picture1")->record();
  // The record holds nothing but the cells and these lines, so a second drawing appended to the
  // first would change this count.
  QCOMPARE(int(record.size()), kCells + 22);
  for (int k = 0; k < 22; ++k) {
    const DrawOp& op = record[kCells + k];
    QCOMPARE(op.kind, DrawOp::Kind::Line);
    QCOMPARE(op.color, QColor(128, 128, 128));
    QCOMPARE(op.width, 1);
    // k % 11 gives 0, 40, ..., 400. The first eleven lines are vertical at x = at and run from y
    // 410 down to -10; the next eleven are horizontal at y = at and run from x -10 to 410.
    const double at = 40.0 * (k % 11);
    if (k < 11)
      QCOMPARE(opCorners(op), QRectF(QPointF(at, 410), QPointF(at, -10)));
    else
      QCOMPARE(opCorners(op), QRectF(QPointF(-10, at), QPointF(410, at)));
  }
}

}  // namespace

class MapWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // Loading the window, before any press, draws only the legend and leaves the readout hidden and
  // empty. Every text box named here must also exist.
  void loadDrawsLegendAndRestingReadout() {
    TestWorld world;
    auto& form = form3(world);
    QVERIFY(!form.isVisible());
    const auto& legend = testing_gui::pictureBox(form, "Picture7")->record();
    // The legend in Picture7 has eleven boxes, 30 wide and 10 high, stacked downward from y 0.
    // Each box takes the colour its band reports.
    QCOMPARE(int(legend.size()), 11);
    const auto& bands = gui::kerma_map::bands();
    for (int k = 0; k < 11; ++k) {
      QCOMPARE(legend[k].kind, DrawOp::Kind::FilledBox);
      QCOMPARE(opCorners(legend[k]), QRectF(QPointF(0, 10 * k), QPointF(30, 10 * k + 10)));
      QCOMPARE(legend[k].color, bands[k].legendColor());
    }
    // A literal colour for one band, so that a change to the band table shows up here and not only
    // in the legend drawn from it.
    QCOMPARE(legend[4].color, QColor(146, 208, 80));
    QVERIFY(!line(form, "Line41").isVisible());
    QVERIFY(!line(form, "Line42").isVisible());
    for (const char* n : {"Label39", "Label40", "Label45", "Label47"})
      QCOMPARE(label(form, n).text(), QString());
    for (QLineEdit* box :
         {testing_gui::textBox(form, "Text9"), testing_gui::textBox(form, "Text8"),
          testing_gui::textBox(form, "Text12"), testing_gui::textBox(form, "Text10"),
          testing_gui::textBox(form, "Text11"), testing_gui::textBox(form, "Text2"),
          testing_gui::textBox(form, "Text3"), testing_gui::textBox(form, "Text4"),
          testing_gui::textBox(form, "Text25")})
      QVERIFY(box && box->text().isEmpty());
    QCOMPARE(form.windowTitle(), QStringLiteral("Air kerma distribution"));
  }

  // A press of the map button reads the file, converts the values to percentages, shows the window
  // and draws the normal view.
  void mapButtonDrawsTheNormalView() {
    TestWorld world;
    writeFixture();
    testing_gui::loadBeamGeometry(*world.app, 60, 20);
    auto& form = form3(world);
    // The window is flipped before the press, so the unflipped check below shows that the map
    // button always returns to the normal view.
    form.FlipKermaMap();
    form.ShowKermaMap();
    QVERIFY(world.messages.all.isEmpty());
    QVERIFY(form.isVisible());
    const gui::RefinedMap& m = *world.app->result.refinedMap();
    QVERIFY(!form.isFlipped());
    // The maximum is kept in kerma units, while KermaMap now holds percentages of it: 2.5e-3
    // becomes 100 for the maximal cell.
    QCOMPARE(m.KermaMapMax, 2.5e-3);  // as written, " .2500E-02"
    QCOMPARE(testing_gui::labelControl(form, "Label36")->text(), QStringLiteral("2.500E-03"));
    QCOMPARE(m.KermaMap[60][120], 100.0);

    // 340 is where the map button puts the caption; flipping back from the flipped view puts it at
    // 320 instead.
    verifyNormalScene(form, 340);
    verifyGridLines(form);
    // Both maxima white, the band bounds as the table says.
    QCOMPARE(cellOp(form, 60, 120).color, QColor(255, 255, 255));
    QCOMPARE(cellOp(form, 61, 120).color, QColor(255, 255, 255));
    // The band limits are inclusive at 90 %, which gives red. Exactly 5 % falls into the same
    // lowest grey as a negative value.
    QCOMPARE(cellOp(form, 10, 10).color, QColor(255, 0, 0));
    QCOMPARE(cellOp(form, 11, 10).color, QColor(200, 200, 200));
    QCOMPARE(cellOp(form, 12, 10).color, QColor(200, 200, 200));
    // The neighbour of the maximum is still drawn as a box; only its kind is checked here, not its
    // colour.
    QCOMPARE(cellOp(form, 59, 120).kind, DrawOp::Kind::FilledBox);

    // Pixels: 1 unit a pixel, origin of the scene at pixel (250, 500).
    const QImage& img = testing_gui::pictureBox(form, "Picture1")->image();
    // Scene x -1 maps to pixel 249 and y -1 to pixel 501, because y grows upward; that pixel lies
    // inside cell (1, 1).
    QCOMPARE(img.pixelColor(249, 501).rgb(), cellOp(form, 1, 1).color.rgb());
    // Scene (0, 0) lies on the first vertical and the first horizontal grid line. The lines are
    // drawn after the cells, so grey covers the cell colour there.
    QCOMPARE(img.pixelColor(250, 500).rgb(), QColor(128, 128, 128).rgb());  // grid over cells
    // (117, 237) is the lower-left corner of cell (60, 120), since 2 * 60 - 3 = 117 and 2 * 120 -
    // 3 = 237.
    const QPointF white =
        testing_gui::pictureBox(form, "Picture1")->toPixel(2 * 60 - 3, 2 * 120 - 3);
    QCOMPARE(img.pixelColor(white.toPoint()).rgb(), QColor(255, 255, 255).rgb());

    // Beam edges for F = 60, S = 20.
    const LineElement& left = line(form, "Line3");
    const LineElement& right = line(form, "Line4");
    QVERIFY(left.isVisible() && right.isVisible());
    QCOMPARE(QLineF(left.x1(), left.y1(), left.x2(), left.y2()),
             QLineF(-200, -40, -200 - 160.0 / 3, 280));
    QCOMPARE(QLineF(right.x1(), right.y1(), right.x2(), right.y2()),
             QLineF(-200, -40, -200 + 160.0 / 3, 280));
  }

  void flipFlipAndClose() {
    TestWorld world;
    writeFixture();
    testing_gui::loadBeamGeometry(*world.app, 60, 20);
    auto& form = form3(world);
    form.ShowKermaMap();
    // A heap copy of the percentage array, so that after the flips the test can check that the
    // stored values are unchanged.
    const auto percentages =
        std::make_unique<gui::KermaMapArray>(world.app->result.refinedMap()->KermaMap);
    const QString hundred = testing_gui::labelControl(form, "Label36")->text();
    // The flip works on what was read: the file may be gone.
    QFile::remove(QString::fromLatin1(formats::kFineKermaGridName));

    // Command2 is the flip button; the flip must redraw from the values kept in memory, because
    // the file is gone by now.
    QTest::mouseClick(testing_gui::button(form, "Command2"), Qt::LeftButton);
    QVERIFY(form.isFlipped());
    verifyFlippedScene(form);
    verifyGridLines(form);
    QCOMPARE(cellOp(form, 60, 120).color, QColor(255, 255, 255));
    // Flipped, the edges start at y 440 and end at y 120, while x2 keeps its normal-view value.
    QCOMPARE(line(form, "Line3").y1(), 440.0);
    QCOMPARE(line(form, "Line3").y2(), 120.0);
    QCOMPARE(line(form, "Line3").x2(), -200 - 160.0 / 3);
    QCOMPARE(line(form, "Line4").x2(), -200 + 160.0 / 3);
    QVERIFY(world.app->result.refinedMap()->KermaMap == *percentages);
    QCOMPARE(testing_gui::labelControl(form, "Label36")->text(), hundred);

    QTest::mouseClick(testing_gui::button(form, "Command2"), Qt::LeftButton);
    QVERIFY(!form.isFlipped());
    // After flipping back, the caption top is 320, not the 340 of a map-button press.
    verifyNormalScene(form, 320);
    QCOMPARE(line(form, "Line4").y1(), -40.0);
    QCOMPARE(line(form, "Line4").y2(), 280.0);

    // Flip, Close, map button: the whole scene in the normal view again.
    writeFixture();
    form.FlipKermaMap();
    // Command1 is Close. It hides the window but leaves the flipped state and the whole scene as
    // they were.
    QTest::mouseClick(testing_gui::button(form, "Command1"), Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QVERIFY(form.isFlipped());
    verifyFlippedScene(form);  // Close changes nothing
    form.ShowKermaMap();
    QVERIFY(form.isVisible());
    QVERIFY(!form.isFlipped());
    verifyNormalScene(form, 340);
    // A single creation shows that Close hid the window rather than destroying it, and that the
    // map button reused it.
    QCOMPARE(world.app->windows.creations(gui::windowKey<gui::KermaMapWindow>()), 1);
  }

  void beamEdgesInTheFlippedView() {
    TestWorld world;
    writeFixture();
    testing_gui::loadBeamGeometry(*world.app, 60, 20);
    auto& form = form3(world);
    form.ShowKermaMap();
    form.FlipKermaMap();
    for (const char* n : {"Line3", "Line4"}) {
      QCOMPARE(line(form, n).x1(), -200.0);
      QCOMPARE(line(form, n).y1(), 440.0);
      QCOMPARE(line(form, n).y2(), 120.0);
    }
  }

  // A focus distance of zero or below leaves both beam edges hidden in either view.
  void noFocusDistanceNoBeamEdges() {
    for (double f : {0.0, -30.0}) {
      TestWorld world;
      writeFixture();
      testing_gui::loadBeamGeometry(*world.app, f, 20);
      auto& form = form3(world);
      form.ShowKermaMap();
      QVERIFY(form.isVisible());
      QVERIFY(!line(form, "Line3").isVisible());
      QVERIFY(!line(form, "Line4").isVisible());
      form.FlipKermaMap();
      QVERIFY(!line(form, "Line3").isVisible());
      // Even hidden, the edge coordinates must stay finite for a focus distance of zero or below.
      for (const char* n : {"Line3", "Line4"}) QVERIFY(std::isfinite(line(form, n).x2()));
      // A later result with a focus brings them back: the open map follows it.
      testing_gui::loadBeamGeometry(*world.app, 60, 20);
      QTRY_VERIFY(line(form, "Line3").isVisible());
      // -40 is where the normal view starts an edge (flipped gives 440), so the map that follows
      // the new load shows it unflipped.
      QCOMPARE(line(form, "Line3").y1(), -40.0);
    }
  }

  void readout_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<QString>("xText");
    QTest::addColumn<QString>("yText");
    // Empty percent text goes with a kerma of 0.000E+00; in these rows that happens when x or y
    // maps to index 0.
    QTest::addColumn<QString>("percent");  // "" also for the index-0 elements
    QTest::addColumn<QString>("kerma");
    // Fixture of this test: KermaMap(b, a) = b + a / 1000 percent of 2E-03.
    QTest::newRow("corner inside, normal") << 400.0 << 400.0 << false << "150"
                                           << "50"
                                           << "200.2"
                                           << "4.004E-03";
    // Flipped, y 400 gives a = 1, so the value is 200.001, shown as 200.0 and 4.000E-03.
    QTest::newRow("corner inside, flipped") << 400.0 << 400.0 << true << "150"
                                            << "-50"
                                            << "200.0"
                                            << "4.000E-03";
    QTest::newRow("index 0 across") << 1.0 << 100.0 << false << "50"
                                    << "-25"
                                    << ""
                                    << "0.000E+00";
    QTest::newRow("index 0 down, normal") << 100.0 << 1.0 << false << "75"
                                          << "-50"
                                          << ""
                                          << "0.000E+00";
    // Flipped, y 0 gives a = 201, so x 100 gives b = 50 and a value of 50.201, shown as 50.2 and
    // 1.004E-03.
    QTest::newRow("y 0 flipped reaches line 201") << 100.0 << 0.0 << true << "75"
                                                  << "50"
                                                  << "50.2"
                                                  << "1.004E-03";
  }
  void readout() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, flipped);
    QFETCH(QString, xText);
    QFETCH(QString, yText);
    QFETCH(QString, percent);
    QFETCH(QString, kerma);
    TestWorld world;
    // The map is handed over directly, without a file, so each value encodes its own b and a.
    auto m = std::make_unique<gui::RefinedMap>();
    for (int b = 1; b <= 201; ++b)
      for (int a = 1; a <= 201; ++a) m->KermaMap[b][a] = b + a / 1000.0;
    m->KermaMapMax = 2e-3;
    // Kept against the current load count; the call returns true when the map is taken.
    QVERIFY(world.app->result.keepRefinedMap(world.app->result.loads(), std::move(m)));
    auto& form = form3(world);
    if (flipped) form.FlipKermaMap();
    form.ReadoutKermaMap(Qt::NoButton, Qt::NoModifier, x, y);
    QVERIFY(line(form, "Line41").isVisible() && line(form, "Line42").isVisible());
    // The horizontal cross-hair runs at the pointer's y from x -34, and the vertical one at the
    // pointer's x down to y -28.
    QCOMPARE(line(form, "Line41").y1(), y);
    QCOMPARE(line(form, "Line41").y2(), y);
    QCOMPARE(line(form, "Line41").x1(), -34.0);
    QCOMPARE(line(form, "Line42").x1(), x);
    QCOMPARE(line(form, "Line42").y2(), -28.0);
    QCOMPARE(label(form, "Label39").text(), xText);
    QCOMPARE(label(form, "Label40").text(), yText);
    QCOMPARE(label(form, "Label45").text(), percent);
    QCOMPARE(label(form, "Label47").text(), kerma);

    // Just off the map everything hides and empties.
    form.ReadoutKermaMap(Qt::NoButton, Qt::NoModifier, 400.5f, y);
    QVERIFY(!line(form, "Line41").isVisible() && !line(form, "Line42").isVisible());
    for (const char* n : {"Label39", "Label40", "Label45", "Label47"})
      QCOMPARE(label(form, n).text(), QString());
  }

  void readoutOfTheMaximumMatchesTheHundredPercentBox() {
    TestWorld world;
    writeFixture();
    auto& form = form3(world);
    form.ShowKermaMap();
    // Grid value (60, 120) is looked up at x = 120, y = 240 in the normal view.
    form.ReadoutKermaMap(Qt::NoButton, Qt::NoModifier, 120, 240);
    QCOMPARE(label(form, "Label45").text(), QStringLiteral("100.0"));
    // The readout formats the kerma of the maximal cell exactly as the 100 % label does.
    QCOMPARE(label(form, "Label47").text(), testing_gui::labelControl(form, "Label36")->text());
    // x 24 and y 20 give (12, 10), the negative cell, so the percent text starts with a minus
    // sign.
    form.ReadoutKermaMap(Qt::NoButton, Qt::NoModifier, 24, 20);  // (12, 10), negative
    QVERIFY(label(form, "Label45").text().startsWith(QLatin1Char('-')));
    // The real pointer reaches the handler in scene units.
    form.show();
    QTest::mouseMove(
        testing_gui::pictureBox(form, "Picture1"),
        testing_gui::pictureBox(form, "Picture1")->toPixel(120, 240).toPoint() + QPoint(2, 2));
    QCOMPARE(label(form, "Label39").text(), QStringLiteral("80"));
    QCOMPARE(label(form, "Label40").text(), QStringLiteral("10"));
  }

  void filesThatCannotBeDrawnAreReported_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QByteArray>("content");  // "-": no file, "/": a folder
    QTest::addColumn<QString>("says");
    QTest::newRow("missing") << 2 << QByteArray("-") << "no gridfine is working on it";
    // 1000 values is far short of the 40401 that a full grid needs.
    QTest::newRow("short") << 2 << QByteArray(" .1000E-02\r\n").repeated(1000) << "201 x 201";
    QTest::newRow("asterisks") << 2
                               << (QByteArray(" *********") +
                                   QByteArray(" .1E-02").repeated(kCells))
                               << "201 x 201";
    QTest::newRow("beyond the double range")
        << 2
        << (QByteArray(" .1E-02").repeated(500) + "\r\n 1E999" +
            QByteArray(" .1E-02").repeated(kCells))
        << "line 2 cannot be read";
    QTest::newRow("no value above 0")
        << 2 << QByteArray(" .0000E+00").repeated(kCells) << "above 0";
    // Named as what it is, not as a grid short of numbers.
    QTest::newRow("a folder") << 2 << QByteArray("/") << "not a plain file";
    QTest::newRow("a folder, Japanese") << 1 << QByteArray("/") << "通常のファイルではない";
    // The Japanese edition's map button speaks Japanese.
    QTest::newRow("missing, Japanese") << 1 << QByteArray("-") << "gridfine もそれを作っていません";
    QTest::newRow("short, Japanese")
        << 1 << QByteArray(" .1000E-02\r\n").repeated(1000) << "201 x 201 個の数値がない";
    QTest::newRow("no value above 0, Japanese")
        << 1 << QByteArray(" .0000E+00").repeated(kCells) << "0 を超える空気カーマがない";
  }
  void filesThatCannotBeDrawnAreReported() {
    QFETCH(int, edition);
    QFETCH(QByteArray, content);
    QFETCH(QString, says);
    TestWorld world;
    // Edition 1 gives the Japanese messages and edition 2 the English ones.
    world.app->state.Edition = static_cast<gui::Edition>(edition);
    // A map kept beforehand; a failed press must leave its values and maximum untouched.
    auto earlier = std::make_unique<gui::RefinedMap>();
    earlier->KermaMap[5][5] = 42;
    earlier->KermaMapMax = 1e-3;
    QVERIFY(world.app->result.keepRefinedMap(world.app->result.loads(), std::move(earlier)));
    const QString path = world.file(formats::kFineKermaGridName);
    if (content == "/")
      QVERIFY(QDir().mkdir(path));
    else if (content != "-")
      testing_gui::writeText(path, content);
    auto& form = form3(world);
    // Flipped before the press, so the test can also check that a failed press keeps the flip and
    // adds nothing to the record.
    form.FlipKermaMap();
    const std::size_t drawn = testing_gui::pictureBox(form, "Picture1")->record().size();
    form.ShowKermaMap();
    QCOMPARE(world.messages.exclamations.size(), 1);
    QVERIFY2(world.messages.exclamations[0].contains(says),
             qPrintable(world.messages.exclamations[0]));
    QVERIFY(!form.isVisible());
    QCOMPARE(testing_gui::pictureBox(form, "Picture1")->record().size(), drawn);
    const gui::RefinedMap& m = *world.app->result.refinedMap();
    QCOMPARE(m.KermaMap[5][5], 42.0);
    QCOMPARE(m.KermaMapMax, 1e-3);
    QVERIFY(form.isFlipped());
    // The busy flag must be cleared again on every failure, or later presses would find the button
    // still busy.
    QVERIFY(!world.app->state.KermaMapBusy);
  }

  // While "F2B.dat" is absent and the gridfine of the load still runs, the
  // map button waits for it however long it takes (within reason), with
  // events running under the busy cursor.
  void waitsForTheLoadsGridfineWithEventsRunning() {
    TestWorld world;
    // Written under another name; the script renames it after 2.5 s, so the fine grid file appears
    // whole in one step.
    formats::write_fine_kerma_grid("F2B.ready", fixtureValues());
    testing_gui::installProgram(world, "gridfine", "sleep 2.5\nmv F2B.ready F2B.dat\n");
    QVERIFY(world.app->programs.start(gui::Helper::Gridfine));
    // Taken without form3, so the default gridfine wait stays in force.
    auto& form = gui::getWindow<gui::KermaMapWindow>(*world.app);
    int ticks = 0;
    bool busyCursor = false;
    // The timer fires only while events run. Each tick counts, and the tick also notes whether the
    // override cursor is the wait cursor.
    QTimer watch;
    watch.setInterval(100);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      ++ticks;
      const QCursor* c = QGuiApplication::overrideCursor();
      busyCursor = busyCursor || (c && c->shape() == Qt::WaitCursor);
    });
    watch.start();
    form.ShowKermaMap();
    QTRY_VERIFY_WITH_TIMEOUT(!world.app->programs.waiting(), 10000);
    watch.stop();
    QVERIFY2(world.messages.all.isEmpty(), qPrintable(world.messages.all.join('|')));
    QVERIFY(form.isVisible());
    QCOMPARE(world.app->result.refinedMap()->KermaMap[60][120], 100.0);
    // More than five 100 ms ticks means events kept running for over half a second of the wait.
    QVERIFY(ticks > 5);
    QVERIFY(busyCursor);
    // The override cursor is gone once the wait is over.
    QVERIFY(!QGuiApplication::overrideCursor());
  }

  // A file that can never become whole is reported at once, without
  // waiting: one that is there (gridfine writes it in one step) but
  // malformed, and one that is absent with no gridfine working on it.
  void whatCannotComeIsReportedAtOnce_data() {
    QTest::addColumn<int>("edition");
    // An empty entry means no gridfine is started at all.
    QTest::addColumn<QByteArray>("gridfine");  // "": no load started one
    QTest::addColumn<bool>("present");         // a malformed "F2B.dat"
    QTest::addColumn<QString>("says");
    // "sleep 30" keeps gridfine running, yet a malformed file that is already present is reported
    // without waiting.
    QTest::newRow("malformed while gridfine runs")
        << 1 << QByteArray("sleep 30\n") << true << "201 x 201 個の数値がない";
    QTest::newRow("absent, gridfine ended without it")
        << 2 << QByteArray("exit 0\n") << false << "no gridfine is working on it";
    QTest::newRow("absent, no load")
        << 2 << QByteArray() << false << "no gridfine is working on it";
  }
  void whatCannotComeIsReportedAtOnce() {
    QFETCH(int, edition);
    QFETCH(QByteArray, gridfine);
    QFETCH(bool, present);
    QFETCH(QString, says);
    TestWorld world;
    world.app->state.Edition = static_cast<gui::Edition>(edition);
    if (!gridfine.isEmpty()) {
      testing_gui::installProgram(world, "gridfine", gridfine);
      QVERIFY(world.app->programs.start(gui::Helper::Gridfine));
    }
    // With gridfine started but no file to come, the test lets gridfine end before pressing, so
    // the press finds no gridfine running.
    if (!gridfine.isEmpty() && !present)
      QTRY_VERIFY_WITH_TIMEOUT(!world.app->programs.running(gui::Helper::Gridfine), 5000);
    if (present)
      testing_gui::writeText(world.file(formats::kFineKermaGridName),
                             QByteArray(" .1000E-02").repeated(1000));
    auto& form = gui::getWindow<gui::KermaMapWindow>(*world.app);
    // Any event run while the button waits would run this first.
    bool eventsRan = false;
    // A zero-delay shot runs at the next pass of the event loop, so it would run only if the press
    // processed events.
    QTimer::singleShot(0, &form, [&] { eventsRan = true; });
    form.ShowKermaMap();
    QCOMPARE(world.messages.exclamations.size(), 1);
    QVERIFY2(world.messages.exclamations[0].contains(says),
             qPrintable(world.messages.exclamations[0]));
    QVERIFY(!eventsRan);
    QVERIFY(!form.isVisible());
    // A malformed file does not stop the gridfine that is still running.
    if (present) QVERIFY(world.app->programs.running(gui::Helper::Gridfine));
  }

  // A gridfine that hangs: the press whose wait runs out ends it and says
  // so, and the next press starts it again on the load's "B2F.dat" and
  // draws, with no new load.
  void aHungGridfineIsEndedAndStartedAgain_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("says");
    QTest::newRow("Japanese") << 1 << "止めました。もう一度押すと gridfine をやり直します";
    QTest::newRow("English") << 2 << "was stopped: press the button again to start it again";
  }
  void aHungGridfineIsEndedAndStartedAgain() {
    QFETCH(int, edition);
    QFETCH(QString, says);
    TestWorld world;
    world.app->state.Edition = static_cast<gui::Edition>(edition);
    formats::write_fine_kerma_grid("F2B.ready", fixtureValues());
    // The first run leaves a marker and sleeps for 60 s. A second run finds the marker and renames
    // the ready file into place.
    testing_gui::installProgram(world, "gridfine",
                                "if [ -e hung-once ]; then mv F2B.ready F2B.dat; else touch "
                                "hung-once; exec sleep 60; fi\n");
    QVERIFY(world.app->programs.start(gui::Helper::Gridfine));
    // Hung: given up before it has marked its first run, it would hang again.
    QTRY_VERIFY(QFile::exists(world.file("hung-once")));
    auto& form = form3(world);
    // Set after form3 zeroed it, so this press waits 100 ms and then gives up on the hung
    // gridfine.
    world.app->gridfineWaitMs = 100;
    form.ShowKermaMap();
    QTRY_VERIFY(!world.app->programs.waiting());
    QCOMPARE(world.messages.exclamations.size(), 1);
    QVERIFY2(world.messages.exclamations[0].contains(says),
             qPrintable(world.messages.exclamations[0]));
    QVERIFY(!world.app->programs.running(gui::Helper::Gridfine));
    QVERIFY(!form.isVisible());

    // A long wait for the second press, which starts gridfine again and lets it rename the file.
    world.app->gridfineWaitMs = 10000;
    form.ShowKermaMap();
    QTRY_VERIFY(form.isVisible());
    // Still one exclamation: the second press succeeds and reports nothing.
    QCOMPARE(world.messages.exclamations.size(), 1);
    QCOMPARE(testing_gui::labelControl(form, "Label36")->text(), QStringLiteral("2.500E-03"));
  }

  void secondPressInsideAYieldIsIgnored() {
    TestWorld world;
    writeFixture();
    auto& form = form3(world);
    int inner = 0;
    // Runs at the first yield, while the values are still raw.
    QMetaObject::invokeMethod(
        &form,
        [&] {
          ++inner;
          form.ShowKermaMap();
        },
        Qt::QueuedConnection);
    form.ShowKermaMap();
    // The press made inside the yield ran but returned without converting or drawing.
    QCOMPARE(inner, 1);
    const gui::CurrentResult& result = world.app->result;
    QCOMPARE(result.refinedMap()->KermaMap[60][120], 100.0);  // converted once, not twice
    // The cell at 90 % of the maximum reads 2.25e-3 / 2.5e-3 * 100 = 90, so a second conversion
    // would have changed it.
    QCOMPARE(result.refinedMap()->KermaMap[10][10], 2.25e-3 / 2.5e-3 * 100);
    // Exactly one drawing: cells plus grid lines, with nothing appended by the inner press.
    QCOMPARE(int(testing_gui::pictureBox(form, "Picture1")->record().size()), kCells + 22);
    QVERIFY(!world.app->state.KermaMapBusy);
    // Later presses work again.
    writeFixture();
    form.ShowKermaMap();
    QCOMPARE(result.refinedMap()->KermaMap[60][120], 100.0);
  }

  void windowClosedInsideAYieldIsBuiltAgain() {
    TestWorld world;
    writeFixture();
    auto& first = form3(world);
    first.show();
    // The queued close runs when ShowKermaMap first yields, which destroys the window that the
    // press started with.
    QMetaObject::invokeMethod(
        &first, [&] { first.close(); }, Qt::QueuedConnection);
    first.ShowKermaMap();
    // The press builds the window again and finishes its work in the new one; a creation count of
    // 2 shows that a second window was made.
    gui::KermaMapWindow* now = gui::existingWindow<gui::KermaMapWindow>(*world.app);
    QVERIFY(now);
    QCOMPARE(world.app->windows.creations(gui::windowKey<gui::KermaMapWindow>()), 2);
    QVERIFY(now->isVisible());
    QCOMPARE(int(testing_gui::pictureBox(*now, "Picture1")->record().size()), kCells + 22);
    QCOMPARE(testing_gui::labelControl(*now, "Label36")->text(), QStringLiteral("2.500E-03"));
  }
};

// Creates the application the widgets need and runs every private slot as a test.
QTEST_MAIN(MapWindowTest)
#include "map_window_test.moc"
