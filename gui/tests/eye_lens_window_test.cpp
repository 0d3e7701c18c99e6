// The eye-lens window and its chart driven as the user does: loading the
// tables, the factor and the dose behind lead and glasses, refusals, the
// boxes left as they were, a single energy giving the table's factor, and
// the buttons that show and hide the two windows.
#include "windows/eye_lens_window.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <cmath>

#include <formats/windowed_io.h>

#include "model/dose_chart.h"
#include "platform/units.h"
#include "test_app.h"
#include "windows/dose_chart_window.h"

using testing_gui::doseTable;
using testing_gui::TestWorld;

namespace {

// The loading test expects every DoseMuLead bin to equal this value times 5 + 0.01·i, so it has to
// match the density the lead fixture starts with; the loaded coefficient is this density times the
// fixture's per-bin value.
constexpr double kLeadDensity = 11.35;  // g/cm3, first item of the lead fixture

// Scattered spectra of different shapes per angle: raw ones summing to 1
// and the same divided by their largest bin.
void loadResult(gui::CurrentResult& result) {
  // Builds a result by hand so the window has scattered spectra for the angle indices 2 to 8,
  // without a calculation run.
  gui::LoadedResult m;
  for (int j = 2; j <= 8; ++j) {
    // The spectrum ends lower at larger angles: j = 2 ends at bin 200, j = 8 at bin 110, so each
    // angle has a different shape and a different factor.
    const int last = 230 - 15 * j;
    double sum = 0, peak = 0;
    for (int i = 20; i <= last; ++i) {
      // The sine's argument runs from π/(last−18) to π·(last−19)/(last−18), so every bin from 20
      // to last is strictly positive and both sum and peak end up above zero; the factor (1 +
      // 0.002·i) tilts the shape slightly.
      const double v = std::sin(M_PI * (i - 19) / (last - 18)) * (1 + 0.002 * i);
      m.scatterSpectraRaw[j][i] = v;
      sum += v;
      peak = std::max(peak, v);
    }
    // The scaled spectrum must be taken from the raw values before they are divided by their sum
    // on the next line; the other way round, it would be the normalized spectrum over its peak,
    // not the raw one.
    for (int i = 1; i <= gui::kBins; ++i) {
      m.scatterSpectra[j][i] = m.scatterSpectraRaw[j][i] / peak;
      m.scatterSpectraRaw[j][i] /= sum;
    }
    // Air kerma falls with angle, from 9e-3 at j = 2 to 3e-3 at j = 8, so a dose box mixed up
    // between angles shows.
    m.angleKerma[j] = 1e-3 * (11 - j);
  }
  // The file name given here is the one opened() passes to LoadDoseTables, and the one the Text1
  // box is expected to show.
  result.replace(m, QStringLiteral("run1.data"));
}

struct World : TestWorld {
  World() {
    // Writes the conversion-table fixture into the working folder, where the window reads it at
    // each load.
    testing_gui::writeText(file("d-DperK.dDk"), doseTable());
    app->state.Edition = gui::Edition::English;
    loadResult(app->result);
  }
  // getWindow makes the window again after it has been closed, which the remade-window tests count
  // through windows.creations.
  gui::EyeLensWindow& form() { return gui::getWindow<gui::EyeLensWindow>(*app); }
  // Loads the tables the way choosing run1.data does, so the tests that press OK start from a
  // shown window with both tables read.
  gui::EyeLensWindow& opened() {
    form().LoadDoseTables(QStringLiteral("run1.data"));
    return form();
  }
  // Copies the installed tables over the fixtures.
  bool useInstalledTables() {
    // Returns false when a table is not installed or cannot be copied, and the calling test then
    // skips. QFile::copy does not overwrite, so each fixture is removed first.
    const QDir data(QStringLiteral(TREVANA_DATA_DIR));
    for (const char* t : {"d-DperK.dDk", "Pb.csv"}) {
      if (!data.exists(QLatin1String(t))) return false;
      QFile::remove(file(t));
      if (!QFile::copy(data.filePath(QLatin1String(t)), file(t))) return false;
    }
    return true;
  }
};

// Formats with the same picture strings as the boxes, so expected texts can be compared with the
// boxes' text exactly.
QString text(double value, const char* picture) {
  return QString::fromStdString(formats::picture_format(value, picture));
}

// The factor and the dose of angle j behind T cm, summed here bin by bin.
struct Expected {
  double factor, dose;
};
// Recomputes the window's numbers independently. The factor is Σ Dose3mm·t·S over Σ AirKerma·t·S
// on the scaled spectrum, with t = exp(−μ·T) per bin; the dose is the angle's air kerma times the
// transmitted share of the raw spectrum, times the factor. With T = 0, t = 1, and the raw spectrum
// sums to 1, so the dose is angleKerma·factor.
Expected expected(const gui::App& app, const gui::EyeLensWindow& f, int j, double thicknessCm) {
  const gui::EyeLensWindow::DoseTables& m = f.doseTables();
  const gui::LoadedResult& r = app.result.values();
  double k = 0, d = 0, s = 0;
  for (int i = 1; i <= gui::kBins; ++i) {
    const double t = std::exp(-m.DoseMuLead[i] * thicknessCm);
    k += m.AirKermaCoeff[i] * t * r.scatterSpectra[j][i];
    d += m.Dose3mmCoeff[i] * t * r.scatterSpectra[j][i];
    s += t * r.scatterSpectraRaw[j][i];
  }
  return {d / k, r.angleKerma[j] * s * (d / k)};
}

// Fourteen strings, factor then dose for each angle from 2 to 8; comparing them before and after a
// refused press shows that nothing was written.
QStringList boxTexts(gui::EyeLensWindow& f) {
  QStringList out;
  for (int j = 2; j <= 8; ++j) out << f.factorBox(j)->text() << f.doseBox(j)->text();
  return out;
}

// Sets the glasses, then the protection, then presses OK, as the user would; the thicknesses are
// read at the press.
void compute(gui::EyeLensWindow& f, const QString& glasses, const QString& protection) {
  testing_gui::comboBox(f, "Combo2")->setCurrentText(glasses);
  testing_gui::textBox(f, "Text3")->setText(protection);
  QTest::mouseClick(testing_gui::button(f, "Command1"), Qt::LeftButton);
}

}  // namespace

class EyeLensWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // Every field is set to something else first, so the test can see which ones loading resets (the
  // file name, the protection, the result boxes) and which one it keeps (the glasses choice).
  void loadingReadsBothTablesAndPreparesTheWindow() {
    World world;
    auto& f = world.form();
    testing_gui::textBox(f, "Text1")->setText(QStringLiteral("old.data"));
    testing_gui::textBox(f, "Text3")->setText(QStringLiteral("2"));
    testing_gui::comboBox(f, "Combo2")->setCurrentText(QStringLiteral("0.83"));
    for (int j = 2; j <= 8; ++j) f.factorBox(j)->setText(QStringLiteral("x"));
    f.LoadDoseTables(QStringLiteral("run1.data"));
    QVERIFY(world.messages.all.isEmpty());
    const auto& m = f.doseTables();
    QCOMPARE(m.AirKermaCoeff[2], 1000.0 + 0.5);
    QCOMPARE(m.Dose3mmCoeff[10], 0.0);  // 5 keV
    // Bins count from 1, so index 0 is never filled and stays zero.
    QCOMPARE(m.AirKermaCoeff[0], 0.0);
    for (int i : {1, 150, 300}) QCOMPARE(m.DoseMuLead[i], kLeadDensity * (5.0 + 0.01 * i));
    QVERIFY(f.isVisible());
    QCOMPARE(testing_gui::textBox(f, "Text1")->text(), QStringLiteral("run1.data"));
    QCOMPARE(testing_gui::textBox(f, "Text3")->text(), QStringLiteral("0"));
    QCOMPARE(testing_gui::comboBox(f, "Combo2")->currentText(),
             QStringLiteral("0.83"));  // the user's choice stays
    for (const QString& t : boxTexts(f)) QVERIFY(t.isEmpty());
  }

  // Edition 2 is English and 1 is Japanese; an empty content means the table file is deleted and
  // not rewritten.
  void unreadableTableIsNamedAndNothingChanges_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QByteArray>("content");  // empty: the file is missing
    QTest::newRow("conversion table missing") << 2 << "d-DperK.dDk" << QByteArray();
    // A conversion table one row short has to be refused like a missing one.
    QTest::newRow("conversion table short") << 2 << "d-DperK.dDk" << doseTable(299);
    QTest::newRow("lead table missing") << 2 << "Pb.csv" << QByteArray();
    QTest::newRow("lead table not numbers")
        << 2 << "Pb.csv" << QByteArray("11.35\r\n0.5,x,1,2\r\n");
    QTest::newRow("Japanese edition") << 1 << "Pb.csv" << QByteArray();
  }
  void unreadableTableIsNamedAndNothingChanges() {
    QFETCH(int, edition);
    QFETCH(QString, table);
    QFETCH(QByteArray, content);
    World world;
    world.app->state.Edition = static_cast<gui::Edition>(edition);
    // The fixture is removed in each case, then written again only when the row gives content, so
    // the empty rows test a missing file.
    QFile::remove(world.work.filePath(table));
    if (!content.isEmpty()) testing_gui::writeText(world.work.filePath(table), content);
    auto& f = world.form();
    f.LoadDoseTables(QStringLiteral("run1.data"));
    // Exactly one warning, and it names the table that failed, so the user knows which file to
    // fix.
    QCOMPARE(world.messages.exclamations.size(), 1);
    QVERIFY(world.messages.exclamations[0].contains(table));
    QVERIFY(!f.isVisible());
    QVERIFY(testing_gui::textBox(f, "Text1")->text().isEmpty());
    // Neither table is taken: the factor and the shield come from one press.
    const auto& m = f.doseTables();
    QCOMPARE(m.AirKermaCoeff[100], 0.0);
    QCOMPARE(m.DoseMuLead[100], 0.0);
  }

  // Covers the window being closed by the user while LoadDoseTables is still running.
  void windowClosedWhileTheTablesLoadIsMadeAgain() {
    World world;
    auto& first = world.form();
    first.show();
    // The close box is pressed while events run between the two tables.
    QTimer::singleShot(0, &first, [&first] { first.close(); });
    first.LoadDoseTables(QStringLiteral("run2.data"));
    // Two creations: the load went on into a new window rather than stopping with the closed one.
    QCOMPARE(world.app->windows.creations(gui::windowKey<gui::EyeLensWindow>()), 2);
    auto* now = gui::existingWindow<gui::EyeLensWindow>(*world.app);
    QVERIFY(now && now != &first);
    QVERIFY(now->isVisible());
    QCOMPARE(testing_gui::textBox(*now, "Text1")->text(), QStringLiteral("run2.data"));
  }

  // With no lead, each bin's transmission is exp(0) = 1, so the factor is the plain ratio of the
  // spectrum-weighted table columns.
  void withoutLeadTheFactorIsTheScatteredSpectrums() {
    World world;
    auto& f = world.opened();
    compute(f, QStringLiteral("0"), QStringLiteral("0"));
    QVERIFY(world.messages.all.isEmpty());
    const gui::LoadedResult& m = world.app->result.values();
    for (int j = 2; j <= 8; ++j) {
      const Expected e = expected(*world.app, f, j, 0);
      QCOMPARE(f.KermaToDose3mm()[j], e.factor);
      QCOMPARE(f.factorBox(j)->text(), text(e.factor, "0.000"));
      // The raw spectrum sums to 1: the dose is the air kerma times the factor.
      QCOMPARE(f.doseBox(j)->text(), text(m.angleKerma[j] * e.factor, "0.000E+00"));
      // At zero thickness the shielded spectrum equals the scaled one bin for bin, exactly.
      QCOMPARE(f.ShieldedSpectra()[j][50], m.scatterSpectra[j][50]);
    }
    // Different shapes, different factors.
    QVERIFY(testing_gui::textBox(f, "Text6")->text() != testing_gui::textBox(f, "Text17")->text());
  }

  // Glasses and protection are both in mm; their sum is converted to cm: 0.07 + 0.5 = 0.57 mm =
  // 0.057 cm.
  void thicknessesAddBeforeAttenuation_data() {
    QTest::addColumn<QString>("glasses");
    QTest::addColumn<QString>("protection");
    QTest::addColumn<double>("cm");
    QTest::newRow("glasses 0.07 and 0.5 mm") << "0.07"
                                             << "0.5" << 0.057;
    QTest::newRow("all in the protection") << "0"
                                           << "0.57" << 0.057;
    QTest::newRow("glasses only") << "0.83"
                                  << "0" << 0.083;
    QTest::newRow("protection of one blank") << "0"
                                             << " " << 0.0;
    // A protection that is not a number counts as 0, so only the glasses' 0.87 mm remains, which
    // is 0.087 cm.
    QTest::newRow("protection not a number") << "0.87"
                                             << "abc" << 0.087;
    // A typed unit after the number is accepted: 0.5 mm + 1 mm = 1.5 mm = 0.15 cm.
    QTest::newRow("typed glasses with a unit") << "0.5mm"
                                               << "1" << 0.15;
  }
  void thicknessesAddBeforeAttenuation() {
    QFETCH(QString, glasses);
    QFETCH(QString, protection);
    QFETCH(double, cm);
    World world;
    auto& f = world.opened();
    compute(f, glasses, protection);
    QVERIFY(world.messages.all.isEmpty());
    for (int j = 2; j <= 8; ++j) {
      const Expected e = expected(*world.app, f, j, cm);
      // The factor has to agree to a relative 1e-12, while the box texts, rounded to three
      // decimals, have to match exactly.
      QVERIFY(std::abs(f.KermaToDose3mm()[j] - e.factor) <= 1e-12 * e.factor);
      QCOMPARE(f.factorBox(j)->text(), text(e.factor, "0.000"));
      QCOMPARE(f.doseBox(j)->text(), text(e.dose, "0.000E+00"));
    }
    const double i = 80;
    // Checks the stored shielded spectrum of angle 5 at bin 80 against exp(−μ·T) times the scaled
    // spectrum.
    QVERIFY(std::abs(f.ShieldedSpectra()[5][80] -
                     std::exp(-f.doseTables().DoseMuLead[80] * cm) *
                         world.app->result.values().scatterSpectra[5][i]) < 1e-15);
  }

  void emptyThicknessIsRefusedAndBoxesStay_data() {
    QTest::addColumn<int>("glassesItem");  // -1: keep "0"
    QTest::addColumn<QString>("protection");
    // Item 4 is the blank last entry of the glasses list, which shows as an empty current text.
    QTest::newRow("empty item of the list") << 4 << "0.5";
    QTest::newRow("protection cleared") << -1 << "";
  }
  void emptyThicknessIsRefusedAndBoxesStay() {
    QFETCH(int, glassesItem);
    QFETCH(QString, protection);
    World world;
    auto& f = world.opened();
    // A valid press first fills the boxes, so the refused press can be seen to leave them
    // untouched.
    compute(f, QStringLiteral("0.07"), QStringLiteral("0.5"));
    const QStringList before = boxTexts(f);
    if (glassesItem >= 0) {
      testing_gui::comboBox(f, "Combo2")->setCurrentIndex(glassesItem);
      QCOMPARE(testing_gui::comboBox(f, "Combo2")->currentText(), QString());
    }
    testing_gui::textBox(f, "Text3")->setText(protection);
    QTest::mouseClick(testing_gui::button(f, "Command1"), Qt::LeftButton);
    // Exactly one warning, with this exact text and its blanks, and no other message.
    QCOMPARE(world.messages.exclamations, QStringList{QStringLiteral(" Input Pb thickness ! ")});
    QCOMPARE(boxTexts(f), before);
  }

  void negativeOrHugeThicknessIsRefusedAndBoxesStay_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("glasses");
    QTest::addColumn<QString>("protection");
    QTest::addColumn<QString>("message");
    const QString negative = QStringLiteral(" Pb thickness must be 0 or more ! ");
    const QString huge = QStringLiteral(" Pb thickness is too large to compute with ! ");
    QTest::newRow("negative protection") << 2 << "0"
                                         << "-0.5" << negative;
    // The sum 1.93 mm is positive, yet the negative glasses still refuse it, so each thickness is
    // checked on its own, not only the total.
    QTest::newRow("negative glasses outweighed") << 2 << "-0.07"
                                                 << "2" << negative;
    // Values beyond double range get the too-large message; one far below it gets the negative
    // message.
    QTest::newRow("too large to be a number") << 2 << "0"
                                              << "1e999" << huge;
    QTest::newRow("protection 1e400") << 2 << "0"
                                      << "1e400" << huge;
    QTest::newRow("less than any number") << 2 << "-1e400"
                                          << "0" << negative;
    QTest::newRow("negative, Japanese")
        << 1 << "0"
        << "-1" << QStringLiteral(" 鉛の厚さには 0 以上を入力して下さい ! ");
    QTest::newRow("too large, Japanese")
        << 1 << "1e400"
        << "0" << QStringLiteral(" 鉛の厚さが大きすぎて計算できません ! ");
  }
  void negativeOrHugeThicknessIsRefusedAndBoxesStay() {
    QFETCH(int, edition);
    QFETCH(QString, glasses);
    QFETCH(QString, protection);
    QFETCH(QString, message);
    World world;
    world.app->state.Edition = static_cast<gui::Edition>(edition);
    auto& f = world.opened();
    // A computable press first, so the refused one can be shown to keep the earlier numbers.
    compute(f, QStringLiteral("0"), QStringLiteral("0"));
    const QStringList before = boxTexts(f);
    compute(f, glasses, protection);
    QCOMPARE(world.messages.exclamations, QStringList{message});
    QCOMPARE(boxTexts(f), before);
  }

  // 100000 mm of lead lets nothing through. That is not an input error: no warning appears, and
  // each of the 14 boxes reads "not computable".
  void leadThatStopsEverythingIsNotComputable() {
    World world;
    auto& f = world.opened();
    compute(f, QStringLiteral("0"), QStringLiteral("100000"));
    QVERIFY(world.messages.all.isEmpty());
    for (const QString& t : boxTexts(f)) QCOMPARE(t, QStringLiteral("not computable"));
    // A later computable press fills the boxes again.
    compute(f, QStringLiteral("0"), QStringLiteral("0"));
    QCOMPARE(testing_gui::textBox(f, "Text6")->text(),
             text(expected(*world.app, f, 2, 0).factor, "0.000"));
  }

  // Only the scaled spectrum of angle 5 is doubled. The factor is a ratio over that spectrum and
  // the dose uses the raw one, so both the factor and every box text stay the same.
  void factorIgnoresTheSpectrumsScale() {
    World world;
    auto& f = world.opened();
    compute(f, QStringLiteral("0.07"), QStringLiteral("0.5"));
    const QStringList before = boxTexts(f);
    const double factor = f.KermaToDose3mm()[5];
    gui::LoadedResult doubled = world.app->result.values();
    for (double& v : doubled.scatterSpectra[5]) v *= 2;
    world.app->result.replace(doubled, world.app->result.fileName());
    QTest::mouseClick(testing_gui::button(f, "Command1"), Qt::LeftButton);
    QVERIFY(std::abs(f.KermaToDose3mm()[5] - factor) <= 1e-14 * factor);
    QCOMPARE(boxTexts(f), before);
  }

  // With the installed tables, a spectrum of a single bin must give exactly that bin's table
  // ratio, the same point the chart draws.
  void singleEnergyGivesTheTablesFactor() {
    World world;
    if (!world.useInstalledTables()) QSKIP("data tables not installed");
    // Angle j holds photons of one bin only; the anchor values of the chart.
    const int bins[] = {40, 60, 80, 116, 140, 200, 300};
    const double anchors[] = {0.95, 1.18, 1.32, 1.35, 1.30, 1.21, 1.13};
    gui::LoadedResult single = world.app->result.values();
    for (int j = 2; j <= 8; ++j) {
      single.scatterSpectra[j] = {};
      single.scatterSpectraRaw[j] = {};
      single.scatterSpectra[j][bins[j - 2]] = 1;
      single.scatterSpectraRaw[j][bins[j - 2]] = 1;
    }
    // The single-bin result is put in place before opened(), so the load and the press both see
    // it.
    world.app->result.replace(single, world.app->result.fileName());
    auto& f = world.opened();
    compute(f, QStringLiteral("0.07"), QStringLiteral("0.5"));
    QVERIFY(world.messages.all.isEmpty());
    const auto& m = f.doseTables();
    // The chart's points begin at bin 1, so the point for bin b sits at index b − 1.
    const auto chart = gui::monoEnergeticFactors(m.AirKermaCoeff, m.Dose3mmCoeff);
    for (int j = 2; j <= 8; ++j) {
      const int bin = bins[j - 2];
      const double table = m.Dose3mmCoeff[bin] / m.AirKermaCoeff[bin];
      QCOMPARE(f.KermaToDose3mm()[j], table);
      QVERIFY2(std::abs(table - anchors[j - 2]) < 0.002, qPrintable(QString::number(table)));
      QCOMPARE(f.factorBox(j)->text(), text(anchors[j - 2], "0.000"));
      // The chart's point at that energy is the same number.
      QCOMPARE(chart[bin - 1].energyKeV, 0.5 * bin);
      QCOMPARE(chart[bin - 1].factor, table);
      // Dose: the kerma behind 0.057 cm of lead at that energy, times the factor.
      const double dose = single.angleKerma[j] * std::exp(-m.DoseMuLead[bin] * 0.057) * table;
      QCOMPARE(f.doseBox(j)->text(), text(dose, "0.000E+00"));
    }
  }

  // Command2 shows the chart and Command4 hides both windows, while the chart's own Close hides
  // only the chart.
  void buttonsShowAndHideTheTwoWindows() {
    World world;
    auto& f = world.opened();
    QTest::mouseClick(testing_gui::button(f, "Command2"), Qt::LeftButton);
    auto* chart = gui::existingWindow<gui::DoseChartWindow>(*world.app);
    QVERIFY(chart && chart->isVisible());
    QVERIFY(testing_gui::pictureBox(*chart, "Picture1")->hasStoredPicture());
    QTest::mouseClick(testing_gui::button(f, "Command4"),
                      Qt::LeftButton);  // Close hides the chart too
    QVERIFY(!chart->isVisible());
    QVERIFY(!f.isVisible());

    f.show();
    QTest::mouseClick(testing_gui::button(f, "Command2"), Qt::LeftButton);
    QVERIFY(chart->isVisible());
    QTest::mouseClick(testing_gui::button(*chart, "Command1"),
                      Qt::LeftButton);  // the chart's Close hides only it
    QVERIFY(!chart->isVisible());
    QVERIFY(f.isVisible());
    // Showing the chart a second time reuses the window instead of making another.
    QCOMPARE(world.app->windows.creations(gui::windowKey<gui::DoseChartWindow>()), 1);
    // Close without a chart ever made creates none.
    World other;
    QTest::mouseClick(testing_gui::button(other.opened(), "Command4"), Qt::LeftButton);
    QVERIFY(!gui::existingWindow<gui::DoseChartWindow>(*other.app));
    QVERIFY(world.messages.all.isEmpty());
  }

  // The chart is drawn from the table file as it is at each press of Command2, not from the tables
  // read at load time.
  void chartIsDrawnFromTheWorkingFoldersTableAtEachPress() {
    World world;
    auto& f = world.opened();
    // Row of the curve in the column of 140 keV for a flat factor.
    auto curveRow = [&world, &f](double factor) {
      QByteArray table;
      for (int i = 1; i <= gui::kBins; ++i)
        table += QByteArray::number(0.5 * i) + " 2.0 " + QByteArray::number(2.0 * factor) + "\r\n";
      testing_gui::writeText(world.file("d-DperK.dDk"), table);
      QTest::mouseClick(testing_gui::button(f, "Command2"), Qt::LeftButton);
      auto& chart = gui::getWindow<gui::DoseChartWindow>(*world.app);
      const QImage image = testing_gui::pictureBox(chart, "Picture1")->grab().toImage();
      // The grabbed picture box is offset by its frame, so chart coordinates are shifted by the
      // border to read a pixel and shifted back in the result.
      const int border = 2;  // pixels
      const int x = static_cast<int>(gui::ChartFrame::toPixel(140, 0).x()) + border;
      // Scans down from just inside the plot's top edge and returns the first dark pixel, or −1
      // when the column has none.
      for (int y = static_cast<int>(gui::ChartFrame::kTop) + 8 + border;
           y < static_cast<int>(gui::ChartFrame::kBottom) - 8 + border; ++y)
        if (qGray(image.pixel(x, y)) < 60) return y - border;
      return -1;
    };
    // Two presses with different files must move the curve: a factor of 1.0 and then 0.5, each
    // within 3 pixels of its expected row.
    const double high = curveRow(1.0), low = curveRow(0.5);
    QVERIFY(std::abs(high - gui::ChartFrame::toPixel(140, 1.0).y()) <= 3);
    QVERIFY(std::abs(low - gui::ChartFrame::toPixel(140, 0.5).y()) <= 3);
  }

  void chartWithoutItsTableIsNotShown_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("message");
    QTest::newRow("English") << 2 << QStringLiteral(" The data table d-DperK.dDk cannot be read ");
    QTest::newRow("Japanese") << 1
                              << QStringLiteral(" データファイル d-DperK.dDk を読み込めません ");
  }
  void chartWithoutItsTableIsNotShown() {
    QFETCH(int, edition);
    QFETCH(QString, message);
    World world;
    world.app->state.Edition = static_cast<gui::Edition>(edition);
    auto& f = world.opened();
    // The conversion table is removed after loading, so only the chart's own read of it fails.
    QFile::remove(world.file("d-DperK.dDk"));
    QTest::mouseClick(testing_gui::button(f, "Command2"), Qt::LeftButton);
    QCOMPARE(world.messages.exclamations, QStringList{message});
    // getWindow may make the chart here; the point is that it is not shown and the eye-lens window
    // stays open.
    QVERIFY(!gui::getWindow<gui::DoseChartWindow>(*world.app).isVisible());
    QVERIFY(f.isVisible());
  }

  // Closing with the title-bar box and asking again gives a new window, with the full glasses list
  // and both thicknesses back at 0.
  void remadeWindowHasTheGlassesListAndZero() {
    World world;
    auto& f = world.opened();
    testing_gui::comboBox(f, "Combo2")->setCurrentText(QStringLiteral("0.87"));
    f.close();  // the title-bar close box
    auto& again = world.form();
    QCOMPARE(world.app->windows.creations(gui::windowKey<gui::EyeLensWindow>()), 2);
    QStringList items;
    for (int k = 0; k < testing_gui::comboBox(again, "Combo2")->count(); ++k)
      items << testing_gui::comboBox(again, "Combo2")->itemText(k);
    // The fifth item is empty; it is the one the refusal test selects.
    QCOMPARE(items, (QStringList{"0", "0.07", "0.83", "0.87", ""}));
    QCOMPARE(testing_gui::comboBox(again, "Combo2")->currentText(), QStringLiteral("0"));
    QCOMPARE(testing_gui::textBox(again, "Text3")->text(), QStringLiteral("0"));
  }

  void controlsAreWhereTheyBelong() {
    World world;
    auto& f = world.form();
    using platform::twipsRect;
    QCOMPARE(f.windowTitle(), QStringLiteral("Eye lens dose"));
    // Sizes and places are given in twips and compared after conversion to pixels.
    QCOMPARE(f.size(), platform::twipsSize(6420, 9465));
    const struct {
      QWidget* w;
      QRect place;
    } places[] = {
        {testing_gui::textBox(f, "Text1"), twipsRect(1920, 1560, 3735, 450)},
        {testing_gui::textBox(f, "Text3"), twipsRect(3120, 2280, 1215, 405)},
        {testing_gui::comboBox(f, "Combo2"), twipsRect(3120, 2760, 1215, 435)},
        {testing_gui::button(f, "Command1"), twipsRect(2880, 3480, 1935, 615)},
        {testing_gui::button(f, "Command2"), twipsRect(240, 8640, 3885, 645)},
        {testing_gui::button(f, "Command4"), twipsRect(4560, 8640, 1365, 645)},
        {testing_gui::textBox(f, "Text6"), twipsRect(2160, 4920, 1815, 375)},
        {testing_gui::textBox(f, "Text4"), twipsRect(4080, 4920, 1815, 375)},
        {testing_gui::textBox(f, "Text17"), twipsRect(2160, 7800, 1815, 375)},
        {testing_gui::textBox(f, "Text19"), twipsRect(4080, 7800, 1815, 375)},
    };
    for (const auto& p : places) QCOMPARE(p.w->geometry(), p.place);
    const char* factorNames[] = {"Text6",  "Text7",  "Text13", "Text14",
                                 "Text15", "Text16", "Text17"};
    const char* doseNames[] = {"Text4", "Text8", "Text9", "Text10", "Text11", "Text12", "Text19"};
    for (int j = 2; j <= 8; ++j) {
      QCOMPARE(f.factorBox(j)->objectName(), QLatin1String(factorNames[j - 2]));
      QCOMPARE(f.doseBox(j)->objectName(), QLatin1String(doseNames[j - 2]));
      // The result rows are 480 twips apart, starting at 4920 for angle 2.
      QCOMPARE(f.factorBox(j)->y(), platform::twipsToPixels(4920 + 480 * (j - 2)));
      for (QLineEdit* box : {f.factorBox(j), f.doseBox(j)}) {
        // Each result box has red text on a pale yellow background.
        QCOMPARE(box->palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(box->palette().color(QPalette::Base), QColor(255, 255, 192));
      }
    }
    QCOMPARE(testing_gui::button(f, "Command1")->text(), QStringLiteral("OK"));
    QCOMPARE(testing_gui::button(f, "Command2")->text(),
             QStringLiteral("Conversion factor for mono-energetic photon beams"));
    QCOMPARE(testing_gui::button(f, "Command4")->text(), QStringLiteral("Close"));
    QCOMPARE(testing_gui::button(f, "Command4")->toolTip(), QStringLiteral(" Cancel "));
    QStringList labels;
    for (QLabel* l : f.findChildren<QLabel*>()) labels << l->text();
    for (const char* t :
         {"Conversion factor ", "air kerma to absorbed dose at 3 mm in depth", "Eye lens dose",
          "Data file :", "Pb protection  =", "mm", "Protective glasses  =", "mm Pb",
          "Scattering angle", "45 degree", "90 degree", "135 degree"})
      QVERIFY2(labels.contains(QLatin1String(t)), t);

    // Getting the chart here may create it, which lets its layout be checked without pressing
    // Command2.
    auto& chart = gui::getWindow<gui::DoseChartWindow>(*world.app);
    QCOMPARE(chart.windowTitle(), QStringLiteral("  Air kerma to absorbed dose at 3 mm in depth"));
    QCOMPARE(chart.size(), platform::twipsSize(9120, 7800));
    QCOMPARE(testing_gui::pictureBox(chart, "Picture1")->geometry(),
             twipsRect(240, 120, 8655, 6975));
    QCOMPARE(testing_gui::button(chart, "Command1")->geometry(), twipsRect(7440, 7200, 1455, 495));
    QCOMPARE(testing_gui::button(chart, "Command1")->text(), QStringLiteral("Close"));
  }
};

QTEST_MAIN(EyeLensWindowTest)
#include "eye_lens_window_test.moc"
