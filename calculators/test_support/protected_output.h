#pragma once
// The ways a calculator's output may not be written, run through the
// program: a write-protected earlier output, and a folder that takes no
// new file (with and without a writable earlier output). Each is refused
// before anything is computed, with one report line naming the output,
// exit 3, nothing written and the earlier output left as it was, content
// and mode. The mode bits bind only a user who is not root: as root the
// program runs as "nobody".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "program_folder.h"

namespace calculators_test {

inline void ExpectProtectedOutputRefused(const std::string& program, const std::string& output,
                                         const std::function<void(const ProgramFolder&)>& inputs) {
  const console_test::UnprivilegedStart as_user = console_test::StartUnprivileged(program);
  if (!as_user.skip_reason.empty()) GTEST_SKIP() << as_user.skip_reason;
  namespace fs = std::filesystem;
  const fs::perms read_only =
      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const fs::perms no_new_file =
      read_only | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  struct Case {
    const char* name;
    fs::perms folder;
    bool earlier;            // an earlier output is there
    fs::perms earlier_mode;  // with this mode
    std::string message;     // the start of the report
  };
  const std::string named =
      std::filesystem::path(program).filename().string() + ": " + output + ": ";
  const Case cases[] = {
      {"write-protected earlier output", fs::perms::all, true, read_only,
       named + "the file may not be written"},
      {"folder that takes no new file", no_new_file, false, fs::perms::none, named + "the folder"},
      {"folder that takes no new file, writable earlier output", no_new_file, true, fs::perms::all,
       named + "the folder"},
  };
  const std::string earlier = "an earlier output\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    inputs(folder);
    if (c.earlier) {
      folder.write(output, earlier);
      fs::permissions(folder.path(output), c.earlier_mode);
    }
    fs::permissions(folder.dir(), c.folder);
    const std::vector<std::string> files = folder.file_names();
    EXPECT_EQ(folder.run(program, as_user.prefix), 3);
    EXPECT_EQ(folder.stderr_text().rfind(c.message, 0), 0u) << folder.stderr_text();
    EXPECT_EQ(std::count(folder.stderr_text().begin(), folder.stderr_text().end(), '\n'), 1);
    EXPECT_EQ(folder.stdout_text(), "") << "the run must stop before it starts";
    EXPECT_EQ(folder.file_names(), files);
    if (c.earlier) {
      EXPECT_TRUE(folder.read(output) == earlier) << "the earlier output was replaced";
      EXPECT_EQ(fs::status(folder.path(output)).permissions(), c.earlier_mode);
    } else {
      EXPECT_FALSE(folder.exists(output));
    }
  }
}

}  // namespace calculators_test
