// The map's arithmetic without its window: colour bands at their bounds,
// cell corners in both views, beam edges, the readout's texts and lookup
// (halves to even), the percent conversion and the reading of "F2B.dat"
// in every layout and every broken form.
#include "model/kerma_map.h"

#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

#include <formats/work_files.h>

#include "model/text_input.h"
#include "test_app.h"

using gui::KermaMapArray;
namespace km = gui::kerma_map;

namespace {

// A grid with a peak near (60, 120), values below 0 far off, in file order.
std::vector<float> sampleGrid() {
  // Values go in with b in the inner loop, so element (b, a) sits at index (a-1)*201 + (b-1) of
  // the file; layoutsGiveTheSameMap finds the peak at b = 60, a = 120 as index 119*201 + 59.
  std::vector<float> v;
  for (int a = 1; a <= 201; ++a)
    for (int b = 1; b <= 201; ++b)
      v.push_back(
          static_cast<float>(2.5e-3 * std::exp(-0.02 * std::hypot(b - 60, a - 120)) - 1e-4));
  return v;
}

// The sample grid as formats::write_fine_kerma_grid lays it out, returned as bytes so the variants
// below can be rebuilt from the same numbers.
QByteArray gridfineText(const QString& folder) {
  const QString path = folder + QStringLiteral("/layout.dat");
  formats::write_fine_kerma_grid(path.toStdString(), sampleGrid());
  return testing_gui::readText(path);
}

}  // namespace

// Each slot checks one pure function of the kerma_map namespace; only the reading tests touch
// files, each in its own QTemporaryDir.
class KermaMapTest : public QObject {
  Q_OBJECT
 private slots:
  // A band takes its upper bound and not its lower: 90 exactly is red while 90.001 is magenta, 5
  // exactly is light grey while 5.001 is dark grey; 100 exactly alone is white, and negatives
  // share the light grey of 0..5.
  void bandColours_data() {
    QTest::addColumn<double>("percent");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("100 exactly") << 100.0 << QColor(255, 255, 255);
    QTest::newRow("just below 100") << 99.999 << QColor(255, 0, 255);
    QTest::newRow("just above 90") << 90.001 << QColor(255, 0, 255);
    QTest::newRow("90 exactly") << 90.0 << QColor(255, 0, 0);
    QTest::newRow("80 exactly") << 80.0 << QColor(255, 192, 0);
    QTest::newRow("65") << 65.0 << QColor(255, 255, 0);
    // The cell colour of the 55 band; its legend shade differs and is checked in
    // legendMatchesBandsButOneShade.
    QTest::newRow("55, cells not legend") << 55.0 << QColor(164, 208, 80);
    QTest::newRow("50 exactly") << 50.0 << QColor(0, 176, 80);
    QTest::newRow("35") << 35.0 << QColor(0, 176, 240);
    QTest::newRow("25") << 25.0 << QColor(0, 112, 192);
    QTest::newRow("15") << 15.0 << QColor(112, 48, 160);
    QTest::newRow("just above 5") << 5.001 << QColor(126, 126, 126);
    QTest::newRow("5 exactly") << 5.0 << QColor(200, 200, 200);
    QTest::newRow("0") << 0.0 << QColor(200, 200, 200);
    QTest::newRow("negative") << -3.2 << QColor(200, 200, 200);
  }
  void bandColours() {
    QFETCH(double, percent);
    QFETCH(QColor, colour);
    QCOMPARE(km::bandColor(percent), colour);
  }

  // Each legend colour must equal the cell colour at its band's middle, except band 4, whose
  // legend has red 146 where its cells have 164.
  void legendMatchesBandsButOneShade() {
    const auto& bands = km::bands();
    // Eleven middles, one per band from 90..100 down to 0..5; the loop reads kBands of them.
    const double middles[] = {95, 85, 75, 65, 55, 45, 35, 25, 15, 7, 2};
    for (int k = 0; k < km::kBands; ++k) {
      if (k == 4) continue;
      QCOMPARE(bands[k].legendColor(), km::bandColor(middles[k]));
    }
    QCOMPARE(bands[4].legendColor(), QColor(146, 208, 80));
    // The lowest band's caption, with its two blanks before the 5.
    QCOMPARE(QByteArray(bands[10].caption), QByteArray("0 -  5"));
  }

