// The start dialog's history count, checked as photrak takes it: the text,
// the value written to "B2F.txt" and read back in single precision, and
// each energy bin's share of it.
#include "model/history_count.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/text_input.h"

namespace gui {
namespace {

// All in bin 100: the bin gets the whole count.
formats::BinArrayF oneBin() {
  formats::BinArrayF w{};
  w[100] = 1.0f;
  return w;
}

// Bins 10..109 equal: each gets a hundredth.
formats::BinArrayF hundredBins() {
  formats::BinArrayF w{};
  for (int i = 10; i < 110; ++i) w[i] = 1.0f;
  return w;
}

TEST(WholeNumberValue, TheWholeTextIsOneNumber) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  const Case cases[] = {
      {"1000000000", 1e9},
      {"  1234567 ", 1234567},
      {"1e9", 1e9},
      {"1E+09", 1e9},
      {"1D3", 1000},
      {"+5", 5},
      {"-5", -5},
      {".5", 0.5},
      {"5.", 5},
      {"１０００", 1000},        // full-width digits, as a Japanese input method types them
      {"１．５Ｅ３", 1500},      // full-width point and exponent
      {"\u3000１０\u3000", 10},  // full-width blanks around
      {"1e400", INFINITY},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"abc", std::nullopt},
      {"1,000", std::nullopt},
      {"1 000", std::nullopt},
      {"20cm", std::nullopt},
      {"1e", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"0x10", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"１,０００", std::nullopt},
      {"²", std::nullopt},  // a superscript two is not a digit
  };
  for (const Case& c : cases)
    EXPECT_EQ(wholeNumberValue(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(HistoryCount, RefusedAsPhotrakWouldRefuseIt) {
  const formats::BinArrayF one = oneBin();
  const formats::BinArrayF hundred = hundredBins();
  struct Case {
    const char* text;
    const formats::BinArrayF* spectrum;
    HistoryProblem expected;
  };
  const Case cases[] = {
      {"1000000000", nullptr, HistoryProblem::None},
      {"1000000000", &one, HistoryProblem::None},
      {"1234567", &hundred, HistoryProblem::None},
      {"１０００", nullptr, HistoryProblem::None},
      {"abc", nullptr, HistoryProblem::NotANumber},
      {"", &one, HistoryProblem::NotANumber},
      {"1,000", nullptr, HistoryProblem::NotANumber},
      {"0", nullptr, HistoryProblem::BelowOne},
      {"-5", nullptr, HistoryProblem::BelowOne},
      {"0.5", nullptr, HistoryProblem::BelowOne},
      {"1e-50", nullptr, HistoryProblem::BelowOne},
      {"-1e400", nullptr, HistoryProblem::BelowOne},
      // Written as 1.000E+00: photrak runs one history.
      {"0.99996", &one, HistoryProblem::None},
      // One bin holds it all: 2.147E+09 fits 32 bits, 2.148E+09 does not.
      {"2147000000", &one, HistoryProblem::None},
      {"2148000000", &one, HistoryProblem::TooMany},
      // 2^31 is written as 2.147E+09, which is what photrak runs.
      {"2147483648", &one, HistoryProblem::None},
      {"2147500000", &one, HistoryProblem::TooMany},  // written 2.148E+09
      // Spread over a hundred bins ten times as many fit.
      {"1e10", &hundred, HistoryProblem::None},
      {"1e10", &one, HistoryProblem::TooMany},
      {"1e30", &hundred, HistoryProblem::TooMany},
      {"1e30", nullptr, HistoryProblem::TooMany},
      {"1e39", nullptr, HistoryProblem::TooMany},  // beyond single precision
      {"1e400", nullptr, HistoryProblem::TooMany},
      {"1e10", nullptr, HistoryProblem::None},  // some spectrum may take it
      // A hundredth of 50 is no photon in any bin; of 100 one in each.
      {"50", &hundred, HistoryProblem::TooFew},
      {"100", &hundred, HistoryProblem::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(checkHistoryCount(QString::fromUtf8(c.text), c.spectrum).problem, c.expected)
        << c.text;
}

TEST(HistoryCount, TheValueIsTheNumberTyped) {
  EXPECT_EQ(checkHistoryCount(QStringLiteral(" 1234567 "), nullptr).value, 1234567);
  EXPECT_EQ(checkHistoryCount(QStringLiteral("１２３"), nullptr).value, 123);
}

TEST(HistoryCount, ASpectrumPhotrakRefusesIsLeftToPhotrak) {
  // No weight from bin 10 on, bin 300 not empty, a negative weight: photrak
  // refuses the spectrum and says why; the count is not judged by it.
  formats::BinArrayF low{}, top{}, negative = oneBin();
  low[5] = 1.0f;
  top[300] = 1.0f;
  negative[50] = -1.0f;
  for (const formats::BinArrayF* w : {&low, &top, &negative})
    EXPECT_EQ(checkHistoryCount(QStringLiteral("5"), w).problem, HistoryProblem::None);
}

}  // namespace
}  // namespace gui
