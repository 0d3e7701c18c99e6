#include "formats/work_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <tuple>

#include "formats/console_io.h"
#include "formats/data_tables.h"
#include "formats/windowed_io.h"

namespace formats {
namespace {

namespace fs = std::filesystem;

class WorkFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("formats_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static std::vector<std::string> lines(const std::string& p) {
    std::string s = slurp(p);
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < s.size()) {
      std::size_t e = s.find("\r\n", pos);
      EXPECT_NE(e, std::string::npos) << "line without CR LF in " << p;
      if (e == std::string::npos) break;
      out.push_back(s.substr(pos, e - pos));
      pos = e + 2;
    }
    return out;
  }
  fs::path dir_;
};

TEST_F(WorkFiles, SpectrumFileLinesAndRoundTrip) {
  BinArrayD s{};
  for (int i = 2; i < 160; ++i) s[i] = 0.01 * i * (160 - i);
  double peak = 0;
  for (int i = 1; i <= kBins; ++i) peak = std::max(peak, s[i]);
  write_spectrum_file(path("B_SPCTL.dat"), s, peak, {80, 12, 2.5, 1.5, 0});
  auto l = lines(path("B_SPCTL.dat"));
  ASSERT_EQ(l.size(), 306u);
  EXPECT_EQ(l[0], "0000.5, 0.00000");
  EXPECT_EQ(l[159], "0080.0, 0.00000");
  EXPECT_EQ(l[299], "0150.0, 0.00000");
  for (int i = 0; i < 300; ++i) EXPECT_EQ(l[i].size(), 15u) << i;
  EXPECT_EQ(l[301], "080.0");
  EXPECT_EQ(l[302], "12.0");
  EXPECT_EQ(l[303], "02.500");
  EXPECT_EQ(l[304], "01.500");
  EXPECT_EQ(l[305], "00.000");
  EXPECT_EQ(l[300][0], ' ');

  SpectrumRecord r = read_spectrum_file(path("B_SPCTL.dat"), true);
  int ones = 0;
  for (int i = 1; i <= kBins; ++i) {
    EXPECT_NEAR(r.relative_fluence[i], s[i] / peak, 5.1e-6) << i;
    if (r.relative_fluence[i] == 1.0f) ++ones;
  }
  EXPECT_EQ(ones, 1);
  EXPECT_EQ(r.tube_lines, (std::array<int, 5>{302, 303, 304, 305, 306}));
  EXPECT_FLOAT_EQ(r.tube[0], 80.0f);
  EXPECT_FLOAT_EQ(r.tube[2], 2.5f);
  EXPECT_FLOAT_EQ(r.tube[4], 0.0f);

  // A reader that only needs the bins does not need lines 301..306.
  auto only_bins = slurp(path("B_SPCTL.dat")).substr(0, 300 * 17);
  std::ofstream(path("short.dat"), std::ios::binary) << only_bins;
  EXPECT_NO_THROW(read_spectrum_file(path("short.dat"), false));
  EXPECT_THROW(read_spectrum_file(path("short.dat"), true), InputError);
}

