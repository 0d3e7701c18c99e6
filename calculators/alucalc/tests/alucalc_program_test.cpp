// The alucalc program run in a folder of its own, as the windowed program
// starts it: inputs written by the text layer's writers, output checked as
// text and as the windowed program reads it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "formats/console_io.h"
#include "formats/data_tables.h"
#include "formats/edit_format.h"
#include "formats/work_files.h"

#include "beam_quality.h"
#include "closed_streams.h"
#include "file_size_limit.h"
#include "fixture_tables.h"
#include "placed_names.h"
#include "program_folder.h"
#include "protected_output.h"
#include "refused_input.h"
#include "replaced_output.h"

namespace {

using calculators_test::ProgramFolder;
using formats::BinArrayF;
using formats::kBins;

const std::string kProgram = ALUCALC_PROGRAM;
const std::filesystem::path kDataDir = TREVANA_DATA_DIR;

std::string table_text(const char* format_text, const BinArrayF& column2, int fields) {
  const formats::EditFormat format(format_text);
  std::string text;
  for (int i = 1; i <= kBins; ++i) {
    std::vector<formats::WriteValue> values = {static_cast<float>(0.0005 * i), column2[i]};
    for (int extra = 2; extra < fields; ++extra) values.push_back(1.0f);
    text += formats::write_record(format, values) + "\r\n";
  }
  return text;
}

void write_fixture_tables(const ProgramFolder& folder) {
  folder.write("Aluminum.atc", table_text("(E10.4,E15.6)", calculators_test::aluminum_table(), 2));
  folder.write("MU_en2016.dat", table_text("(E11.4,4E15.6)", calculators_test::air_table(), 5));
}

// The spectrum as the windowed program writes it.
void write_spectrum(const ProgramFolder& folder, const formats::BinArrayD& spectrum) {
  double peak = 0;
  for (double v : spectrum) peak = std::max(peak, v);
  formats::write_spectrum_file(folder.path("B_SPCTL.dat"), spectrum, peak > 0 ? peak : 1.0,
                               {80, 12, 2.5, 1.5, 0});
}

formats::BinArrayD one_bin(int i0) {
  formats::BinArrayD sp{};
  sp[i0] = 1.0;
  return sp;
}

// The fixture tables and a spectrum of one bin at 50 keV.
void write_inputs(const ProgramFolder& folder) {
  write_fixture_tables(folder);
  write_spectrum(folder, one_bin(100));
}

constexpr const char* kEndMessage = "Stop - Program terminated.\n";

TEST(AlucalcProgram, WritesTheFiveRecordsOfAOneBinSpectrum) {
  ProgramFolder folder;
  write_fixture_tables(folder);
  write_spectrum(folder, one_bin(150));
  ASSERT_EQ(folder.run(kProgram), 0) << folder.stderr_text();
  EXPECT_EQ(folder.stdout_text(), kEndMessage);
  EXPECT_EQ(folder.stderr_text(), "");

  // Written through the tables' own text, so the coefficients are those
  // the program read.
  const BinArrayF mu_al = formats::read_aluminum_rows(folder.path("Aluminum.atc")).value;
  const BinArrayF mu_en = formats::read_mu_en_air(folder.path("MU_en2016.dat"));
  const double hvl_mm = 10 * 0.693147 / mu_al[150];
  const double fluence = 3876.0 * 86.9 * 0.01 / (mu_en[150] * 150 * 8.01e-10);

  const std::string text = folder.read("HVL_S2.dat");
  ASSERT_EQ(text.size(), 4 * 8 + 17u) << text;  // 4 x (6 + CR LF), 15 + CR LF
  const auto q = formats::read_beam_quality(folder.path("HVL_S2.dat"));
  EXPECT_NEAR(q[0], hvl_mm, 0.0015);
  EXPECT_NEAR(q[1], 75.0, 0.015);
  EXPECT_NEAR(q[2], hvl_mm, 0.0015);
  EXPECT_NEAR(q[3], 75.0, 0.015);
  EXPECT_NEAR(q[4], fluence, fluence * 1e-5);
  EXPECT_EQ(folder.file_count(), 4u) << "no temporary file left behind";
}

// A spectrum with nothing to measure still gives a complete file, all 0.
TEST(AlucalcProgram, EmptySpectrumGivesZeros) {
  ProgramFolder folder;
  write_fixture_tables(folder);
  write_spectrum(folder, formats::BinArrayD{});
  ASSERT_EQ(folder.run(kProgram), 0) << folder.stderr_text();
  EXPECT_EQ(folder.read("HVL_S2.dat"),
            "  .000\r\n   .00\r\n  .000\r\n   .00\r\n             0.\r\n");
}

// Bad input: one line on stderr naming the file (and line), a non-zero
// exit, and the result of an earlier run left as it was.
TEST(AlucalcProgram, BadInputLeavesTheEarlierResult) {
  struct Case {
    const char* name;
    const char* file;     // replaced or removed
    std::string content;  // empty: file removed
    std::string message;  // expected in stderr
  };
  std::string bad_spectrum;
  for (int i = 1; i <= kBins; ++i)
    bad_spectrum += i == 37 ? "0018.5, 0.1x345\r\n" : "0000.0, 0.00000\r\n";
  std::string short_table;
  for (int i = 1; i <= 120; ++i) short_table += " .5000E-03    .100000E+01\r\n";
  const Case cases[] = {
      {"missing table", "Aluminum.atc", "", "Aluminum.atc"},
      {"short table", "MU_en2016.dat", short_table, "MU_en2016.dat, line 121"},
      {"malformed spectrum", "B_SPCTL.dat", bad_spectrum, "B_SPCTL.dat, line 37"},
      {"missing spectrum", "B_SPCTL.dat", "", "B_SPCTL.dat"},
  };
  const std::string earlier = " 2.345\r\n 31.24\r\n 3.456\r\n 35.67\r\n     123456800.\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    write_fixture_tables(folder);
    write_spectrum(folder, one_bin(100));
    if (c.content.empty())
      std::filesystem::remove(folder.path(c.file));
    else
      folder.write(c.file, c.content);
    folder.write("HVL_S2.dat", earlier);

    EXPECT_NE(folder.run(kProgram), 0);
    EXPECT_NE(folder.stderr_text().find(c.message), std::string::npos) << folder.stderr_text();
    EXPECT_EQ(std::count(folder.stderr_text().begin(), folder.stderr_text().end(), '\n'), 1);
    EXPECT_EQ(folder.stdout_text().find("Stop"), std::string::npos);
    EXPECT_EQ(folder.read("HVL_S2.dat"), earlier);
  }
}

