#pragma once
// What becomes of an earlier output when a console program writes a new
// one, run through the program: the new file takes the permission bits of
// the one it replaces; a signal that ends the program in the middle of
// the write leaves the earlier output whole and no temporary file, and the
// program ends as the signal ends it; and a value too wide for its field
// is refused, leaving the same. The test target defines
// SIGNAL_IN_WRITE_LIBRARY, the path of the signal_in_write module.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ending_signals.h"
#include "program_folder.h"

namespace calculators_test {

inline void ExpectReplacedOutputKeepsItsMode(
    const std::string& program, const std::string& output,
    const std::function<void(const ProgramFolder&)>& write_inputs) {
  namespace fs = std::filesystem;
  using fs::perms;
  const perms modes[] = {
      perms::owner_read | perms::owner_write,
      perms::owner_read | perms::owner_write | perms::group_read,
      perms::owner_read | perms::owner_write | perms::group_read | perms::group_write |
          perms::others_read | perms::others_write,
  };
  const std::string earlier = "an earlier output\r\n";
  for (const perms mode : modes) {
    SCOPED_TRACE(testing::Message() << "mode 0" << std::oct << static_cast<int>(mode));
    ProgramFolder folder;
    write_inputs(folder);
    folder.write(output, earlier);
    fs::permissions(folder.path(output), mode);
    ASSERT_EQ(folder.run(program), 0) << folder.stderr_text();
    EXPECT_NE(folder.read(output), earlier) << "not replaced";
    EXPECT_EQ(fs::status(folder.path(output)).permissions(), mode);
  }
}

// Every signal that ends a program, SIGXFSZ aside: raised by the program
// itself, that one stands for a write beyond the file-size limit, which
// is refused and does not end it (file_size_limit.h).
inline void ExpectSignalDuringWriteLeavesNothing(
    const std::string& program, const std::string& output,
    const std::function<void(const ProgramFolder&)>& write_inputs) {
  const std::string earlier = "an earlier output\r\n";
  for (const int signal : EndingSignals()) {
    if (signal == SIGXFSZ) continue;
    SCOPED_TRACE(testing::Message() << "signal " << signal << " (" << ::strsignal(signal) << ")");
    ProgramFolder folder;
    write_inputs(folder);
    folder.write(output, earlier);
    const std::vector<std::string> names = folder.file_names();
    folder.run_known_pid(program, [](int) {},
                         {std::string("LD_PRELOAD=") + SIGNAL_IN_WRITE_LIBRARY,
                          "SIGNAL_IN_WRITE=" + std::to_string(signal)});
    EXPECT_EQ(folder.end_signal(), signal) << "the program did not end as the signal ends it";
    EXPECT_EQ(folder.stdout_text().find("Stop - Program terminated."), std::string::npos);
    EXPECT_EQ(folder.read(output), earlier);
    EXPECT_EQ(folder.file_names(), names) << "a temporary file was left behind";
  }
}

// `write_inputs` gives an output with a value too wide for its field: the
// program reports it in one line that starts with `report`, exits with
// status 3 and writes nothing.
inline void ExpectValueTooWideRefused(const std::string& program, const std::string& output,
                                      const std::function<void(const ProgramFolder&)>& write_inputs,
                                      const std::string& report) {
  ProgramFolder folder;
  write_inputs(folder);
  const std::string earlier = "an earlier output\r\n";
  folder.write(output, earlier);
  const std::vector<std::string> names = folder.file_names();
  EXPECT_EQ(folder.run(program), 3);
  EXPECT_EQ(folder.stderr_text().rfind(report, 0), 0u) << folder.stderr_text();
  EXPECT_EQ(std::count(folder.stderr_text().begin(), folder.stderr_text().end(), '\n'), 1);
  EXPECT_EQ(folder.stdout_text(), "");
  EXPECT_EQ(folder.read(output), earlier);
  EXPECT_EQ(folder.file_names(), names) << "a temporary file was left behind";
}

}  // namespace calculators_test
