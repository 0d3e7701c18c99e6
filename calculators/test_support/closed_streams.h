#pragma once
// A console program started with standard input, output or error closed,
// as a script or a service may start it: no file of its own takes their
// place, so its output holds the bytes of a run with all three open, and
// nothing else is left in the folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "program_folder.h"

namespace calculators_test {

inline void ExpectClosedStandardStreamsTakeNoFile(
    const std::string& program, const std::string& output,
    const std::function<void(const ProgramFolder&)>& write_inputs) {
  ProgramFolder clean;
  write_inputs(clean);
  ASSERT_EQ(clean.run(program), 0) << clean.stderr_text();
  const std::string expected = clean.read(output);
  const std::vector<std::string> names = clean.file_names();
  struct Case {
    const char* name;
    const char* closing;  // the shell's redirections
  };
  const Case cases[] = {
      {"standard output closed", ">&-"},
      {"standard error closed", "2>&-"},
      {"standard input closed", "<&-"},
      {"all three closed", "<&- >&- 2>&-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    write_inputs(folder);
    folder.write(output, "an earlier output\r\n");
    EXPECT_EQ(folder.run(program, std::string("sh -c 'exec \"$0\" ") + c.closing + "' "), 0)
        << folder.stderr_text();
    EXPECT_TRUE(folder.read(output) == expected) << "the output differs from a run with all open";
    EXPECT_EQ(folder.file_names(), names);
  }
}

}  // namespace calculators_test
