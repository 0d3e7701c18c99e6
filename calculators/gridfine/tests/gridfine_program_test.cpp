// The gridfine program run in a folder of its own, with "B2F.dat" lines as
// a result file holds them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "formats/console_io.h"
#include "formats/edit_format.h"
#include "formats/work_files.h"

#include "closed_streams.h"
#include "file_size_limit.h"
#include "placed_names.h"
#include "program_folder.h"
#include "protected_output.h"
#include "refine_kerma_grid.h"
#include "refused_input.h"
#include "replaced_output.h"

namespace {

using calculators_test::ProgramFolder;
using formats::kFineGrid;
using formats::kGrid;

const std::string kProgram = GRIDFINE_PROGRAM;

std::string grid_text(const std::function<float(int j, int l)>& a) {
  const formats::EditFormat format("(21E11.4)");
  std::string text;
  for (int l = 1; l <= kGrid; ++l) {
    std::vector<formats::WriteValue> values;
    for (int j = 1; j <= kGrid; ++j) values.emplace_back(a(j, l));
    text += formats::write_record(format, values) + "\r\n";
  }
  return text;
}

// A grid that rises along both axes.
void write_sloping_grid(const ProgramFolder& folder) {
  folder.write("B2F.dat", grid_text([](int j, int l) { return 1e-4f * j + 1e-5f * l; }));
}

std::vector<std::string> crlf_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) {
      ADD_FAILURE() << "last line has no CR LF";
      break;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// A falling field with one raised point: the spline rings below 0 around
// it, and the negative values reach the file.
TEST(GridfineProgram, WritesTheRefinedGrid) {
  ProgramFolder folder;
  folder.write("B2F.dat", grid_text([](int j, int l) {
                 const float base = static_cast<float>(1e-4 * std::exp(-0.05 * (j + l)));
                 return j == 8 && l == 15 ? 5e-3f : base;
               }));
  ASSERT_EQ(folder.run(kProgram), 0) << folder.stderr_text();
  EXPECT_EQ(folder.stdout_text(), "Stop - Program terminated.\n");
  EXPECT_EQ(folder.stderr_text(), "");

  const std::string text = folder.read("F2B.dat");
  EXPECT_EQ(text.size(), 444813u);
  const auto lines = crlf_lines(text);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kFineGrid));
  bool negative = false;
  for (const std::string& line : lines) {
    ASSERT_EQ(line.size(), 2211u);
    for (std::size_t f = 0; f < line.size(); f += 11) {
      const std::string field = line.substr(f, 11);
      ASSERT_EQ(field[0], ' ') << field;  // fields stay apart for the free reader
      ASSERT_EQ(field[7], 'E') << field;
      negative |= field.find('-') < field.find('E');
    }
  }
  EXPECT_TRUE(negative) << "no negative value written";

  // Values as the map reads them: the refinement of what was read, to the
  // four digits of E11.4.
  const auto fine = formats::read_fine_kerma_grid(folder.path("F2B.dat"));
  const auto expected = gridfine::RefineKermaGrid(formats::read_kerma_grid(folder.path("B2F.dat")));
  for (std::size_t i = 0; i < fine.size(); ++i)
    ASSERT_NEAR(fine[i], expected[i], std::abs(expected[i]) * 5e-4 + 1e-30) << "value " << i;
  EXPECT_EQ(folder.file_count(), 2u) << "no temporary file left behind";
}

TEST(GridfineProgram, BadInputLeavesTheEarlierResult) {
  const std::string good = grid_text([](int j, int l) { return 1e-4f * j + 1e-5f * l; });
  std::string short_grid = good.substr(0, good.size() - 233);  // 20 lines
  std::string malformed = good;
  malformed.replace(4 * 233 + 11 * 6 + 4, 1, "x");  // line 5, value 7
  struct Case {
    const char* name;
    std::string content;  // empty: no file
    std::string message;
  };
  const Case cases[] = {
      {"missing", "", "B2F.dat"},
      {"short", short_grid, "B2F.dat, line 21"},
      {"malformed", malformed, "B2F.dat, line 5"},
  };
  const std::string earlier = "an earlier result\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    if (!c.content.empty()) folder.write("B2F.dat", c.content);
    folder.write("F2B.dat", earlier);
    EXPECT_NE(folder.run(kProgram), 0);
    EXPECT_NE(folder.stderr_text().find(c.message), std::string::npos) << folder.stderr_text();
    EXPECT_EQ(std::count(folder.stderr_text().begin(), folder.stderr_text().end(), '\n'), 1);
    EXPECT_EQ(folder.stdout_text().find("Stop"), std::string::npos);
    EXPECT_EQ(folder.read("F2B.dat"), earlier);
  }
}

