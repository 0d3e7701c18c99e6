// The windowless arithmetic of the results window and the start dialog:
// result names, maxima and normalisation, box texts, angle and thickness
// texts, lead transmission.
#include <gtest/gtest.h>

#include <cmath>

#include "model/lead_shield.h"
#include "model/result_load.h"
#include "model/spectrum_plots.h"
#include "model/text_input.h"

using namespace gui;

TEST(ResultName, PlainNamesWithinThirtyBytesPass) {
  struct Case {
    const char* name;
    ResultNameProblem expected;
  };
  const Case cases[] = {
      {"12-15-2026", ResultNameProblem::None},
      {"", ResultNameProblem::None},  // ".data", as typed
      {"run 1", ResultNameProblem::None},
      {"abcdefghijklmnopqrstuvwxy", ResultNameProblem::None},  // 25 + 5 = 30 bytes
      {"abcdefghijklmnopqrstuvwxyz", ResultNameProblem::TooLong},
      {"a/b", ResultNameProblem::NotPlainName},
      {"a\\b", ResultNameProblem::NotPlainName},
      {"/tmp/x", ResultNameProblem::NotPlainName},
      {".", ResultNameProblem::NotPlainName},
      {"..", ResultNameProblem::NotPlainName},
      {"..a", ResultNameProblem::None},
      {"散乱線結果テスト", ResultNameProblem::None},       // 8 x 3 + 5 = 29 bytes
      {"散乱線結果テスト１", ResultNameProblem::TooLong},  // 9 x 3 + 5 = 32 bytes
      {"run\t1", ResultNameProblem::ControlCharacter},
      {"run\n1", ResultNameProblem::ControlCharacter},
      {"\x1b[31m", ResultNameProblem::ControlCharacter},
      {"x\x7f", ResultNameProblem::ControlCharacter},
      {"x\u0085", ResultNameProblem::ControlCharacter},  // a control of Latin-1's upper half
  };
  for (const Case& c : cases)
    EXPECT_EQ(checkResultName(QString::fromUtf8(c.name)), c.expected) << c.name;
}

class Normalisation : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 1; i <= kBins; ++i) {
      m.IncidentSpectrum[i] = 0.1 * std::sin(i * 0.01) + 0.3;
      for (int j = 1; j <= kAngleSlots; ++j)
        m.ScatterSpectra[j][i] = (j + 1) * 1e-3 * (1 + std::cos(i * 0.02 * j));
    }
  }
  SharedState m;
};

TEST_F(Normalisation, LargestBinsBecomeExactlyOne) {
  // 30 degrees holds the tallest peak of all: it does not set the common scale.
  for (int i = 1; i <= kBins; ++i) m.ScatterSpectra[1][i] *= 50;
  double primaryMax = 0;
  ASSERT_TRUE(normaliseResult(m, &primaryMax));
  EXPECT_GT(primaryMax, 0.3);
  EXPECT_EQ(*std::max_element(m.IncidentSpectrum.begin() + 1, m.IncidentSpectrum.end()), 1.0);
  for (int j = 1; j <= kAngleSlots; ++j)
    EXPECT_EQ(*std::max_element(m.ScatterSpectra[j].begin() + 1, m.ScatterSpectra[j].end()), 1.0)
        << j;
  EXPECT_EQ(m.ScatterMaxAll, m.ScatterMax[8]);
  EXPECT_GT(m.ScatterMax[1], m.ScatterMaxAll);
  EXPECT_GT(m.ScatterMax[9], m.ScatterMaxAll);
  EXPECT_EQ(m.IncidentSpectrum[0], 0.0);
}

TEST_F(Normalisation, AColumnWithoutPositiveValueDividesNothing) {
  for (int column : {0, 4}) {  // 0: the primary column
    SetUp();
    m.ScatterMaxAll = 7;
    for (int i = 1; i <= kBins; ++i)
      (column == 0 ? m.IncidentSpectrum[i] : m.ScatterSpectra[column][i]) = -0.0;
    const SharedState before = m;
    EXPECT_FALSE(normaliseResult(m)) << column;
    EXPECT_EQ(m.IncidentSpectrum, before.IncidentSpectrum);
    EXPECT_EQ(m.ScatterSpectra, before.ScatterSpectra);
    EXPECT_EQ(m.ScatterMaxAll, 7);
  }
}