TEST_F(WorkFiles, SimulationConditions) {
  SimulationConditions c;
  c.focus_surface_distance = 100;
  c.field_long_axis = 5;
  c.field_short_axis = 20;
  c.history_count = 123456789;
  c.result_file_name = result_file_line("run 1");
  write_simulation_conditions(path("B2F.txt"), c);
  auto l = lines(path("B2F.txt"));
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], "20.0");
  EXPECT_EQ(l[1], "100.0");
  EXPECT_EQ(l[2], "5.0");
  EXPECT_EQ(l[3], "20.0");
  EXPECT_EQ(l[4], "1.235E+08");
  EXPECT_EQ(l[5], "run 1.data");

  SimulationConditionsRecord r = read_simulation_conditions(path("B2F.txt"));
  EXPECT_FLOAT_EQ(r.phantom_thickness, 20.0f);
  EXPECT_FLOAT_EQ(r.focus_surface_distance, 100.0f);
  EXPECT_FLOAT_EQ(r.history_count, 123500000.0f);
  EXPECT_EQ(r.result_file_name, "run 1.data");

  c.focus_surface_distance = 5;
  c.result_file_name = result_file_line(std::string(27, 'a'));
  write_simulation_conditions(path("B2F.txt"), c);
  EXPECT_EQ(lines(path("B2F.txt"))[1], "05.0");
  r = read_simulation_conditions(path("B2F.txt"));
  EXPECT_EQ(r.result_file_name, std::string(27, 'a') + ".da");

  c.result_file_name = result_file_line("");
  write_simulation_conditions(path("B2F.txt"), c);
  EXPECT_EQ(read_simulation_conditions(path("B2F.txt")).result_file_name, ".data");

  // Empty lines are passed over; each number keeps the line it stood on.
  EXPECT_EQ(r.lines, (std::array<int, 5>{1, 2, 3, 4, 5}));
  std::ofstream(path("B2F.txt"), std::ios::binary)
      << "20.0\r\n\r\n60.0\r\n20.0\r\n  \r\n20.0\r\n1.000E+05\r\nr.data\r\n";
  r = read_simulation_conditions(path("B2F.txt"));
  EXPECT_EQ(r.lines, (std::array<int, 5>{1, 3, 4, 6, 7}));
  EXPECT_FLOAT_EQ(r.field_short_axis, 20.0f);
  EXPECT_EQ(r.result_file_name, "r.data");
}

ScatterResult sample_result() {
  ScatterResult r;
  for (int i = 1; i <= kBins; ++i) {
    r.primary[i] = i < 160 ? 0.01f * static_cast<float>(i % 17) : 0.0f;
    for (int k = 1; k <= kAngles; ++k)
      r.scatter[k][i] = i < 150 ? 1.0e-3f * static_cast<float>((i * k) % 13) : 0.0f;
  }
  r.peak_bin_photons = 2.5e7f;
  r.entrance_kerma = 1234.0f;
  for (int k = 1; k <= kAngles; ++k) {
    r.peak_count[k] = 250.0f * k;
    r.raw_angle_kerma[k] = 0.0625f / k;
    r.angle_kerma[k] = 5.0e-5f * k;
  }
  float cond[11] = {0, 20, 100, 20, 20, 80, 12, 2.5f, 1.5f, 0, 1.0e9f};
  for (int n = 1; n <= 10; ++n) r.conditions[n] = cond[n];
  for (int l = 1; l <= kGrid; ++l)
    for (int j = 1; j <= kGrid; ++j) r.grid[l][j] = 1.0e-4f / static_cast<float>(l + j);
  return r;
}

TEST_F(WorkFiles, ScatterResultLayoutAndRoundTrip) {
  ScatterResult w = sample_result();
  write_scatter_result(path("a.data"), w);
  auto l = lines(path("a.data"));
  ASSERT_EQ(l.size(), 341u);
  EXPECT_EQ(fs::file_size(path("a.data")), kScatterResultBytes);
  EXPECT_EQ(l[0].size(), 106u);
  EXPECT_EQ(l[99].substr(0, 6), "  50.0");
  EXPECT_EQ(l[300], " .2500E+08   .1234E+04");
  EXPECT_EQ(l[311], "100.0");
  EXPECT_EQ(l[310], " 20.0");
  EXPECT_EQ(l[316], "  2.500");
  EXPECT_EQ(l[318], "   .000");
  EXPECT_EQ(l[319], "  .1E+10");
  EXPECT_EQ(l[320].size(), 231u);

  ScatterResultText r = read_scatter_result(path("a.data"));
  for (int i = 1; i <= kBins; ++i) {
    EXPECT_NEAR(r.primary[i], w.primary[i], 1e-6) << i;
    for (int k = 1; k <= kAngles; ++k) EXPECT_NEAR(r.scatter[k][i], w.scatter[k][i], 1e-7);
  }
  EXPECT_DOUBLE_EQ(r.entrance_kerma, 1234.0);
  EXPECT_NEAR(r.angle_kerma[9], 4.5e-4, 1e-9);
  EXPECT_DOUBLE_EQ(r.conditions[2], 100.0);
  EXPECT_DOUBLE_EQ(r.conditions[10], 1.0e9);
  for (int n = 1; n <= kGrid; ++n) EXPECT_EQ(r.grid_lines[n], l[319 + n]);

  // The kerma grid is copied byte for byte and read back by columns.
  write_kerma_grid(path("B2F.dat"), r.grid_lines);
  std::string all = slurp(path("a.data"));
  std::size_t start = 0;
  for (int n = 0; n < 320; ++n) start = all.find("\r\n", start) + 2;
  EXPECT_EQ(slurp(path("B2F.dat")), all.substr(start));
  CoarseGrid g = read_kerma_grid(path("B2F.dat"));
  EXPECT_NEAR(g[3][7], 1.0e-4f / 10.0f, 1e-9f);
}

