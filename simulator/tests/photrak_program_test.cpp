// photrak as the windowed program starts it: in a folder with its tables
// and work files, no arguments, no terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "formats/console_io.h"
#include "formats/work_files.h"

#include "closed_streams.h"
#include "ending_signals.h"
#include "file_size_limit.h"
#include "placed_names.h"
#include "program_folder.h"
#include "program_run.h"
#include "protected_output.h"
#include "replaced_output.h"
#include "sample_tables.h"

namespace photrak {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Spit(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<std::string> Lines(const std::string& text, const std::string& end) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t e = text.find(end, pos);
    if (e == std::string::npos) e = text.size();
    out.push_back(text.substr(pos, e - pos));
    pos = e + end.size();
  }
  return out;
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

class PhotrakProgram : public ::testing::Test {
 public:
  void SetUp() override {
    // A folder of its own, named after the test.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_.emplace(std::string("photrak_test_") + info->test_suite_name() + "_" + info->name());
    dir_ = folder_->dir();
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  }
  void TearDown() override { folder_.reset(); }

  void WriteInputs(double histories, const std::string& name = "result") {
    samples::WriteAll(dir_.string(), histories, name);
  }
  // Runs photrak in the folder with no input; returns its exit status (124
  // when it had to be stopped). `prefix` goes before the program
  // (console_test::StartUnprivileged).
  int Run(const std::string& prefix = "") {
    const int status = folder_->run(PHOTRAK_BINARY, prefix);
    out_ = folder_->stdout_text();
    err_ = folder_->stderr_text();
    return status;
  }
  // Replaces line `n` (1-based) of a CR LF file.
  void SetLine(const std::string& file, int n, const std::string& text) {
    auto lines = Lines(Slurp(dir_ / file), "\r\n");
    lines.at(n - 1) = text;
    Spit(dir_ / file, JoinCrLf(lines));
  }

