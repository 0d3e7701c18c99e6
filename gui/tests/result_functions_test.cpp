// The windowless arithmetic of the results window and the start dialog:
// result names, maxima and normalisation, box texts, angle and thickness
// texts, lead transmission.
#include <gtest/gtest.h>

#include <cmath>

#include "model/current_result.h"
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
  // Names are turned from UTF-8, so the limits are counted in UTF-8 bytes with ".data" appended,
  // as the byte notes in the table show.
  for (const Case& c : cases)
    EXPECT_EQ(checkResultName(QString::fromUtf8(c.name)), c.expected) << c.name;
}

// Fills every column with positive values that differ per angle, so each test starts from a result
// that is accepted.
class Normalisation : public ::testing::Test {
 protected:
  void SetUp() override {
    f = {};
    for (int i = 1; i <= kBins; ++i) {
      // sin stays within [-1, 1], so every primary bin lies between 0.2 and 0.4.
      f.primary[i] = 0.1 * std::sin(i * 0.01) + 0.3;
      for (int j = 1; j <= kAngleSlots; ++j)
        f.scatter[j][i] = (j + 1) * 1e-3 * (1 + std::cos(i * 0.02 * j));
    }
    for (int j = 1; j <= kAngleSlots; ++j) f.angle_kerma[j] = 1e-4 * j;
    f.conditions[2] = 60;
    f.conditions[4] = 15;
    f.grid_lines[1] = "  .1234E-03";
  }
  formats::ScatterResultText f;
};

TEST_F(Normalisation, LargestBinsBecomeExactlyOne) {
  // 30 degrees holds the tallest peak of all: it does not set the common scale.
  for (int i = 1; i <= kBins; ++i) f.scatter[1][i] *= 50;
  const std::optional<LoadedResult> r = prepareLoadedResult(f);
  ASSERT_TRUE(r);
  EXPECT_GT(r->primaryMax, 0.3);
  // Index 0 is skipped as an unused slot. Dividing the largest bin by itself gives exactly 1.0, so
  // EXPECT_EQ can be exact.
  EXPECT_EQ(*std::max_element(r->incidentSpectrum.begin() + 1, r->incidentSpectrum.end()), 1.0);
  for (int j = 1; j <= kAngleSlots; ++j) {
    EXPECT_EQ(*std::max_element(r->scatterSpectra[j].begin() + 1, r->scatterSpectra[j].end()), 1.0)
        << j;
    for (int i = 1; i <= kBins; ++i) EXPECT_EQ(r->scatterSpectraRaw[j][i], f.scatter[j][i]);
  }
  // The common scale comes only from the columns from 45 to 135 degrees (2 to 8). Column 8 is the
  // tallest of those, at about 0.018. Column 1, scaled by 50, and column 9, at about 0.020, both
  // lie above it.
  EXPECT_EQ(r->scatterMaxAll, r->scatterMax[8]);
  EXPECT_GT(r->scatterMax[1], r->scatterMaxAll);
  EXPECT_GT(r->scatterMax[9], r->scatterMaxAll);
  EXPECT_EQ(r->incidentSpectrum[0], 0.0);

  // Committed as it stands, in one step that the windows hear of once.
  CurrentResult current;
  int heard = 0;
  // Counts how many times `replaced` is sent, which shows that the commit is one step.
  QObject::connect(&current, &CurrentResult::replaced, [&] { ++heard; });
  current.replace(*r, QStringLiteral("a.data"));
  const LoadedResult& m = current.values();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(current.fileName(), QStringLiteral("a.data"));
  EXPECT_EQ(m.incidentSpectrum[0], 0.0);
  EXPECT_EQ(m.scatterSpectra[4], r->scatterSpectra[4]);
  EXPECT_EQ(m.scatterSpectraRaw[4][100], f.scatter[4][100]);
  EXPECT_EQ(m.scatterMax, r->scatterMax);
  EXPECT_EQ(m.scatterMaxAll, r->scatterMaxAll);
  EXPECT_EQ(m.angleKerma[9], f.angle_kerma[9]);
  EXPECT_EQ(m.conditions[2], 60.0);
  EXPECT_EQ(m.conditions[4], 15.0);
}