TEST_F(WorkFiles, ResultFileCutShortFailsTheReader) {
  write_scatter_result(path("a.data"), sample_result());
  std::string all = slurp(path("a.data"));
  std::size_t cut = 0;
  for (int n = 0; n < 330; ++n) cut = all.find("\r\n", cut) + 2;
  std::ofstream(path("cut.data"), std::ios::binary) << all.substr(0, cut);
  EXPECT_THROW(read_scatter_result(path("cut.data")), InputError);
}

// The kerma grid lines are copied to "B2F.dat", which gridfine reads by
// columns: a result cut inside its grid, or inside one of its numbers, is
// refused at the line where it happens.
TEST_F(WorkFiles, ResultGridLinesMustHoldWholeNumbers) {
  write_scatter_result(path("a.data"), sample_result());
  const std::string all = slurp(path("a.data"));
  const std::size_t last = all.rfind("\r\n", all.size() - 3) + 2;  // start of line 341
  struct Case {
    const char* name;
    std::string text;
    int line;
  };
  std::string short_number = all;  // ".1000E-04" cut to ".10" and the line still ended
  short_number.replace(all.size() - 2 - 11, 11, "        .10");
  std::string asterisks = all;
  asterisks.replace(last, 11, "***********");
  std::string padded = all;
  padded.insert(all.size() - 2, " ");
  const Case cases[] = {
      {"cut inside the last line", all.substr(0, last + 100), 341},
      {"cut inside a number, line ended", short_number, 341},
      {"a field of asterisks", asterisks, 341},
      {"a blank after the last field", padded, 341},
      {"cut after line 330", all.substr(0, all.find("\r\n", last - 11 * 233) + 2), 331},
  };
  for (const Case& c : cases) {
    std::ofstream(path("cut.data"), std::ios::binary | std::ios::trunc) << c.text;
    try {
      read_scatter_result(path("cut.data"));
      ADD_FAILURE() << c.name << ": read";
    } catch (const InputError& e) {
      EXPECT_EQ(e.line(), c.line) << c.name << ": " << e.what();
    }
  }
  // The grid line checker itself, on fields photrak writes.
  std::string line;
  for (const char* f : {"  .9040E-02", " -.1235E-01", "  .0000E+00"})
    for (int n = 0; n < 7; ++n) line += f;
  EXPECT_TRUE(is_kerma_grid_line(line));
  for (const std::string& bad :
       {line.substr(0, 230), line + " ", std::string("x") + line.substr(1),
        line.substr(0, 220) + "   .904E-02", line.substr(0, 220) + " 0.904E-02x"})
    EXPECT_FALSE(is_kerma_grid_line(bad)) << bad.substr(215);
}