  std::optional<calculators_test::ProgramFolder> folder_;
  fs::path dir_;
  std::string out_, err_;
};

TEST_F(PhotrakProgram, DialogueAndResultFile) {
  WriteInputs(2.0e5);
  ASSERT_EQ(Run(), 0) << err_;
  const auto screen = Lines(out_, "\n");
  const std::vector<std::string> opening = {" ",
                                            " ",
                                            "      ***  Monte Carlo Simulation  ***",
                                            " ",
                                            "   Calculation of side scattered radiation",
                                            "          of the irradiated object",
                                            " ",
                                            "  ---  Push Enter key to calculation start ---",
                                            " <<< Monte Carlo Simulation >>>"};
  ASSERT_EQ(screen.size(), 168u) << out_;
  for (std::size_t n = 0; n < opening.size(); ++n)
    EXPECT_EQ(screen[n], opening[n]) << "line " << n + 1;
  EXPECT_EQ(screen[9].substr(0, 13), " Start time =");
  EXPECT_EQ(screen[9].size(), 21u);
  // 80 kV: the last bin with weight is 159 (79.5 keV), so bins 10..159.
  EXPECT_EQ(screen[10], " 10 / 160");
  EXPECT_EQ(screen[159], "159 / 160");
  // A blank record shows the text " ".
  const std::vector<std::string> closing = {" ", screen[9], " "};
  for (std::size_t n = 0; n < closing.size(); ++n) EXPECT_EQ(screen[160 + n], closing[n]);
  EXPECT_EQ(screen[163].substr(0, 14), " Finish time =");
  EXPECT_EQ(screen[164], " ");
  EXPECT_EQ(screen[165], "  ---     Result was saved     ---");
  EXPECT_EQ(screen[166], "  ---      Push Enter key      ---");
  EXPECT_EQ(screen[167], "Stop - Program terminated.");

  const std::string text = Slurp(dir_ / "result.data");
  const auto lines = Lines(text, "\r\n");
  ASSERT_EQ(lines.size(), 341u);
  EXPECT_EQ(lines[0].size(), 106u);
  EXPECT_EQ(lines[310], " 20.0");
  EXPECT_EQ(lines[314], " 80.0");
  EXPECT_EQ(lines[318], "   .000");
  EXPECT_EQ(lines[319], "  .2E+06");
  for (int l = 321; l <= 341; ++l) EXPECT_EQ(lines[l - 1].size(), 231u) << l;

  const formats::ScatterResultText r =
      formats::read_scatter_result((dir_ / "result.data").string());
  double primary = 0;
  for (int i = 1; i <= formats::kBins; ++i) primary += r.primary[i];
  EXPECT_NEAR(primary, 1.0, 1e-3);
  EXPECT_GT(r.entrance_kerma, 0.0);
  EXPECT_EQ(r.conditions[10], 200000.0);
  EXPECT_EQ(r.grid_lines[11], lines[330]);
}

TEST_F(PhotrakProgram, SameInputsGiveTheSameBytes) {
  WriteInputs(1.0e5);
  ASSERT_EQ(Run(), 0) << err_;
  const std::string first = Slurp(dir_ / "result.data");
  ASSERT_EQ(Run(), 0) << err_;
  EXPECT_EQ(Slurp(dir_ / "result.data"), first);
}

TEST_F(PhotrakProgram, ResultNamesAsTheConditionsGiveThem) {
  struct Case {
    std::string line6;
    std::string file;
  };
  const Case cases[] = {
      {"abcdefghijklmnopqrstuvwxyz0.data", "abcdefghijklmnopqrstuvwxyz0.da"},  // cut to 30
      {".data", ".data"},                                                      // empty typed name
      {"with blanks.data   ", "with blanks.data"},
  };
  for (const auto& c : cases) {
    WriteInputs(2.0e4);
    SetLine("B2F.txt", 6, c.line6);
    ASSERT_EQ(Run(), 0) << c.line6 << ": " << err_;
    EXPECT_TRUE(fs::exists(dir_ / c.file)) << c.line6;
    fs::remove(dir_ / c.file);
  }
}

TEST_F(PhotrakProgram, RefusedInputsStopBeforeTheFirstWaitAndWriteNothing) {
  struct Case {
    const char* what;
    std::function<void(PhotrakProgram&)> spoil;
    std::string message;  // must appear in the error report
  };
  auto zero_bins = [](PhotrakProgram& t, int from, int to) {
    for (int i = from; i <= to; ++i) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%06.1f, 0.00000", 0.5 * i);
      t.SetLine("B_SPCTL.dat", i, buf);
    }
  };
  const std::vector<Case> cases = {
      {"missing phantom table", [](PhotrakProgram& t) { fs::remove(t.dir_ / "ICRUSoft.dat"); },
       "ICRUSoft.dat"},
      {"history count 0", [](PhotrakProgram& t) { t.SetLine("B2F.txt", 5, "0.000E+00"); },
       "B2F.txt, line 5"},
      {"history count beyond a 32-bit bin count",
       [](PhotrakProgram& t) { t.SetLine("B2F.txt", 5, "1.000E+12"); }, "B2F.txt, line 5"},
      {"so few histories that no bin gets one",
       [](PhotrakProgram& t) { t.SetLine("B2F.txt", 5, "1.000E+01"); }, "B2F.txt, line 5"},
      {"field of no size", [](PhotrakProgram& t) { t.SetLine("B2F.txt", 4, "0.0"); },
       "B2F.txt, line 4"},
      {"not a number", [](PhotrakProgram& t) { t.SetLine("B2F.txt", 2, "abc"); },
       "B2F.txt, line 2"},
      {"field whose area overflows, refused first for the result file",
       [](PhotrakProgram& t) {
         t.SetLine("B2F.txt", 3, "1.0E+30");
         t.SetLine("B2F.txt", 4, "1.0E+30");
       },
       "B2F.txt, line 3: the field's long axis of 1e+30 cm is too large"},
      {"field whose area underflows",
       [](PhotrakProgram& t) {
         t.SetLine("B2F.txt", 3, "1.0E-20");
         t.SetLine("B2F.txt", 4, "1.0E-20");
       },
       "B2F.txt, line 3: the field of 1e-20 x 1e-20 cm is too small"},
      {"spectrum weights whose sum overflows",
       [](PhotrakProgram& t) {
         t.SetLine("B_SPCTL.dat", 100, "0050.0,3.00E+38");
         t.SetLine("B_SPCTL.dat", 101, "0050.5,3.00E+38");
       },
       "B_SPCTL.dat, line 101"},
      {"air coefficient that makes the entrance air kerma overflow",
       [](PhotrakProgram& t) {
         t.SetLine("MU_en2016.dat", 100,
                   "  .5000E+02    .100000E+36    .207957E+00    .188902E+00    .398954E-01");
       },
       "MU_en2016.dat, line 100"},
      {"air coefficients of 0",
       [](PhotrakProgram& t) {
         for (int i = 1; i <= 300; ++i) t.SetLine("MU_en2016.dat", i, "  .5000E+02    .000000E+00");
       },
       "MU_en2016.dat, line "},
      {"result name with a path", [](PhotrakProgram& t) { t.SetLine("B2F.txt", 6, "../up.data"); },
       "B2F.txt, line 6"},
      {"result name with a backslash",
       [](PhotrakProgram& t) { t.SetLine("B2F.txt", 6, "a\\b.data"); }, "B2F.txt, line 6"},
      {"result name ..", [](PhotrakProgram& t) { t.SetLine("B2F.txt", 6, ".."); },
       "B2F.txt, line 6"},
      {"empty result name", [](PhotrakProgram& t) { t.SetLine("B2F.txt", 6, "   "); },
       "B2F.txt, line 6"},
      {"result named as a table that photrak reads",
       [](PhotrakProgram& t) { t.SetLine("B2F.txt", 6, "MU_en2016.dat"); }, "B2F.txt, line 6"},
      {"result named as a work file that photrak reads",
       [](PhotrakProgram& t) { t.SetLine("B2F.txt", 6, "B_SPCTL.dat"); }, "B2F.txt, line 6"},
      {"result named as another program's work file",
       [](PhotrakProgram& t) { t.SetLine("B2F.txt", 6, "F2B.dat"); }, "B2F.txt, line 6"},
      {"result named as a table but for letter case",
       [](PhotrakProgram& t) { t.SetLine("B2F.txt", 6, "pb.CSV"); }, "B2F.txt, line 6"},
      {"spectrum without weight", [&](PhotrakProgram& t) { zero_bins(t, 1, 300); }, "B_SPCTL.dat"},
      {"spectrum only below 5 keV",
       [&](PhotrakProgram& t) {
         zero_bins(t, 10, 300);
         t.SetLine("B_SPCTL.dat", 8, "0004.0, 0.50000");
       },
       "B_SPCTL.dat, line 8"},
      {"negative spectrum weight",
       [](PhotrakProgram& t) { t.SetLine("B_SPCTL.dat", 100, "0050.0,-0.50000"); },
       "B_SPCTL.dat, line 100: a spectrum weight must not be negative"},
      {"bin 300 not empty",
       [](PhotrakProgram& t) { t.SetLine("B_SPCTL.dat", 300, "0150.0, 0.10000"); },
       "B_SPCTL.dat, line 300"},
      {"phantom table ends below the spectrum",
       [](PhotrakProgram& t) {
         auto lines = Lines(Slurp(t.dir_ / "ICRUSoft.dat"), "\r\n");
         const int rows = std::stoi(lines[0]);
         lines[0] = " 15";  // rows 1..15 (up to about 40 keV) are kept
         lines.erase(lines.begin() + 17, lines.begin() + 2 + rows);
         Spit(t.dir_ / "ICRUSoft.dat", JoinCrLf(lines));
       },
       "ICRUSoft.dat, line 17"},
      {"row count above the rows that follow",
       [](PhotrakProgram& t) { t.SetLine("ICRUSoft.dat", 1, " 22"); },
       "ICRUSoft.dat, line 1: the row count says 22, but 21 rows follow"},
      {"row count below the rows that follow",
       [](PhotrakProgram& t) { t.SetLine("ICRUSoft.dat", 1, " 20"); },
       "ICRUSoft.dat, line 1: the row count says 20, but 21 rows follow"},
      {"conditions linked to an endless device",
       [](PhotrakProgram& t) {
         fs::remove(t.dir_ / "B2F.txt");
         fs::create_symlink("/dev/zero", t.dir_ / "B2F.txt");
       },
       "B2F.txt: not a plain file"},
      {"spectrum is a pipe that nobody writes",
       [](PhotrakProgram& t) {
         fs::remove(t.dir_ / "B_SPCTL.dat");
         ASSERT_EQ(::mkfifo((t.dir_ / "B_SPCTL.dat").c_str(), 0644), 0);
       },
       "B_SPCTL.dat: not a plain file"},
      {"table larger than any valid input",
       [](PhotrakProgram& t) {
         fs::resize_file(t.dir_ / "ICRUSoft.dat", formats::kMaxInputBytes + 1);
       },
       "ICRUSoft.dat: the file is larger than"},
      {"form factor with which the coherent sampler never accepts below 111.6 keV",
       // F of 0 up to x = 9 (form-factor row 44): photons of 5 to 111 keV
       // would loop forever in the coherent sampler.
       [](PhotrakProgram& t) {
         auto lines = Lines(Slurp(t.dir_ / "ICRUSoft.dat"), "\r\n");
         for (int r = 1; r <= 44; ++r) lines.at(2 + 21 + r - 1).replace(10, 12, "  .00000E+00");
         Spit(t.dir_ / "ICRUSoft.dat", JoinCrLf(lines));
       },
       "ICRUSoft.dat, line 67"},
      {"form factor with which the Compton sampler all but never accepts",
       // S of 1e-30 below x = 10 and 1e30 there: a trial would pass only
       // on a draw of exactly 0. Rows 1 to 14 lie within a 5 keV photon's
       // reach.
       [](PhotrakProgram& t) {
         auto lines = Lines(Slurp(t.dir_ / "ICRUSoft.dat"), "\r\n");
         for (int r = 1; r <= 45; ++r)
           lines.at(2 + 21 + r - 1).replace(22, 12, r < 45 ? "  .10000E-29" : "  .10000E+31");
         Spit(t.dir_ / "ICRUSoft.dat", JoinCrLf(lines));
       },
       "ICRUSoft.dat, line 37: form-factor table: S / Smax is so small"},
      {"form factor that puts 1 in 300 coherent trials within a 5 keV photon's reach",
       // F a hundred times smaller up to x = 0.45 (rows 2 to 15).
       [](PhotrakProgram& t) {
         auto lines = Lines(Slurp(t.dir_ / "ICRUSoft.dat"), "\r\n");
         for (int r = 2; r <= 15; ++r) {
           std::string& line = lines.at(2 + 21 + r - 1);
           char field[16];
           std::snprintf(field, sizeof field, "%12.5E", 0.01 * std::stod(line.substr(10, 12)));
           line.replace(10, 12, field);
         }
         Spit(t.dir_ / "ICRUSoft.dat", JoinCrLf(lines));
       },
       "ICRUSoft.dat, line 37: form-factor table: F gives only"},
      {"form-factor table ends below x = 10",
       // The committed table's last form-factor row: line 2 + 21 + 45.
       [](PhotrakProgram& t) { t.SetLine("ICRUSoft.dat", 68, " .900E+01 .58115E+00 .54945E+00"); },
       "ICRUSoft.dat, line 68"},
  };
  for (const auto& c : cases) {
    WriteInputs(1.0e5);
    Spit(dir_ / "result.data", "an earlier result\r\n");
    c.spoil(*this);
    const int status = Run();
    EXPECT_NE(status, 0) << c.what;
    EXPECT_EQ(out_, "") << c.what << ": the run must stop before its dialogue";
    EXPECT_NE(err_.find(c.message), std::string::npos) << c.what << ": " << err_;
    EXPECT_EQ(Lines(err_, "\n").size(), 1u) << c.what << ": " << err_;
    EXPECT_EQ(Slurp(dir_ / "result.data"), "an earlier result\r\n") << c.what;
    for (const auto& name : folder_->file_names())
      EXPECT_TRUE(name == "result.data" || name == "ICRUSoft.dat" || name == "MU_en2016.dat" ||
                  name == "B2F.txt" || name == "B_SPCTL.dat")
          << c.what << ": " << name;
  }
}