// photrak's small runs leave an angle without a single photon: that column
// is a sound result of zeros, not a division by 0.
TEST_F(Normalisation, AnAngleWithoutPhotonsStaysZero) {
  // One column outside the common-scale range and one inside it. SetUp is called again each round
  // to undo the previous round's zeros.
  for (int column : {1, 4}) {
    SetUp();
    // Alternating +0 and -0, so that a negative zero is not taken for a negative count.
    for (int i = 1; i <= kBins; ++i) f.scatter[column][i] = i % 2 ? 0.0 : -0.0;
    const std::optional<LoadedResult> r = prepareLoadedResult(f);
    ASSERT_TRUE(r) << column;
    EXPECT_EQ(r->scatterMax[column], 0.0);
    for (int i = 1; i <= kBins; ++i) {
      EXPECT_EQ(r->scatterSpectra[column][i], 0.0);
      // 0/0 would give NaN, which this check catches on top of the equality.
      EXPECT_TRUE(std::isfinite(r->scatterSpectra[column][i]));
    }
    // The others are scaled as ever.
    EXPECT_EQ(*std::max_element(r->scatterSpectra[6].begin() + 1, r->scatterSpectra[6].end()), 1.0);
    EXPECT_GT(r->scatterMaxAll, 0);
  }
  // No shown angle with photons: no common scale either.
  for (int j = 1; j <= kAngleSlots; ++j) f.scatter[j] = {};
  const std::optional<LoadedResult> none = prepareLoadedResult(f);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->scatterMaxAll, 0.0);
}

TEST_F(Normalisation, WhatIsNoResultIsRefused) {
  // The incident beam without photons, and a column of negative counts.
  SetUp();
  for (int i = 1; i <= kBins; ++i) f.primary[i] = 0;
  EXPECT_FALSE(prepareLoadedResult(f));
  SetUp();
  // One small negative bin among zeros is enough to refuse column 3.
  for (int i = 1; i <= kBins; ++i) f.scatter[3][i] = i == 50 ? -1e-3 : 0;
  EXPECT_FALSE(prepareLoadedResult(f));
}

TEST(BoxTexts, ConditionsKermaAndHistories) {
  // Trailing zeros are dropped and -0 prints as "0". 1.5 survives the float round trip exactly.
  EXPECT_EQ(plainNumberText(80.0), "80");
  EXPECT_EQ(plainNumberText(2.5), "2.5");
  EXPECT_EQ(plainNumberText(0.5), "0.5");
  EXPECT_EQ(plainNumberText(0.0), "0");
  EXPECT_EQ(plainNumberText(-0.0), "0");
  EXPECT_EQ(plainNumberText(double(float(1.5))), "1.5");
  EXPECT_EQ(plainNumberText(149.5), "149.5");
  // Histories are shown with two significant digits and kerma with four, both in E form with a
  // two-digit exponent.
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
  // k is the angle / 15 − 1, so 50 gives 2⅓, and the index is k rounded half to even. For example,
  // 52.5 gives 2.5, which becomes 2, and 67.5 gives 3.5, which becomes 4. Only 37.5 to 142.5 is
  // accepted.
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

TEST(ThicknessText, LeadingNumberEmptyNegativeAndHugeRefused) {
  using P = plots::ThicknessProblem;
  struct Case {
    const char* text;
    P problem;
    double cm;
  };
  // Millimetres are read as a leading number and turned into cm, so "2" gives 0.2. Blanks or text
  // with no number give 0. Only "" counts as Empty, and overflow to infinity counts as TooLarge or
  // Negative.
  const Case cases[] = {
      {"0", P::None, 0},         {" ", P::None, 0},           {"   ", P::None, 0},
      {"2", P::None, 0.2},       {"0.5mm", P::None, 0.05},    {".25", P::None, 0.025},
      {"", P::Empty, 0},         {"abc", P::None, 0},         {"mm", P::None, 0},
      {"-1", P::Negative, 0},    {"-0.01", P::Negative, 0},   {"-1e400", P::Negative, 0},
      {"1e400", P::TooLarge, 0}, {"1E999mm", P::TooLarge, 0},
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
  // raw adds up to 1 here, so the mean is the plain weighted sum. At 0.1 cm, μt is 50 × 0.1 = 5
  // for one bin and 2 × 0.1 = 0.2 for the other.
  EXPECT_EQ(leadTransmission(raw, mu, 0), 1.0);
  EXPECT_DOUBLE_EQ(leadTransmission(raw, mu, 0.1), 0.25 * std::exp(-5.0) + 0.75 * std::exp(-0.2));
  // So thick that nothing passes: 0, not a failure.
  EXPECT_EQ(leadTransmission(raw, mu, 1e6), 0.0);
}

TEST(PlotCoordinates, FrameCorners) {
  // A bin maps to 100 + 2.5 × bin pixels, and 0.5 keV per bin puts 50 keV at bin 100. A value v
  // maps to 510 − 500 × v, so the frame is 500 pixels tall.
  EXPECT_EQ(plots::binX(300), 850);
  EXPECT_EQ(plots::binX(100), 350);  // 50 keV
  EXPECT_EQ(plots::valueY(1), 10);
  EXPECT_EQ(plots::valueY(0), 510);
  EXPECT_EQ(roundHalfEven(2.5), 2);
  EXPECT_EQ(roundHalfEven(3.5), 4);
}