  void cellCorners_data() {
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("a");
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<QRectF>("corners");  // x1, y1 as topLeft; x2, y2 as bottomRight
    auto r = [](double x1, double y1, double x2, double y2) {
      return QRectF(QPointF(x1, y1), QPointF(x2, y2));
    };
    // In the rows x1 = 2b-3 and x2 = 2b-2 (b = 1 gives -1, 0); the flipped view keeps x but puts
    // y1 = 401-2a with y2 one below it (a = 100 gives 201, 200).
    QTest::newRow("(1,1) normal") << 1 << 1 << false << r(-1, -1, 0, 0);
    QTest::newRow("(201,201) normal") << 201 << 201 << false << r(399, 399, 400, 400);
    QTest::newRow("(1,1) flipped") << 1 << 1 << true << r(-1, 399, 0, 398);
    QTest::newRow("(201,201) flipped") << 201 << 201 << true << r(399, -1, 400, -2);
    QTest::newRow("(101,100) flipped") << 101 << 100 << true << r(199, 201, 200, 200);
  }
  void cellCorners() {
    QFETCH(int, b);
    QFETCH(int, a);
    QFETCH(bool, flipped);
    QFETCH(QRectF, corners);
    const km::Box box = km::cellBox(b, a, flipped);
    QCOMPARE(QRectF(QPointF(box.x1, box.y1), QPointF(box.x2, box.y2)), corners);
  }

  // Along b, right.x1 is one past left.x2 (18 and 19 for b = 10 and 11); along a, y1 moves two
  // units, up or down depending on the view.
  void neighbouringCellsMeetWithoutGap() {
    for (bool flipped : {false, true}) {
      const km::Box left = km::cellBox(10, 10, flipped), right = km::cellBox(11, 10, flipped);
      QCOMPARE(right.x1, left.x2 + 1);
      const km::Box up = km::cellBox(10, 11, flipped);
      QCOMPARE(std::abs(up.y1 - left.y1), 2.0);
    }
  }

  // Flipping mirrors y about 400 (-40 becomes 440, 280 becomes 120) and keeps x; a focus-surface
  // distance of zero or below yields no edges.
  void beamEdges() {
    const auto normal = km::beamEdges(60, 20, false);
    QVERIFY(normal);
    QCOMPARE(normal->startY, -40.0);
    QCOMPARE(normal->endY, 280.0);
    QCOMPARE(normal->leftEndX, -200 - 160.0 / 3);
    QCOMPARE(normal->rightEndX, -200 + 160.0 / 3);
    const auto flipped = km::beamEdges(60, 20, true);
    QVERIFY(flipped);
    QCOMPARE(flipped->startY, 440.0);
    QCOMPARE(flipped->endY, 120.0);
    QCOMPARE(flipped->leftEndX, normal->leftEndX);
    QCOMPARE(km::beamEdges(100, 10, false)->startY, -200.0);
    QVERIFY(!km::beamEdges(0, 20, false));
    QVERIFY(!km::beamEdges(-5, 20, true));
  }

  // Exact halves go to the even neighbour (0.5 to 0, 2.5 to 2, 3.5 to 4, -0.5 to 0); others to the
  // nearest (2.4 to 2, 2.6 to 3).
  void nearestGoesToEvenOnHalves() {
    const double z[] = {0.5, 1.5, 2.5, 3.5, 2.4, 2.6, 0, 100.5, 200, -0.5};
    const int n[] = {0, 2, 2, 4, 2, 3, 0, 100, 200, 0};
    for (std::size_t k = 0; k < std::size(z); ++k) QCOMPARE(gui::roundHalfEven(z[k]), n[k]);
  }