// A condition that the result file cannot hold, or a thickness or distance
// that gives the geometry no meaning, is refused before the first prompt,
// naming the file and the line: a run would otherwise end with a result
// that no reader can open. The largest values the fields hold still run.
TEST_F(PhotrakProgram, ConditionsTheResultCannotHoldAreRefusedBeforeTheRun) {
  struct Case {
    const char* what;
    const char* file;
    int line;
    std::string text;
    std::string message;  // empty: the run goes through
  };
  const Case cases[] = {
      {"distance 1000.0", "B2F.txt", 2, "1000.0",
       "B2F.txt, line 2: the focus-to-surface distance of 1000 cm is too large"},
      {"distance that rounds to 1000.0", "B2F.txt", 2, "999.95", "B2F.txt, line 2"},
      {"distance -100.0", "B2F.txt", 2, "-100.0",
       "B2F.txt, line 2: the focus-to-surface distance must be above 0 cm"},
      {"distance 1e-45", "B2F.txt", 2, "1e-45", "B2F.txt, line 2"},
      {"distance after an empty line", "B2F.txt", 2, "\r\n0.0", "B2F.txt, line 3"},
      {"thickness 0", "B2F.txt", 1, "0", "B2F.txt, line 1: the phantom thickness must be above 0"},
      {"thickness -0", "B2F.txt", 1, "-0.0", "B2F.txt, line 1"},
      {"thickness 1e-45", "B2F.txt", 1, "1e-45", "B2F.txt, line 1"},
      {"thickness 1000", "B2F.txt", 1, "1000", "B2F.txt, line 1"},
      {"long axis 1.0D+05", "B2F.txt", 3, "1.0D+05",
       "B2F.txt, line 3: the field's long axis of 100000 cm is too large"},
      {"short axis 1000", "B2F.txt", 4, "1000.0", "B2F.txt, line 4"},
      {"aluminium filter of 1000 mm", "B_SPCTL.dat", 305, "1000.000",
       "B_SPCTL.dat, line 305: the aluminium filter of 1000 mm is too large"},
      {"inherent filtration that rounds to 1000.000", "B_SPCTL.dat", 304, "999.9996",
       "B_SPCTL.dat, line 304"},
      {"copper filter of -100 mm", "B_SPCTL.dat", 306, "-100",
       "B_SPCTL.dat, line 306: the copper filter of -100 mm lies too far below 0"},
      {"tube voltage of 1000 kV", "B_SPCTL.dat", 302, "1000", "B_SPCTL.dat, line 302"},
      {"target angle of -100 degrees", "B_SPCTL.dat", 303, "-100", "B_SPCTL.dat, line 303"},
      {"the largest distance", "B2F.txt", 2, "999.9", ""},
      {"the smallest thickness", "B2F.txt", 1, "0.05", ""},
      {"the largest aluminium filter", "B_SPCTL.dat", 305, "999.999", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteInputs(1.0e4);
    Spit(dir_ / "result.data", "an earlier result\r\n");
    SetLine(c.file, c.line, c.text);
    const int status = Run();
    if (c.message.empty()) {
      EXPECT_EQ(status, 0) << err_;
      const auto lines = Lines(Slurp(dir_ / "result.data"), "\r\n");
      ASSERT_EQ(lines.size(), 341u);
      EXPECT_NO_THROW(formats::read_scatter_result((dir_ / "result.data").string()));
      continue;
    }
    EXPECT_EQ(status, formats::kExitInputError);
    EXPECT_EQ(out_, "") << "the run must stop before its dialogue";
    EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
    EXPECT_EQ(Lines(err_, "\n").size(), 1u) << err_;
    EXPECT_EQ(Slurp(dir_ / "result.data"), "an earlier result\r\n");
  }
}

// Row i of the air table is energy bin i: a table whose energies do not
// rise from row to row, as after an extra first line that shifts every
// row, is refused before the first prompt, as alucalc refuses it.
TEST_F(PhotrakProgram, AirTableWhoseEnergiesDoNotRiseIsRefused) {
  struct Case {
    const char* what;
    std::function<void(std::vector<std::string>&)> spoil;
    std::string message;
  };
  const Case cases[] = {
      {"an extra first line", [](auto& rows) { rows.insert(rows.begin(), rows.back()); },
       "photrak: MU_en2016.dat, line 2: the energies must rise from row to row"},
      {"two rows swapped", [](auto& rows) { std::swap(rows.at(99), rows.at(100)); },
       "photrak: MU_en2016.dat, line 101: the energies must rise from row to row"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteInputs(1.0e4);
    Spit(dir_ / "result.data", "an earlier result\r\n");
    auto rows = Lines(Slurp(dir_ / "MU_en2016.dat"), "\r\n");
    c.spoil(rows);
    Spit(dir_ / "MU_en2016.dat", JoinCrLf(rows));
    EXPECT_EQ(Run(), formats::kExitInputError);
    EXPECT_EQ(out_, "") << "the run must stop before its dialogue";
    EXPECT_EQ(err_.rfind(c.message, 0), 0u) << err_;
    EXPECT_EQ(Lines(err_, "\n").size(), 1u) << err_;
    EXPECT_EQ(Slurp(dir_ / "result.data"), "an earlier result\r\n");
  }
}

// A result value too wide for its field would be written as asterisks,
// which no reader takes: the result is refused, exit status 3, and the
// earlier one stays. Air coefficients of 1E+37 in the bins just below the
// spectrum, which only scattered photons reach, take the per-angle air
// kerma beyond single precision.
TEST_F(PhotrakProgram, ResultValueTooWideForItsFieldIsRefused) {
  WriteInputs(1.0e4);
  for (int i = 1; i < 100; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "%06.1f, 0.00000", 0.5 * i);
    SetLine("B_SPCTL.dat", i, line);
  }
  auto air = Lines(Slurp(dir_ / "MU_en2016.dat"), "\r\n");
  for (int i = 80; i < 100; ++i) air.at(i - 1).replace(11, 15, "    .100000E+38");
  Spit(dir_ / "MU_en2016.dat", JoinCrLf(air));
  Spit(dir_ / "result.data", "an earlier result\r\n");
  EXPECT_EQ(Run(), formats::kExitOutputError);
  EXPECT_EQ(out_.find("Result was saved"), std::string::npos) << out_;
  // The raw air kerma of the first angle whose sum overflows.
  EXPECT_NE(
      err_.find("photrak: result.data: line 304, value 2: inf does not fit its field (E10.4)"),
      std::string::npos)
      << err_;
  EXPECT_EQ(Slurp(dir_ / "result.data"), "an earlier result\r\n");
  for (const auto& name : folder_->file_names())
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

// A result that may not be written is refused before the dialogue, so no
// run is lost; an earlier file is left as it was, content and mode.
TEST(PhotrakProgramOutput, ResultThatMayNotBeWrittenIsRefusedBeforeTheRun) {
  calculators_test::ExpectProtectedOutputRefused(
      PHOTRAK_BINARY, "result.data", [](const calculators_test::ProgramFolder& folder) {
        samples::WriteAll(folder.dir().string(), 1.0e5, "result");
      });
}

// A result the user kept private stays private when a run replaces it.
TEST(PhotrakProgramOutput, ReplacedResultKeepsItsPermissionBits) {
  calculators_test::ExpectReplacedOutputKeepsItsMode(
      PHOTRAK_BINARY, "result.data", [](const calculators_test::ProgramFolder& folder) {
        samples::WriteAll(folder.dir().string(), 1.0e4, "result");
      });
}

// Any signal that ends photrak in the middle of writing the result leaves
// the earlier one whole and no temporary file behind.
TEST(PhotrakProgramOutput, SignalDuringTheWriteLeavesNoTemporaryFile) {
  calculators_test::ExpectSignalDuringWriteLeavesNothing(
      PHOTRAK_BINARY, "result.data", [](const calculators_test::ProgramFolder& folder) {
        samples::WriteAll(folder.dir().string(), 1.0e4, "result");
      });
}

// In a shared folder, links and pipes placed where the result goes neither
// redirect nor block it.
TEST(PhotrakProgramOutput, PlacedLinksAndPipesNeitherRedirectNorBlockTheResult) {
  calculators_test::ExpectPlacedLinksAndPipesHarmless(
      PHOTRAK_BINARY, "result.data", [](const calculators_test::ProgramFolder& folder) {
        samples::WriteAll(folder.dir().string(), 1.0e5, "result");
      });
}

// A disk without room for the result is found before the first prompt,
// not after hours of histories: the run is refused at once, exit status
// 3, and the earlier result stays. A file-size limit of 8 KiB, less than
// a result, stands in for the full disk, and is met as one: whether
// SIGXFSZ would end photrak or is ignored, it reports the limit.
TEST(PhotrakProgramOutput, NoRoomForTheResultIsFoundBeforeTheRun) {
  calculators_test::ExpectFileSizeLimitRefused(
      PHOTRAK_BINARY, "result.data",
      [](const calculators_test::ProgramFolder& folder) {
        samples::WriteAll(folder.dir().string(), 1.0e4, "result");
      },
      8192, formats::kScatterResultBytes);
}

// The log fills up with the line that says the result was saved.
TEST(PhotrakProgramOutput, FullConsoleLogLosesItsLinesNotTheResult) {
  const auto inputs = [](const calculators_test::ProgramFolder& folder) {
    samples::WriteAll(folder.dir().string(), 1.0e4, "result");
  };
  calculators_test::ProgramFolder earlier;
  inputs(earlier);
  ASSERT_EQ(earlier.run(PHOTRAK_BINARY), 0);
  const std::size_t saved = earlier.stdout_text().find("Result was saved");
  ASSERT_NE(saved, std::string::npos);
  const rlim_t limit = 64 * 1024;
  calculators_test::ExpectFullConsoleLogPassedOver(PHOTRAK_BINARY, "result.data", inputs, limit,
                                                   limit - saved);
}

// The room taken before the first prompt is a temporary file beside the
// result: any signal that ends photrak while it waits for Enter (the
// terminal closing, a stop, a pipe closed, a timer, another process's
// SIGXFSZ) removes it, and photrak ends as the signal ends it.
TEST_F(PhotrakProgram, SignalAtTheFirstPromptLeavesNoTemporaryFile) {
  for (const int signal : calculators_test::EndingSignals()) {
    SCOPED_TRACE(testing::Message() << "signal " << signal << " (" << ::strsignal(signal) << ")");
    WriteInputs(1.0e4);
    Spit(dir_ / "result.data", "an earlier result\r\n");
    const std::vector<std::string> names = folder_->file_names();
    EXPECT_EQ(folder_->run_to_prompt(PHOTRAK_BINARY, "Push Enter key to calculation start", signal),
              std::nullopt);
    EXPECT_EQ(folder_->end_signal(), signal);
    EXPECT_EQ(Slurp(dir_ / "result.data"), "an earlier result\r\n");
    EXPECT_EQ(folder_->file_names(), names);
  }
}

// Started with a standard stream closed, as by a script or a service,
// photrak writes its result as ever: neither the console lines nor the
// warnings land in it.
TEST(PhotrakProgramOutput, ClosedStandardStreamsTakeNoFile) {
  calculators_test::ExpectClosedStandardStreamsTakeNoFile(
      PHOTRAK_BINARY, "result.data", [](const calculators_test::ProgramFolder& folder) {
        samples::WriteAll(folder.dir().string(), 1.0e4, "result");
      });
}

// In the terminal window the windowed program opens, which closes when
// photrak ends, an error report stays until Enter, as the closing text of
// a run does. (Without a terminal photrak ends at once: the test above.)
TEST_F(PhotrakProgram, ErrorReportWaitsForEnterInATerminal) {
  WriteInputs(1.0e5);
  SetLine("B2F.txt", 5, "0.000E+00");
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
      ::ptsname(master) == nullptr)
    GTEST_SKIP() << "no pseudo-terminal on this machine";
  const std::string terminal = ::ptsname(master);
  const std::string folder = dir_.string();
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child: photrak with the terminal as its input and output.
    ::setsid();
    const int fd = ::open(terminal.c_str(), O_RDWR);
    if (fd < 0 || ::chdir(folder.c_str()) != 0) ::_exit(126);
    ::dup2(fd, 0);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::close(master);
    ::execl(PHOTRAK_BINARY, "photrak", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  using Clock = std::chrono::steady_clock;
  auto exited = [&](int& status, std::chrono::milliseconds within) {
    const auto end = Clock::now() + within;
    do {
      if (::waitpid(pid, &status, WNOHANG) == pid) return true;
      ::usleep(10000);
    } while (Clock::now() < end);
    return false;
  };
  // Reads the terminal until `text` shows (or 30 s pass).
  std::string screen;
  auto await = [&](const std::string& text) {
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (screen.find(text) == std::string::npos && Clock::now() < end) {
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, 100) > 0) {
        char buf[512];
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n <= 0) break;
        screen.append(buf, static_cast<std::size_t>(n));
      }
    }
    return screen.find(text) != std::string::npos;
  };

  int status = 0;
  EXPECT_TRUE(await("  ---      Push Enter key      ---")) << screen;
  EXPECT_NE(screen.find("B2F.txt, line 5"), std::string::npos) << screen;
  EXPECT_FALSE(exited(status, std::chrono::milliseconds(300)))
      << "ended without waiting: " << screen;
  ASSERT_EQ(::write(master, "\n", 1), 1);
  const bool ended = exited(status, std::chrono::seconds(30));
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  ::close(master);
  ASSERT_TRUE(ended) << "still waiting after Enter: " << screen;
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), formats::kExitInputError);
}