// The windowed program says of a file that it may still be being written
// only when it is the start of a result: that text alone is CutShortInput.
// A UTF-8 byte-order mark before the first number is passed over.
TEST_F(WorkFiles, OnlyTheStartOfAResultIsCutShort) {
  write_scatter_result(path("a.data"), sample_result());
  const std::string all = slurp(path("a.data"));
  const auto line_start = [&all](int line) {
    std::size_t at = 0;
    for (int n = 1; n < line; ++n) at = all.find("\r\n", at) + 2;
    return at;
  };
  const std::size_t bin100 = line_start(100);  // "  50.0" and ten fields " .1234E-02"
  const std::size_t grid = line_start(321);    // 21 fields "  .9040E-02"
  std::string word = all;
  word.replace(line_start(5), 6, "  word");
  std::string asterisks = all;
  asterisks.replace(line_start(341), 11, "***********");
  std::string utf16 = "\xFF\xFE";
  for (char c : all) utf16 += {c, '\0'};
  struct Case {
    const char* name;
    std::string text;
    bool cut;
  };
  const Case cases[] = {
      {"empty", "", true},
      {"cut after a line end", all.substr(0, bin100), true},
      {"cut inside a number's digits", all.substr(0, bin100 + 6 + 4), true},
      {"cut inside a number's exponent", all.substr(0, bin100 + 6 + 7), true},
      {"cut inside the last condition", all.substr(0, line_start(320) + 5), true},
      {"cut inside a grid field", all.substr(0, grid + 233 + 11 * 4 + 6), true},
      {"cut between grid fields", all.substr(0, grid + 22), true},
      {"cut before the last line end", all.substr(0, all.size() - 3 * 233 - 1), true},
      {"a word among the numbers", word, false},
      {"a grid field of asterisks", asterisks, false},
      {"a grid line cut and a letter after", all.substr(0, grid + 50) + "x", false},
      {"UTF-16", utf16, false},
      {"UTF-8 byte-order mark twice", "\xEF\xBB\xBF\xEF\xBB\xBF" + all, false},
  };
  for (const Case& c : cases) {
    std::ofstream(path("x.data"), std::ios::binary | std::ios::trunc) << c.text;
    try {
      read_scatter_result(path("x.data"));
      ADD_FAILURE() << c.name << ": read";
    } catch (const CutShortInput& e) {
      EXPECT_TRUE(c.cut) << c.name << ": " << e.what();
    } catch (const InputError& e) {
      EXPECT_FALSE(c.cut) << c.name << ": " << e.what();
    }
  }
  std::ofstream(path("marked.data"), std::ios::binary) << "\xEF\xBB\xBF" + all;
  const ScatterResultText plain = read_scatter_result(path("a.data"));
  const ScatterResultText marked = read_scatter_result(path("marked.data"));
  EXPECT_EQ(marked.primary, plain.primary);
  EXPECT_EQ(marked.conditions, plain.conditions);
  EXPECT_EQ(marked.grid_lines, plain.grid_lines);
}