// A value too wide for its field would be written as asterisks, which no
// reader takes: the output is refused, exit status 3, and the earlier
// result stays. Values of 3E+38 next to zeros take the spline beyond
// single precision.
TEST(GridfineProgram, ValueTooWideForItsFieldIsRefused) {
  calculators_test::ExpectValueTooWideRefused(
      kProgram, "F2B.dat",
      [](const ProgramFolder& folder) {
        folder.write("B2F.dat",
                     grid_text([](int j, int l) { return (j + l) % 2 == 0 ? 3e38f : 0.0f; }));
      },
      "gridfine: F2B.dat: line 1, value 6: NaN does not fit its field (E11.4)");
}

// An output the user kept private stays private when it is replaced.
TEST(GridfineProgram, ReplacedOutputKeepsItsPermissionBits) {
  calculators_test::ExpectReplacedOutputKeepsItsMode(kProgram, "F2B.dat", write_sloping_grid);
}

// Any signal that ends gridfine in the middle of the write leaves the
// earlier output whole and no temporary file behind.
TEST(GridfineProgram, SignalDuringTheWriteLeavesNoTemporaryFile) {
  calculators_test::ExpectSignalDuringWriteLeavesNothing(kProgram, "F2B.dat", write_sloping_grid);
}

// A file-size limit of 1 KiB, as a limited shell sets it: the write
// beyond it is refused as on a full disk, with the reason, and ends the
// program with no signal.
TEST(GridfineProgram, FileSizeLimitIsRefusedAsAFullDiskIs) {
  calculators_test::ExpectFileSizeLimitRefused(kProgram, "F2B.dat", write_sloping_grid, 1024,
                                               444813);
}

TEST(GridfineProgram, FullConsoleLogLosesItsLinesNotTheRun) {
  calculators_test::ExpectFullConsoleLogPassedOver(kProgram, "F2B.dat", write_sloping_grid, 1 << 20,
                                                   1 << 20);
}

// Started with a standard stream closed, as by a script, gridfine writes
// its output as ever.
TEST(GridfineProgram, ClosedStandardStreamsTakeNoFile) {
  calculators_test::ExpectClosedStandardStreamsTakeNoFile(kProgram, "F2B.dat", write_sloping_grid);
}

// An output that may not be written is refused before anything is
// computed and left as it was, content and mode.
TEST(GridfineProgram, OutputThatMayNotBeWrittenIsRefused) {
  calculators_test::ExpectProtectedOutputRefused(kProgram, "F2B.dat", write_sloping_grid);
}

// In a shared folder, links and pipes placed where the output goes neither
// redirect nor block it.
TEST(GridfineProgram, PlacedLinksAndPipesNeitherRedirectNorBlockTheOutput) {
  calculators_test::ExpectPlacedLinksAndPipesHarmless(kProgram, "F2B.dat", write_sloping_grid);
}

// An input that might never end (a device, a pipe) or is larger than any
// valid input is refused at once, unread, and named.
TEST(GridfineProgram, EndlessOrHugeInputIsRefusedUnread) {
  calculators_test::ExpectEndlessOrHugeInputRefused(
      kProgram, {"B2F.dat"}, "F2B.dat", [](const ProgramFolder& folder) {
        folder.write("B2F.dat", grid_text([](int, int) { return 1e-4f; }));
      });
}

// A field text quoted in the report is shown with its control characters
// escaped: the report stays one line and cannot steer the terminal.
TEST(GridfineProgram, ControlCharactersInReportsAreShownEscaped) {
  std::string grid = grid_text([](int j, int l) { return 1e-4f * j + 1e-5f * l; });
  grid.replace(4 * 233 + 11 * 6, 11, " \x1b[2J\r.1E-3");  // line 5, value 7
  ProgramFolder folder;
  folder.write("B2F.dat", grid);
  EXPECT_EQ(folder.run(kProgram), 2);
  EXPECT_EQ(folder.stderr_text(),
            "gridfine: B2F.dat, line 5: not a number: ' \\x1b[2J\\x0d.1E-3'\n");
}

}  // namespace