// One line ended by its line end, with no other control character.
::testing::AssertionResult OnePlainLine(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && !(c == '\n' && i + 1 == text.size())) || c == 0x7f)
      return ::testing::AssertionFailure() << "byte " << int{c} << " at " << i << " in: " << text;
  }
  if (text.empty() || text.back() != '\n')
    return ::testing::AssertionFailure() << "no line: " << text;
  return ::testing::AssertionSuccess();
}

// Names and field texts from the files are shown escaped in the report, so
// that it stays one line and cannot steer the terminal.
TEST_F(PhotrakProgram, ControlCharactersInReportsAreShownEscaped) {
  struct Case {
    const char* what;
    int line;  // of "B2F.txt"
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"escape sequence in the result name", 6, "\x1b[31mred\x1b[0m.data",
       "B2F.txt, line 6: the result name \"\\x1b[31mred\\x1b[0m.data\""},
      {"carriage return in the result name", 6, "shown\rhidden.data", "\"shown\\x0dhidden.data\""},
      {"escape sequence in a number", 2, "60\x1b[2J",
       "B2F.txt, line 2: not a number: '60\\x1b[2J'"},
  };
  for (const auto& c : cases) {
    WriteInputs(1.0e4);
    SetLine("B2F.txt", c.line, c.text);
    EXPECT_EQ(Run(), 2) << c.what;
    EXPECT_NE(err_.find(c.shown), std::string::npos) << c.what << ": " << err_;
    EXPECT_TRUE(OnePlainLine(err_)) << c.what;
  }
}