// A result is some 38 KB: a file far larger, or anything but a plain file,
// is refused before a byte of it is read, and a pipe without a writer does
// not block the reader.
TEST_F(WorkFiles, ResultReadersRefuseWhatIsNoResultUnread) {
  write_scatter_result(path("a.data"), sample_result());
  const std::string valid = slurp(path("a.data"));
  // A whole result followed by a long tail: the reader would find its 341
  // lines, were it to read the file.
  std::ofstream(path("huge.data"), std::ios::binary) << valid;
  fs::resize_file(path("huge.data"), std::uintmax_t{100} << 20);
  ASSERT_EQ(::mkfifo(path("pipe.data").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", path("zero.data"));
  fs::create_directory(path("folder.data"));
  for (const char* name : {"huge.data", "pipe.data", "zero.data", "folder.data"}) {
    EXPECT_THROW(read_scatter_result(path(name)), RefusedInput) << name;
  }
  // Just under the limit is read.
  std::ofstream(path("padded.data"), std::ios::binary) << valid;
  fs::resize_file(path("padded.data"), kMaxResultBytes);
  EXPECT_EQ(read_scatter_result(path("padded.data")).conditions[2], 100.0);
  // A missing file is not refused but unreadable.
  try {
    read_scatter_result(path("none.data"));
    FAIL();
  } catch (const RefusedInput&) {
    FAIL() << "a missing file is no refusal";
  } catch (const InputError& e) {
    EXPECT_EQ(e.line(), 0);
  }
}

TEST_F(WorkFiles, ResultValuesBeyondTheDoubleRangeFailTheReader) {
  write_scatter_result(path("a.data"), sample_result());
  const std::vector<std::string> l = lines(path("a.data"));
  // The third value of line 303 (air kerma at 45 degrees), then the primary
  // value of bin 80 (line 80): a field of ten characters each, the primary
  // one led by its blank.
  const std::tuple<int, std::size_t, std::string> patches[] = {
      {302, l[302].size() - 10, ".1000E+999"}, {79, 6, " .100E+999"}};
  for (const auto& [line, column, with] : patches) {
    std::string text;
    for (int n = 0; n < static_cast<int>(l.size()); ++n) {
      std::string s = l[n];
      if (n == line) s.replace(column, with.size(), with);
      text += s + "\r\n";
    }
    std::ofstream(path("bad.data"), std::ios::binary) << text;
    try {
      read_scatter_result(path("bad.data"));
      ADD_FAILURE() << "line " << line + 1 << " read";
    } catch (const InputError& e) {
      EXPECT_EQ(e.line(), line + 1);
      EXPECT_NE(std::string(e.what()).find("out of range"), std::string::npos) << e.what();
    }
  }
}

TEST_F(WorkFiles, FineGridLinesAndSize) {
  std::vector<float> v(201 * 201);
  for (std::size_t n = 0; n < v.size(); ++n) v[n] = static_cast<float>(n) * 1.0e-6f - 2.5e-6f;
  write_fine_kerma_grid(path("F2B.dat"), v);
  EXPECT_EQ(fs::file_size(path("F2B.dat")), 444813u);
  auto l = lines(path("F2B.dat"));
  ASSERT_EQ(l.size(), 201u);
  for (const auto& s : l) EXPECT_EQ(s.size(), 2211u);
  EXPECT_EQ(l[0].substr(0, 11), " -.2500E-05");
  auto back = read_fine_kerma_grid(path("F2B.dat"));
  for (std::size_t n : {0u, 1012u, 40400u}) EXPECT_NEAR(back[n], v[n], std::fabs(v[n]) * 5e-4) << n;
}

TEST_F(WorkFiles, BeamQuality) {
  write_beam_quality(path("HVL_S2.dat"), {0.987f, 31.24f, 3.456f, 35.67f, 123456789.0f});
  auto l = lines(path("HVL_S2.dat"));
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[0], "  .987");
  EXPECT_EQ(l[1], " 31.24");
  EXPECT_EQ(l[4], "     123456800.");
  auto r = read_beam_quality(path("HVL_S2.dat"));
  EXPECT_DOUBLE_EQ(r[0], 0.987);
  EXPECT_DOUBLE_EQ(r[4], 123456800.0);
}

// A beam quality whose last line has no line end is half written (an
// interrupted writer): no values, however many numbers it seems to hold.
TEST_F(WorkFiles, BeamQualityWithoutItsLastLineEndIsNotRead) {
  write_beam_quality(path("HVL_S2.dat"), {0.987f, 31.24f, 3.456f, 35.67f, 813100000000.0f});
  const std::string whole = slurp(path("HVL_S2.dat"));
  for (std::size_t keep : {whole.size() - 2, whole.size() - 3, whole.size() - 8}) {
    std::ofstream(path("cut.dat"), std::ios::binary | std::ios::trunc) << whole.substr(0, keep);
    try {
      read_beam_quality(path("cut.dat"));
      ADD_FAILURE() << whole.substr(0, keep) << " read";
    } catch (const InputError& e) {
      EXPECT_EQ(e.line(), 5);
    }
  }
  std::ofstream(path("lf.dat"), std::ios::binary) << " 2.345\n 31.24\n 3.456\n 35.67\n 1E5\n";
  EXPECT_EQ(read_beam_quality(path("lf.dat"))[4], 1e5);
}

TEST_F(WorkFiles, InputErrorsNameFileAndLine) {
  std::ofstream(path("t.txt"), std::ios::binary) << "20.0\r\n60.0\r\nxx\r\n";
  try {
    read_simulation_conditions(path("t.txt"));
    FAIL();
  } catch (const InputError& e) {
    EXPECT_EQ(e.line(), 3);
  }
  std::ofstream(path("t.txt"), std::ios::binary) << "20.0\r\n60.0\r\n";
  try {
    read_simulation_conditions(path("t.txt"));
    FAIL();
  } catch (const InputError& e) {
    EXPECT_EQ(e.line(), 3);
  }
  EXPECT_THROW(read_simulation_conditions(path("missing.txt")), InputError);
}

TEST_F(WorkFiles, OutputIsAllOrNothing) {
  std::ofstream(path("HVL_S2.dat"), std::ios::binary) << "old";
  {
    OutputFile out(path("HVL_S2.dat"));
    out.write_line("new");
    // not committed: the old file stays
  }
  EXPECT_EQ(slurp(path("HVL_S2.dat")), "old");
  EXPECT_THROW(write_beam_quality(path("no/such/dir/HVL_S2.dat"), {}), OutputError);
  for (const auto& e : fs::directory_iterator(dir_)) {
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  }
}

// Room reserved before a long computation: the temporary file holds it
// from then on, the committed file holds just what was written, and a
// file never committed leaves nothing behind.
TEST_F(WorkFiles, ReservedRoomIsHeldUntilTheCommit) {
  auto temporaries = [&] {
    std::vector<std::uintmax_t> sizes;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind(".r.data.tmp", 0) == 0) sizes.push_back(e.file_size());
    return sizes;
  };
  {
    OutputFile out(path("r.data"));
    out.reserve(kScatterResultBytes);
    EXPECT_EQ(temporaries(), std::vector<std::uintmax_t>{kScatterResultBytes});
    out.write_line("short");
    out.commit();
  }
  EXPECT_EQ(slurp(path("r.data")), "short\r\n");
  EXPECT_TRUE(temporaries().empty());
  {
    OutputFile out(path("r.data"));
    out.reserve(100);
  }
  EXPECT_EQ(slurp(path("r.data")), "short\r\n");
  EXPECT_TRUE(temporaries().empty());
}