// A table the computation cannot use is refused, named with its line, with
// exit status 2, and the earlier result left as it was: rows out of order,
// or a coefficient that is not above 0 where a logarithm is taken or a
// sum divided by. Row 1 of the air table is never used.
TEST(AlucalcProgram, TablesItCannotComputeWithAreRefused) {
  const BinArrayF aluminum = calculators_test::aluminum_table();
  const BinArrayF air = calculators_test::air_table();
  auto with = [](BinArrayF column, int row, float value) {
    column[row] = value;
    return column;
  };
  auto reversed = [](const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < text.size(); pos = text.find('\n', pos) + 1)
      lines.push_back(text.substr(pos, text.find('\n', pos) + 1 - pos));
    std::string out;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) out += *it;
    return out;
  };
  BinArrayF negative_air = air;
  for (float& v : negative_air) v = -v;
  struct Case {
    const char* name;
    const char* file;
    std::string content;
    std::string report;  // empty: the run goes through
  };
  const Case cases[] = {
      {"aluminium coefficient 0 at 25 keV", "Aluminum.atc",
       table_text("(E10.4,E15.6)", with(aluminum, 50, 0.0f), 2),
       "alucalc: Aluminum.atc, line 50: the coefficient must be a finite number above 0"},
      {"aluminium rows in reverse order", "Aluminum.atc",
       reversed(table_text("(E10.4,E15.6)", aluminum, 2)),
       "alucalc: Aluminum.atc, line 2: the energies must rise from row to row"},
      {"negative air coefficients", "MU_en2016.dat", table_text("(E11.4,4E15.6)", negative_air, 5),
       "alucalc: MU_en2016.dat, line 2: the coefficient must be a finite number above 0"},
      {"air coefficient 0 at 75 keV", "MU_en2016.dat",
       table_text("(E11.4,4E15.6)", with(air, 150, 0.0f), 5),
       "alucalc: MU_en2016.dat, line 150: the coefficient must be a finite number above 0"},
      {"air coefficient 0 in row 1, which is never used", "MU_en2016.dat",
       table_text("(E11.4,4E15.6)", with(air, 1, 0.0f), 5), ""},
  };
  const std::string earlier = " 2.345\r\n 31.24\r\n 3.456\r\n 35.67\r\n     123456800.\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    write_fixture_tables(folder);
    folder.write(c.file, c.content);
    write_spectrum(folder, one_bin(100));
    folder.write("HVL_S2.dat", earlier);
    if (c.report.empty()) {
      EXPECT_EQ(folder.run(kProgram), 0) << folder.stderr_text();
      EXPECT_NE(folder.read("HVL_S2.dat"), earlier);
      continue;
    }
    EXPECT_EQ(folder.run(kProgram), 2);
    EXPECT_EQ(folder.stderr_text().rfind(c.report, 0), 0u) << folder.stderr_text();
    EXPECT_EQ(std::count(folder.stderr_text().begin(), folder.stderr_text().end(), '\n'), 1);
    EXPECT_EQ(folder.stdout_text(), "");
    EXPECT_EQ(folder.read("HVL_S2.dat"), earlier);
  }
}