// A long bad item is quoted by its start and its length, so that the
// report stays one short line whatever the file holds.
TEST_F(PhotrakProgram, ReportsQuoteOnlyTheStartOfALongItem) {
  struct Case {
    const char* what;
    const char* file;
    int line;
    std::string text;
    std::string shown;
  };
  std::string escapes, shown_escapes;
  for (int n = 0; n < 300000; ++n) escapes += "\x1b[2J";
  for (int n = 0; n < 10; ++n) shown_escapes += "\\x1b[2J";  // the first 40 characters
  const Case cases[] = {
      {"a million letters", "B2F.txt", 2, std::string(1000000, 'a'),
       "B2F.txt, line 2: not a number: '" + std::string(40, 'a') + "...' (1000000 characters)"},
      {"escape sequences", "B2F.txt", 5, escapes,
       "B2F.txt, line 5: not a number: '" + shown_escapes + "...' (1200000 characters)"},
      {"a number of a hundred thousand digits", "B_SPCTL.dat", 302, std::string(100000, '9') + ".0",
       "B_SPCTL.dat, line 302: number out of range: '" + std::string(40, '9') +
           "...' (100002 characters)"},
  };
  for (const auto& c : cases) {
    WriteInputs(1.0e4);
    SetLine(c.file, c.line, c.text);
    EXPECT_EQ(Run(), 2) << c.what;
    ASSERT_LT(err_.size(), 200u) << c.what << ": " << err_.substr(0, 200);
    EXPECT_NE(err_.find(c.shown), std::string::npos) << c.what << ": " << err_;
    EXPECT_TRUE(OnePlainLine(err_)) << c.what;
  }
}

