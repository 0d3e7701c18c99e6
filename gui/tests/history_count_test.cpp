// The start dialog's history count, checked as photrak takes it: the text,
// the value written to "B2F.txt" and read back in single precision, and
// each energy bin's share of it.
#include "model/history_count.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <formats/data_tables.h>
#include <formats/work_files.h>

#include "model/text_input.h"
#include "program_folder.h"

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
      {"\u2212５", -5},  // the minus sign of the other Japanese mapping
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

// What photrak makes of a count: the problem its report on line 5 of
// "B2F.txt" names (None when it refuses nothing there), and whether it
// took every input and waits for Enter to start.
struct PhotrakVerdict {
  HistoryProblem problem = HistoryProblem::None;
  bool waits = false;
};

PhotrakVerdict runPhotrak(calculators_test::ProgramFolder& folder) {
  const std::optional<int> status =
      folder.run_to_prompt(PHOTRAK_BINARY, "Push Enter key to calculation start");
  if (!status) return {HistoryProblem::None, true};
  const std::string& report = folder.stderr_text();
  if (report.find("B2F.txt, line 5") == std::string::npos) return {};
  if (report.find("must be at least 1") != std::string::npos) return {HistoryProblem::BelowOne};
  if (report.find("no energy bin gets a photon") != std::string::npos)
    return {HistoryProblem::TooFew};
  return {HistoryProblem::TooMany};  // a bin's 2^31, or beyond single precision
}

// The typed counts for a spectrum: the edges of the written picture and,
// from its largest normalised weight, counts just below and above those
// that give that bin one photon and 2^31.
std::vector<QString> countsNearTheLimits(const formats::BinArrayF& read) {
  std::vector<QString> counts = {QStringLiteral("0.9"), QStringLiteral("0.99996"),
                                 QStringLiteral("2147483648"), QStringLiteral("2147500000"),
                                 QStringLiteral("1e40")};
  double sum = 0, largest = 0;
  for (int i = 1; i <= formats::kBins; ++i) {
    sum += read[i];
    largest = std::max(largest, double{read[i]});
  }
  for (double limit : {1.0, 2147483648.0})
    for (double side : {0.998, 1.002})
      counts.push_back(QString::number(side * limit * sum / largest, 'g', 10));
  return counts;
}

// photrak run on the spectrum and the count that the start dialog would
// write refuses line 5 of "B2F.txt" exactly when the dialog refuses the
// count, and for the same reason; a spectrum photrak refuses of its own is
// left to photrak.
TEST(HistoryCount, RefusedExactlyWhenPhotrakRefusesIt) {
  struct Spectrum {
    const char* what;
    std::vector<std::pair<int, double>> bins;  // bin and weight; the rest 0
    bool photrakTakesIt;
  };
  std::vector<std::pair<int, double>> hundred, falling;
  for (int i = 10; i < 110; ++i) hundred.push_back({i, 1.0});
  for (int i = 10; i < 160; ++i) falling.push_back({i, 160.0 - i});
  const Spectrum spectra[] = {
      {"all in bin 100", {{100, 1.0}}, true},
      {"bins 10 to 109 equal", hundred, true},
      {"falling from bin 10 to 159", falling, true},
      {"only below 5 keV", {{5, 1.0}}, false},
      {"bin 300 not empty", {{100, 1.0}, {300, 1.0}}, false},
  };
  for (const Spectrum& s : spectra) {
    calculators_test::ProgramFolder folder("history_count_test");
    for (const char* table : {formats::kPhantomTableName, formats::kMuEnAirTableName})
      folder.copy_in(std::filesystem::path(TREVANA_DATA_DIR) / table);
    formats::BinArrayD weights{};
    double peak = 0;
    for (const auto& [bin, weight] : s.bins) {
      weights[bin] = weight;
      peak = std::max(peak, weight);
    }
    formats::write_spectrum_file(folder.path(formats::kSpectrumFileName), weights, peak,
                                 {80.0, 16.0, 1.0, 2.0, 0.0});
    // The spectrum as the dialog reads it.
    const formats::BinArrayF read =
        formats::read_spectrum_file(folder.path(formats::kSpectrumFileName), true).relative_fluence;
    for (const QString& typed : countsNearTheLimits(read)) {
      SCOPED_TRACE(std::string(s.what) + ", " + typed.toStdString());
      const HistoryCheck check = checkHistoryCount(typed, &read);
      formats::SimulationConditions c;
      c.focus_surface_distance = 60.0;
      c.field_long_axis = 20.0;
      c.field_short_axis = 20.0;
      c.history_count = check.value;
      c.result_file_name = formats::result_file_line("result");
      formats::write_simulation_conditions(folder.path(formats::kSimulationConditionsName), c);
      const PhotrakVerdict photrak = runPhotrak(folder);
      EXPECT_EQ(check.problem, photrak.problem) << folder.stderr_text();
      if (check.problem == HistoryProblem::None) {
        EXPECT_EQ(photrak.waits, s.photrakTakesIt) << folder.stderr_text();
      }
    }
  }
}

}  // namespace
}  // namespace gui