// Weights that no spectrum can have are refused as photrak refuses them,
// naming the line, with exit status 2 and the earlier result left as it
// was: a negative weight, and weights whose sum is beyond single
// precision. What only photrak cannot simulate, weight only below 5 keV
// or in bin 300, alucalc still measures, as the result file's note says.
TEST(AlucalcProgram, SpectrumWeightsNoSpectrumCanHaveAreRefused) {
  struct Case {
    const char* name;
    formats::BinArrayD spectrum;
    std::vector<std::pair<int, std::string>> lines;  // replaced in "B_SPCTL.dat"
    std::string report;                              // empty: the run goes through
  };
  const Case cases[] = {
      {"a negative weight",
       one_bin(150),
       {{100, "0050.0,-0.50000"}},
       "alucalc: B_SPCTL.dat, line 100: a spectrum weight must not be negative\n"},
      {"weights whose sum overflows",
       one_bin(150),
       {{100, "0050.0,3.00E+38"}, {101, "0050.5,3.00E+38"}},
       "alucalc: B_SPCTL.dat, line 101: the spectrum weights up to this bin add up to more than a "
       "single-precision number holds (a relative fluence lies between 0 and 1)\n"},
      {"weight only below 5 keV", one_bin(8), {}, ""},
      {"weight in bin 300", one_bin(150), {{300, "0150.0, 0.10000"}}, ""},
  };
  const std::string earlier = " 2.345\r\n 31.24\r\n 3.456\r\n 35.67\r\n     123456800.\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    write_fixture_tables(folder);
    write_spectrum(folder, c.spectrum);
    std::string text = folder.read("B_SPCTL.dat");
    for (const auto& [line, replacement] : c.lines) {
      std::size_t at = 0;
      for (int n = 1; n < line; ++n) at = text.find("\r\n", at) + 2;
      text.replace(at, text.find("\r\n", at) - at, replacement);
    }
    folder.write("B_SPCTL.dat", text);
    folder.write("HVL_S2.dat", earlier);
    if (c.report.empty()) {
      EXPECT_EQ(folder.run(kProgram), 0) << folder.stderr_text();
      EXPECT_NE(folder.read("HVL_S2.dat"), earlier);
      continue;
    }
    EXPECT_EQ(folder.run(kProgram), 2);
    EXPECT_EQ(folder.stderr_text(), c.report);
    EXPECT_EQ(folder.stdout_text(), "");
    EXPECT_EQ(folder.read("HVL_S2.dat"), earlier);
  }
}

// A value too wide for its field would be written as asterisks, which no
// reader takes: the output is refused, exit status 3, and the earlier
// result stays. An aluminium table whose first rows lie below the beam's
// coefficient takes the effective energy's log-log step far beyond the
// table: 3 million keV, wider than "(F6.2)".
TEST(AlucalcProgram, ValueTooWideForItsFieldIsRefused) {
  calculators_test::ExpectValueTooWideRefused(
      kProgram, "HVL_S2.dat",
      [](const ProgramFolder& folder) {
        BinArrayF aluminum{};
        for (int i = 1; i <= kBins; ++i) aluminum[i] = i == 1 ? 1.0f : i == 2 ? 1.05f : 3.0f;
        write_inputs(folder);
        folder.write("Aluminum.atc", table_text("(E10.4,E15.6)", aluminum, 2));
      },
      "alucalc: HVL_S2.dat: line 2, value 1: 3.00122e+06 does not fit its field (F6.2)");
}

// An output the user kept private stays private when it is replaced.
TEST(AlucalcProgram, ReplacedOutputKeepsItsPermissionBits) {
  calculators_test::ExpectReplacedOutputKeepsItsMode(kProgram, "HVL_S2.dat", write_inputs);
}

// Any signal that ends alucalc in the middle of the write leaves the
// earlier output whole and no temporary file behind.
TEST(AlucalcProgram, SignalDuringTheWriteLeavesNoTemporaryFile) {
  calculators_test::ExpectSignalDuringWriteLeavesNothing(kProgram, "HVL_S2.dat", write_inputs);
}

// A file-size limit below the five lines, as a limited shell sets it, is
// refused as a full disk is, with the reason, and ends the program with
// no signal.
TEST(AlucalcProgram, FileSizeLimitIsRefusedAsAFullDiskIs) {
  calculators_test::ExpectFileSizeLimitRefused(kProgram, "HVL_S2.dat", write_inputs, 0, 49);
}