// A number too wide for its field would be asterisks, which no reader
// takes: the writer refuses it, naming the line and the value, and the
// earlier file stays.
TEST_F(WorkFiles, ValueTooWideForItsFieldIsRefused) {
  std::vector<float> fine(static_cast<std::size_t>(kFineGrid) * kFineGrid, 1e-3f);
  fine[5 * kFineGrid + 6] = std::numeric_limits<float>::infinity();
  ScatterResult result = sample_result();
  result.conditions[2] = 1000.0f;
  struct Case {
    const char* file;
    std::function<void()> write;
    std::string message;
  };
  const Case cases[] = {
      {"r.data", [&] { write_scatter_result(path("r.data"), result); },
       "line 312, value 1: 1000 does not fit its field (F5.1)"},
      {"F2B.dat", [&] { write_fine_kerma_grid(path("F2B.dat"), fine); },
       "line 6, value 7: inf does not fit its field (E11.4)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::ofstream(path(c.file), std::ios::binary) << "old";
    try {
      c.write();
      ADD_FAILURE() << "written";
    } catch (const OutputError& e) {
      EXPECT_EQ(e.file(), path(c.file));
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
    EXPECT_EQ(slurp(path(c.file)), "old");
  }
}

// In a shared folder someone may place a link to a file outside it, or a
// pipe that is being read, at the temporary name a writer could foretell
// from the process id. The windowed program's writer (and with it every
// console program's) neither writes through it nor puts it in place.
TEST_F(WorkFiles, PlacedLinkOrPipeAtATemporaryNameIsLeftAlone) {
  const std::string temporary = path(".F2B.dat.tmp" + std::to_string(::getpid()));
  const fs::path outside = dir_.string() + "_outside";
  fs::create_directories(outside);
  const std::string victim = (outside / "victim.txt").string();
  for (const bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "pipe" : "link");
    std::ofstream(victim, std::ios::binary) << "outside";
    int reader = -1;
    if (pipe) {
      ASSERT_EQ(::mkfifo(temporary.c_str(), 0644), 0);
      // A reader keeps a writer that opens the pipe from waiting.
      reader = ::open(temporary.c_str(), O_RDONLY | O_NONBLOCK);
      ASSERT_GE(reader, 0);
    } else {
      fs::create_symlink(victim, temporary);
    }
    LineWriter w(path("F2B.dat"));
    w.line("new");
    w.commit();
    EXPECT_EQ(slurp(victim), "outside");
    // Checked first: a pipe put in place would block the read.
    const bool plain = fs::is_regular_file(fs::symlink_status(path("F2B.dat")));
    EXPECT_TRUE(plain);
    if (plain) {
      EXPECT_EQ(slurp(path("F2B.dat")), "new\r\n");
    }
    fs::remove(path("F2B.dat"));
    const fs::file_status placed = fs::symlink_status(temporary);
    EXPECT_TRUE(pipe ? fs::is_fifo(placed) : fs::is_symlink(placed));
    if (pipe) {
      char byte = 0;
      EXPECT_LE(::read(reader, &byte, 1), 0) << "written into the pipe";
      ::close(reader);
    }
    fs::remove(temporary);
  }
  fs::remove_all(outside);
}

// A written file has the mode of any new file, 0666 less the umask, as the
// other programs and the user's tools expect.
TEST_F(WorkFiles, WrittenFileTakesTheModeOfANewFile) {
  const mode_t before = ::umask(027);
  write_beam_quality(path("HVL_S2.dat"), {});
  ::umask(before);
  struct stat st {};
  ASSERT_EQ(::stat(path("HVL_S2.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(WorkFiles, PhantomTableRowCountChecked) {
  std::ofstream(path("ICRUSoft.dat"), std::ios::binary) << " 26\r\n 1.000000\r\n";
  EXPECT_THROW(read_phantom_table(path("ICRUSoft.dat")), InputError);
}

// A row count that differs from the rows that follow is named on line 1
// with the rows found; a bad row or a missing form-factor row is not
// taken for one, nor are lines after the table.
TEST_F(WorkFiles, PhantomTableCountThatDiffersFromItsRowsIsNamed) {
  // Cross-section rows, one of them (`bad_row`) not a number, and the
  // form-factor rows.
  auto table = [](const char* count, int rows, int ff_rows, int bad_row = 0) {
    std::string t = std::string(count) + "\r\n 1.000000\r\n";
    for (int r = 1; r <= rows; ++r)
      t += r == bad_row ? " .1x0E-01\r\n" : " .100E-01  .100E+00  .100E+00  .100E+00\r\n";
    for (int r = 1; r <= ff_rows; ++r) t += "  .100E+00  .10000E+00  .10000E+00\r\n";
    return t;
  };
  struct Case {
    const char* name;
    std::string text;
    int line;             // 0: read
    std::string message;  // the report's start
  };
  const Case cases[] = {
      {"count above the rows", table(" 22", 21, 45), 1,
       "the row count says 22, but 21 rows follow before the 45 form-factor rows"},
      {"count below the rows", table(" 20", 21, 45), 1,
       "the row count says 20, but 21 rows follow"},
      {"lines after the table", table(" 21", 21, 45) + "notes\r\n\r\n", 0, ""},
      {"a bad row and lines after the table", table(" 21", 21, 45, 5) + "notes\r\n", 7,
       "not a number"},
      {"a form-factor row missing", table(" 21", 21, 44), 68, "the file ends too early"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(path("ICRUSoft.dat"), std::ios::binary | std::ios::trunc) << c.text;
    try {
      const PhantomTable t = read_phantom_table(path("ICRUSoft.dat"));
      EXPECT_EQ(c.line, 0) << "read with " << t.rows << " rows";
    } catch (const InputError& e) {
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace formats
