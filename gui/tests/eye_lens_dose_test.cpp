// The eye-lens computation and the chart's data as plain functions: total
// lead thickness, the conversion factor's independence of scale, a single
// energy giving the table's own factor, nothing transmitted, and the chart
// curve drawn where the table puts it.
#include "model/eye_lens_dose.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "model/dose_chart.h"
#include "model/lead_shield.h"
#include "pictures/dose_chart_picture.h"

namespace gui {
namespace {

// A conversion table whose factor rises from 0 at 5 keV toward 1.35, and
// a lead table falling with energy; any positive values serve.
struct Tables {
  BinArray air{}, dose{}, mu{};
  Tables() {
    for (int i = 1; i <= kBins; ++i) {
      const double e = 0.5 * i;
      air[i] = 1000.0 / (e * e) + 0.5;
      const double factor = e <= 5 ? 0 : 1.35 * (1 - std::exp(-(e - 5) / 15));
      dose[i] = air[i] * factor;
      mu[i] = 11.35 * (4000.0 / (e * e * e / 10.0 + 20.0) + 0.1);
    }
  }
};

BinArray smoothSpectrum() {
  BinArray s{};
  for (int i = 20; i <= 240; ++i) s[i] = std::sin(M_PI * (i - 20) / 220.0);
  return s;
}

TEST(EyeLensDose, ThicknessesAddInCentimetres) {
  struct Case {
    double glasses, protection, cm;
  };
  const Case cases[] = {
      {0, 0, 0}, {0.07, 0.5, 0.057}, {0.83, 0, 0.083}, {0, 2, 0.2}, {0.87, 1.5, 0.237}};
  for (const Case& c : cases)
    EXPECT_NEAR(totalLeadThickness(c.glasses, c.protection), c.cm, 1e-15)
        << c.glasses << " + " << c.protection;
}

TEST(EyeLensDose, FactorDependsOnlyOnTheSpectrumsShape) {
  const Tables t;
  const BinArray s = smoothSpectrum();
  for (double thickness : {0.0, 0.057, 0.2}) {
    BinArray scaled = s, shielded{}, shieldedScaled{};
    for (double& v : scaled) v *= 2;
    const auto once = kermaToDose3mm(s, t.mu, thickness, t.air, t.dose, shielded);
    const auto twice = kermaToDose3mm(scaled, t.mu, thickness, t.air, t.dose, shieldedScaled);
    ASSERT_TRUE(once && twice);
    EXPECT_NEAR(*twice, *once, 1e-14 * *once) << thickness;
    for (int i = 1; i <= kBins; ++i) EXPECT_DOUBLE_EQ(shieldedScaled[i], 2 * shielded[i]);
  }
}

TEST(EyeLensDose, SingleEnergyGivesTheTablesFactorBehindAnyLead) {
  const Tables t;
  for (int bin : {12, 40, 116, 200, 299}) {
    for (double thickness : {0.0, 0.057, 0.1}) {
      BinArray s{}, shielded{};
      s[bin] = 0.37;
      const auto factor = kermaToDose3mm(s, t.mu, thickness, t.air, t.dose, shielded);
      ASSERT_TRUE(factor) << bin;
      EXPECT_NEAR(*factor, t.dose[bin] / t.air[bin], 1e-15) << bin << " " << thickness;
      EXPECT_DOUBLE_EQ(shielded[bin], 0.37 * std::exp(-t.mu[bin] * thickness));
    }
  }
}

TEST(EyeLensDose, LeadHardensTheSpectrum) {
  // The table's factor rises with energy, so lead that removes the low
  // energies first raises the factor.
  const Tables t;
  const BinArray s = smoothSpectrum();
  BinArray shielded{};
  const double bare = *kermaToDose3mm(s, t.mu, 0, t.air, t.dose, shielded);
  const double behind = *kermaToDose3mm(s, t.mu, 0.05, t.air, t.dose, shielded);
  EXPECT_GT(behind, bare);
}

TEST(EyeLensDose, NothingTransmittedHasNoFactor) {
  const Tables t;
  const BinArray s = smoothSpectrum();
  BinArray shielded{};
  EXPECT_FALSE(kermaToDose3mm(s, t.mu, 1e6, t.air, t.dose, shielded));
  EXPECT_FALSE(kermaToDose3mm(BinArray{}, t.mu, 0, t.air, t.dose, shielded));
  EXPECT_EQ(leadTransmission(s, t.mu, 1e6), 0.0);
}

TEST(EyeLensDose, MeanTransmissionWeighsPhotons) {
  const Tables t;
  BinArray raw{};
  raw[40] = 0.25;
  raw[200] = 0.75;
  EXPECT_DOUBLE_EQ(leadTransmission(raw, t.mu, 0), 1.0);
  EXPECT_NEAR(leadTransmission(raw, t.mu, 0.03),
              0.25 * std::exp(-t.mu[40] * 0.03) + 0.75 * std::exp(-t.mu[200] * 0.03), 1e-15);
}

TEST(DoseChart, FactorsAreColumnThreeOverColumnTwo) {
  const Tables t;
  BinArray air = t.air;
  air[7] = 0;  // a bin without air kerma has no factor
  const auto points = monoEnergeticFactors(air, t.dose);
  ASSERT_EQ(points.size(), static_cast<size_t>(kBins - 1));
  EXPECT_EQ(points[0].energyKeV, 0.5);
  EXPECT_EQ(points[6].energyKeV, 4.0);
  EXPECT_EQ(points.back().energyKeV, 150.0);
  EXPECT_DOUBLE_EQ(points[114].factor, t.dose[116] / t.air[116]);
}

// Dark pixels of column x of the rendered chart.
std::vector<int> darkRows(const QImage& image, int x) {
  std::vector<int> rows;
  for (int y = 0; y < image.height(); ++y)
    if (qGray(image.pixel(x, y)) < 60) rows.push_back(y);
  return rows;
}

TEST(DoseChart, CurveLiesWhereTheTablePutsIt) {
  // A flat factor of 1.0 from 30 keV on: the thick curve crosses the
  // column of 140 keV at the height of 1.0 and nowhere else inside the plot.
  BinArray air{}, dose{};
  for (int i = 1; i <= kBins; ++i) {
    air[i] = 3.0;
    dose[i] = i >= 60 ? 3.0 : 0.05 * i;
  }
  QImage image(ChartFrame::kWidth, ChartFrame::kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    p.drawPicture(0, 0, pictures::doseChart(monoEnergeticFactors(air, dose)));
  }
  const QPointF at = ChartFrame::toPixel(140, 1.0);
  std::vector<int> inside;
  for (int y : darkRows(image, static_cast<int>(at.x())))
    if (y > ChartFrame::kTop + 6 && y < ChartFrame::kBottom - 6) inside.push_back(y);
  ASSERT_FALSE(inside.empty());
  EXPECT_LE(std::abs(inside.front() - at.y()), 3);
  EXPECT_LE(std::abs(inside.back() - at.y()), 3);
  // Grid lines are light grey, not black.
  const QPointF grid = ChartFrame::toPixel(135, 0.3);
  const int gray = qGray(image.pixel(static_cast<int>(grid.x()) + 3, static_cast<int>(grid.y())));
  EXPECT_GE(gray, 150);
  EXPECT_LT(gray, 250);
}

}  // namespace
}  // namespace gui

int main(int argc, char** argv) {
  // The chart draws text, which needs a GUI application.
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