TEST(AlucalcProgram, FullConsoleLogLosesItsLinesNotTheRun) {
  calculators_test::ExpectFullConsoleLogPassedOver(kProgram, "HVL_S2.dat", write_inputs, 4096,
                                                   4096);
}

// Started with a standard stream closed, as by a script, alucalc writes
// its output as ever.
TEST(AlucalcProgram, ClosedStandardStreamsTakeNoFile) {
  calculators_test::ExpectClosedStandardStreamsTakeNoFile(kProgram, "HVL_S2.dat", write_inputs);
}

// An output that may not be written is refused before anything is
// computed and left as it was, content and mode.
TEST(AlucalcProgram, OutputThatMayNotBeWrittenIsRefused) {
  calculators_test::ExpectProtectedOutputRefused(kProgram, "HVL_S2.dat", write_inputs);
}

// In a shared folder, links and pipes placed where the output goes neither
// redirect nor block it.
TEST(AlucalcProgram, PlacedLinksAndPipesNeitherRedirectNorBlockTheOutput) {
  calculators_test::ExpectPlacedLinksAndPipesHarmless(kProgram, "HVL_S2.dat", write_inputs);
}

// An input that might never end (a device, a pipe) or is larger than any
// valid input is refused at once, unread, and named.
TEST(AlucalcProgram, EndlessOrHugeInputIsRefusedUnread) {
  calculators_test::ExpectEndlessOrHugeInputRefused(
      kProgram, {"MU_en2016.dat", "B_SPCTL.dat", "Aluminum.atc"}, "HVL_S2.dat", write_inputs);
}

// A field text quoted in the report is shown with its control characters
// escaped: the report stays one line and cannot steer the terminal.
TEST(AlucalcProgram, ControlCharactersInReportsAreShownEscaped) {
  ProgramFolder folder;
  write_fixture_tables(folder);
  std::string spectrum;
  for (int i = 1; i <= kBins; ++i)
    spectrum += i == 37 ? "0018.5,\x1b[2J.100\r\n" : "0000.0, 0.00000\r\n";
  folder.write("B_SPCTL.dat", spectrum);
  EXPECT_EQ(folder.run(kProgram), 2);
  EXPECT_EQ(folder.stderr_text(), "alucalc: B_SPCTL.dat, line 37: not a number: '\\x1b[2J.100'\n");
}

// With the tables that ship with the programs.
TEST(AlucalcProgram, RealTables) {
  const auto aluminum = kDataDir / "Aluminum.atc";
  const auto air = kDataDir / "MU_en2016.dat";
  if (!std::filesystem::exists(aluminum) || !std::filesystem::exists(air))
    GTEST_SKIP() << "Aluminum.atc or MU_en2016.dat not in " << kDataDir;

  const BinArrayF mu_al = formats::read_aluminum_rows(aluminum.string()).value;
  // One bin at 40 keV; one at 149.5 keV, the last bin a spectrum can fill,
  // whose quarter value lies beyond 3 cm of aluminium; and a rough 80 kV
  // bremsstrahlung shape behind 2.5 mm of aluminium.
  formats::BinArrayD bremsstrahlung{};
  for (int i = 2; i < 160; ++i) bremsstrahlung[i] = (80.0 - 0.5 * i) * std::exp(-mu_al[i] * 0.25);
  struct Case {
    const char* name;
    formats::BinArrayD spectrum;
    double hvl_min, hvl_max, e_min, e_max;  // mm, keV
  };
  const double hvl40 = 10 * 0.693147 / mu_al[80];
  const double hvl149 = 10 * 0.693147 / mu_al[299];
  const Case cases[] = {
      {"40 keV", one_bin(80), hvl40 - 0.002, hvl40 + 0.002, 39.98, 40.02},
      {"149.5 keV", one_bin(299), hvl149 - 0.002, hvl149 + 0.002, 149.45, 149.55},
      {"80 kV", bremsstrahlung, 1.5, 5.0, 25.0, 45.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    folder.copy_in(aluminum);
    folder.copy_in(air);
    write_spectrum(folder, c.spectrum);
    ASSERT_EQ(folder.run(kProgram), 0) << folder.stderr_text();
    const auto q = formats::read_beam_quality(folder.path("HVL_S2.dat"));
    EXPECT_GE(q[0], c.hvl_min);
    EXPECT_LE(q[0], c.hvl_max);
    EXPECT_GE(q[1], c.e_min);
    EXPECT_LE(q[1], c.e_max);
    EXPECT_GE(q[2], q[0]);
    EXPECT_GE(q[3], q[1]);
    EXPECT_GT(q[4], 0.0);
  }
}

}  // namespace