TEST_F(PhotrakProgram, EmptyDetectorIsWrittenAsZeros) {
  WriteInputs(2.0e3);
  ASSERT_EQ(Run(), 0) << err_;
  EXPECT_NE(err_.find("degree detector"), std::string::npos) << err_;
  const formats::ScatterResultText r =
      formats::read_scatter_result((dir_ / "result.data").string());
  int empty = 0;
  for (int k = 1; k <= formats::kAngles; ++k) {
    double sum = 0;
    for (int i = 1; i <= formats::kBins; ++i) sum += r.scatter[k][i];
    if (sum == 0) {
      ++empty;
      EXPECT_EQ(r.angle_kerma[k], 0.0);
    } else {
      EXPECT_NEAR(sum, 1.0, 1e-3);
    }
  }
  EXPECT_GT(empty, 0);
}

// The default conditions (80 kV, 20 x 20 cm, 60 cm) with the committed
// tables.
TEST_F(PhotrakProgram, DefaultRunLooksLikeSideScatter) {
  WriteInputs(2.0e6);
  ASSERT_EQ(Run(), 0) << err_;
  const formats::ScatterResultText r =
      formats::read_scatter_result((dir_ / "result.data").string());
  for (int k = 1; k <= formats::kAngles; ++k) {
    double sum = 0;
    for (int i = 1; i <= formats::kBins; ++i) sum += r.scatter[k][i];
    EXPECT_NEAR(sum, 1.0, 1e-3) << "angle " << k;
    EXPECT_GT(r.angle_kerma[k], 0.0) << "angle " << k;
  }
  EXPECT_GT(r.angle_kerma[5], 1e-4);
  EXPECT_LT(r.angle_kerma[5], 3e-3);
  // The beam enters from one side: back-scatter (135 degrees) outweighs
  // forward scatter (45 degrees) through 20 cm of tissue.
  EXPECT_GT(r.angle_kerma[8], r.angle_kerma[2]);
  // The grid falls off with lateral distance on every line.
  const formats::CoarseGrid grid = [&] {
    formats::CoarseGrid g{};
    for (int l = 1; l <= formats::kGrid; ++l) {
      std::istringstream in(r.grid_lines[l]);
      for (int j = 1; j <= formats::kGrid; ++j) in >> g[l][j];
    }
    return g;
  }();
  for (int l = 1; l <= formats::kGrid; ++l) {
    double near = 0, far = 0;
    for (int j = 1; j <= 5; ++j) near += grid[l][j];
    for (int j = 17; j <= 21; ++j) far += grid[l][j];
    EXPECT_GT(near, 1.5 * far) << "line " << l;
  }
}