TEST(BoxTexts, ConditionsKermaAndHistories) {
  EXPECT_EQ(plainNumberText(80.0), "80");
  EXPECT_EQ(plainNumberText(2.5), "2.5");
  EXPECT_EQ(plainNumberText(0.5), "0.5");
  EXPECT_EQ(plainNumberText(0.0), "0");
  EXPECT_EQ(plainNumberText(-0.0), "0");
  EXPECT_EQ(plainNumberText(double(float(1.5))), "1.5");
  EXPECT_EQ(plainNumberText(149.5), "149.5");
  EXPECT_EQ(historyText(1.0e9), "1.0E+09");
  EXPECT_EQ(historyText(1234567), "1.2E+06");
  EXPECT_EQ(kermaText(1.2345e-4), "1.235E-04");
  EXPECT_EQ(kermaText(0), "0.000E+00");
}

TEST(ScatterAngleText, ListedAnglesAndRefusals) {
  struct Case {
    const char* text;
    int index;  // 0: refused
    double k;
  };
  const Case cases[] = {
      {"45", 2, 2.0},   {"90", 5, 5.0},    {"135", 8, 8.0},
      {" 60", 3, 3.0},  {"75deg", 4, 4.0}, {"50", 2, 2.0 + 1.0 / 3.0},
      {"52.5", 2, 2.5},  // half: to the even index
      {"67.5", 4, 3.5}, {"37.5", 2, 1.5},  {"142.5", 8, 8.5},
      {"37.4", 0, 0},   {"142.6", 0, 0},   {"30", 0, 0},
      {"150", 0, 0},    {"", 0, 0},        {"abc", 0, 0},
      {"-45", 0, 0},    {"1e9", 0, 0},
  };
  for (const Case& c : cases) {
    const auto a = plots::scatterAngle(QString::fromUtf8(c.text));
    if (c.index == 0) {
      EXPECT_FALSE(a.has_value()) << c.text;
    } else {
      ASSERT_TRUE(a.has_value()) << c.text;
      EXPECT_EQ(a->index, c.index) << c.text;
      EXPECT_DOUBLE_EQ(a->k, c.k) << c.text;
    }
  }
}

TEST(ThicknessText, LeadingNumberEmptyAndNegativeRefused) {
  using P = plots::ThicknessProblem;
  struct Case {
    const char* text;
    P problem;
    double cm;
  };
  const Case cases[] = {
      {"0", P::None, 0},      {" ", P::None, 0},         {"   ", P::None, 0},
      {"2", P::None, 0.2},    {"0.5mm", P::None, 0.05},  {".25", P::None, 0.025},
      {"", P::Empty, 0},      {"abc", P::None, 0},       {"mm", P::None, 0},
      {"-1", P::Negative, 0}, {"-0.01", P::Negative, 0},
  };
  for (const Case& c : cases) {
    const auto t = plots::readThickness(QString::fromUtf8(c.text));
    EXPECT_EQ(t.problem, c.problem) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(t.cm, c.cm) << '"' << c.text << '"';
  }
}

TEST(LeadTransmission, PhotonWeightedMeanOfTheBins) {
  BinArray mu{}, raw{};
  mu[10] = 50;  // 1/cm
  mu[100] = 2;
  raw[10] = 0.25;
  raw[100] = 0.75;
  EXPECT_EQ(leadTransmission(raw, mu, 0), 1.0);
  EXPECT_DOUBLE_EQ(leadTransmission(raw, mu, 0.1), 0.25 * std::exp(-5.0) + 0.75 * std::exp(-0.2));
  // So thick that nothing passes: 0, not a failure.
  EXPECT_EQ(leadTransmission(raw, mu, 1e6), 0.0);
}

TEST(PlotCoordinates, FrameCorners) {
  EXPECT_EQ(plots::binX(300), 850);
  EXPECT_EQ(plots::binX(100), 350);  // 50 keV
  EXPECT_EQ(plots::valueY(1), 10);
  EXPECT_EQ(plots::valueY(0), 510);
  EXPECT_EQ(roundHalfEven(2.5), 2);
  EXPECT_EQ(roundHalfEven(3.5), 4);
}