  // The expected b is x/2 rounded half to even, and a is y/2 so rounded, or 201 minus y/2 when
  // flipped: y = 199 gives 99.5, to 100 normal and 101.5 to 102 flipped.
  void readoutTexts_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<QString>("xText");
    QTest::addColumn<QString>("yText");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("a");
    QTest::newRow("corner 400,400 normal") << 400.0 << 400.0 << false << "150"
                                           << "50" << 200 << 200;
    QTest::newRow("corner 400,400 flipped") << 400.0 << 400.0 << true << "150"
                                            << "-50" << 200 << 1;
    QTest::newRow("origin normal") << 0.0 << 0.0 << false << "50"
                                   << "-50" << 0 << 0;
    QTest::newRow("origin flipped") << 0.0 << 0.0 << true << "50"
                                    << "50" << 0 << 201;
    QTest::newRow("y 199 normal") << 100.0 << 199.0 << false << "75"
                                  << "-1" << 50 << 100;
    QTest::newRow("y 200 normal") << 100.0 << 200.0 << false << "75"
                                  << "0" << 50 << 100;
    QTest::newRow("y 199 flipped") << 100.0 << 199.0 << true << "75"
                                   << "1" << 50 << 102;
    QTest::newRow("y 200 flipped") << 100.0 << 200.0 << true << "75"
                                   << "0" << 50 << 101;
    // Flipped, the y text stays 0 from 200 up to 203 and turns -1 only at 204, where normal shows
    // -1 already at 199.
    QTest::newRow("y 203 flipped") << 100.0 << 203.0 << true << "75"
                                   << "0" << 50 << 100;
    QTest::newRow("y 204 flipped") << 100.0 << 204.0 << true << "75"
                                   << "-1" << 50 << 99;
    QTest::newRow("x 3.5 half") << 3.5 << 10.0 << false << "50"
                                << "-48" << 2 << 5;
  }
  void readoutTexts() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, flipped);
    QFETCH(QString, xText);
    QFETCH(QString, yText);
    QFETCH(int, b);
    QFETCH(int, a);
    const auto r = km::readoutAt(x, y, flipped);
    QVERIFY(r);
    QCOMPARE(r->xText, xText);
    QCOMPARE(r->yText, yText);
    QCOMPARE(r->b, b);
    QCOMPARE(r->a, a);
  }

  // x from 0 to 9 halves to 0, 0.5, ..., 4.5; the odd ones land on a half, so 1, 5 and 9 round
  // down and 3 and 7 up.
  void firstIndexAtWholeUnits() {
    const int expected[] = {0, 0, 1, 2, 2, 2, 3, 4, 4, 4};
    for (int x = 0; x <= 9; ++x) QCOMPARE(km::readoutAt(x, 50, false)->b, expected[x]);
  }

  // The map is readable on 0..400 inclusive in both views; half a unit past either end, or 0.1
  // below zero, gives no readout.
  void offTheMapGivesNothing() {
    for (auto [x, y] : {std::pair{400.5, 10.0}, {-0.5, 10.0}, {10.0, 400.5}, {10.0, -0.1}})
      for (bool flipped : {false, true}) QVERIFY(!km::readoutAt(x, y, flipped));
  }

  void readoutBoxTexts() {
    // Elements not set below are expected to read as zero, as the unwritten-element checks assume.
    auto map = std::make_unique<KermaMapArray>();
    (*map)[5][7] = 100;
    (*map)[6][7] = -2.25;
    (*map)[7][7] = 45.06;
    QCOMPARE(km::percentText(*map, 5, 7), QStringLiteral("100.0"));
    QCOMPARE(km::kermaText(*map, 5, 7, 2.345e-3), QStringLiteral("2.345E-03"));
    QVERIFY(km::percentText(*map, 6, 7).startsWith(QLatin1Char('-')));
    // One decimal: 45.06 shows as 45.1.
    QCOMPARE(km::percentText(*map, 7, 7), QStringLiteral("45.1"));
    // Never-written elements: no made-up percentage, kerma 0.
    QCOMPARE(km::percentText(*map, 0, 7), QString());
    QCOMPARE(km::percentText(*map, 5, 0), QString());
    QCOMPARE(km::kermaText(*map, 0, 0, 2.345e-3), QStringLiteral("0.000E+00"));
  }

  // max is 0.30000000000000004, so a plain value/max*100 may miss 100 by one ulp; the test demands
  // 100 exactly at both corners, -10 for a tenth below zero, and index 0 untouched.
  void percentMakesTheMaximumExactly100() {
    auto map = std::make_unique<KermaMapArray>();
    const double max = 0.1 + 0.2;  // not exactly representable
    (*map)[1][1] = max;
    (*map)[201][201] = max;
    (*map)[100][3] = -max / 10;
    (*map)[0][5] = 7;  // index 0 is left alone
    km::toPercent(*map, max);
    QCOMPARE((*map)[1][1], 100.0);
    QCOMPARE((*map)[201][201], 100.0);
    QCOMPARE((*map)[100][3], -10.0);
    QCOMPARE((*map)[0][5], 7.0);
  }

  // One number per line, all on one line, extra numbers after the grid:
  // the same map as gridfine's own layout.
  void layoutsGiveTheSameMap() {
    QTemporaryDir dir;
    const QByteArray text = gridfineText(dir.path());
    const QList<QByteArray> numbers = text.simplified().split(' ');
    QCOMPARE(numbers.size(), 201 * 201);
    const QByteArray perLine = numbers.join("\r\n") + "\r\n";
    const QByteArray oneLine = numbers.join(",  ");
    // A number and a word after the 201*201 values must be ignored, not counted as a broken file.
    const QByteArray withTail = text + " 9.9E+00 junk\r\n";

    auto reference = std::make_unique<KermaMapArray>();
    const QString path = dir.filePath(QStringLiteral("F2B.dat"));
    testing_gui::writeText(path, text);
    const km::FineGrid first = km::readFineGrid(path.toStdString(), *reference);
    QCOMPARE(int(first.problem), int(km::FineGrid::Problem::None));
    // The largest value is the text of index 119*201 + 59 read as double, the same number the
    // sample grid peaks at.
    QCOMPARE(first.max, static_cast<double>(numbers[119 * 201 + 59].toDouble()));
    QCOMPARE((*reference)[60][120], first.max);
    // A negative element survives reading, so the reader does not clamp below zero.
    QVERIFY((*reference)[201][1] < 0);

    for (const QByteArray& variant : {perLine, oneLine, withTail}) {
      testing_gui::writeText(path, variant);
      auto map = std::make_unique<KermaMapArray>();
      const km::FineGrid grid = km::readFineGrid(path.toStdString(), *map);
      QCOMPARE(int(grid.problem), int(km::FineGrid::Problem::None));
      QCOMPARE(grid.max, first.max);
      // Every variant must give the very same array, element for element, not only the same
      // maximum.
      QVERIFY(*map == *reference);
    }
  }

  // Missing file, empty file, 40400 numbers, an unreadable token after 500 good ones, all zero,
  // all negative.
  void brokenFilesLeaveTheMapAlone_data() {
    QTest::addColumn<QByteArray>("content");  // "-" for no file at all
    QTest::addColumn<int>("problem");
    using P = km::FineGrid::Problem;
    QTest::newRow("missing") << QByteArray("-") << int(P::Missing);
    QTest::newRow("empty") << QByteArray() << int(P::Unreadable);
    QTest::newRow("one number short")
        << (QByteArray(" .1000E-02") + QByteArray(" .1000E-02").repeated(201 * 201 - 2))
        << int(P::Unreadable);
    // Enough good numbers follow the bad token, so it must be refused rather than skipped.
    QTest::newRow("not a number") << (QByteArray(" .1000E-02").repeated(500) + " *********" +
                                      QByteArray(" .1000E-02").repeated(201 * 201))
                                  << int(P::Unreadable);
    QTest::newRow("all zero") << QByteArray(" .0000E+00").repeated(201 * 201)
                              << int(P::NoPositiveValue);
    QTest::newRow("all negative") << QByteArray(" -.1000E-04").repeated(201 * 201)
                                  << int(P::NoPositiveValue);
  }
  // Element (3,4) set to 42 and (1,1) left at zero show that a refused file changes no element and
  // sets max to 0.
  void brokenFilesLeaveTheMapAlone() {
    QFETCH(QByteArray, content);
    QFETCH(int, problem);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("F2B.dat"));
    if (content != "-") testing_gui::writeText(path, content);
    auto map = std::make_unique<KermaMapArray>();
    (*map)[3][4] = 42;
    const km::FineGrid grid = km::readFineGrid(path.toStdString(), *map);
    QCOMPARE(int(grid.problem), problem);
    QCOMPARE(grid.max, 0.0);
    QCOMPARE((*map)[3][4], 42.0);
    QCOMPARE((*map)[1][1], 0.0);
  }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(KermaMapTest)
#include "kerma_map_test.moc"