// The bytes of small runs with the committed tables, pinned: a faster
// history loop must not move a single rounding or draw.
TEST_F(PhotrakProgram, ResultBytesStayPinned) {
  struct Case {
    double kv, histories, long_axis, short_axis;
    std::uint64_t fnv1a;  // of the whole result file
  };
  const Case cases[] = {
      {80.0, 2.0e5, 20.0, 20.0, 0x1f1ef8adaffb145au},
      {120.0, 1.0e5, 35.0, 25.0, 0xd4077bba0b18b323u},
      {50.0, 1.0e5, 20.0, 8.0, 0xe17e2e1104875f47u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.kv << " kV, " << c.long_axis << " x " << c.short_axis << " cm");
    samples::CopyTables(dir_.string());
    samples::WriteSpectrum((dir_ / "B_SPCTL.dat").string(), c.kv);
    samples::WriteConditions((dir_ / "B2F.txt").string(), c.histories, "result", c.long_axis,
                             c.short_axis);
    ASSERT_EQ(Run(), 0) << err_;
    std::uint64_t h = 14695981039346656037u;
    for (unsigned char b : Slurp(dir_ / "result.data")) {
      h ^= b;
      h *= 1099511628211u;
    }
    EXPECT_EQ(h, c.fnv1a) << std::hex << "fnv1a = 0x" << h;
  }
}

}  // namespace
}  // namespace photrak
