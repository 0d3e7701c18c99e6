#pragma once
// Links and pipes that someone placed in a shared working folder: at the
// temporary name that a writer could foretell from the process id
// (".<output>.tmp<pid>"), and at the output's own name. The program must
// end normally, write its output as a plain file with the bytes of a run
// in an untouched folder, write nothing outside the folder, leave no
// temporary file and leave what was placed at another name as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "program_folder.h"

namespace calculators_test {

inline void ExpectPlacedLinksAndPipesHarmless(
    const std::string& program, const std::string& output,
    const std::function<void(const ProgramFolder&)>& write_inputs) {
  namespace fs = std::filesystem;
  ProgramFolder clean;
  write_inputs(clean);
  ASSERT_EQ(clean.run(program), 0) << clean.stderr_text();
  const std::string expected = clean.read(output);

  ProgramFolder outside;
  const std::string victim = outside.path("victim.txt");
  const std::string untouched = "outside the working folder\r\n";
  struct Case {
    const char* name;
    bool at_output;  // else at the foretold temporary name
    bool pipe;       // else a link to the file outside
  };
  const Case cases[] = {
      {"link at the foretold temporary name", false, false},
      {"pipe at the foretold temporary name", false, true},
      {"link at the output's name", true, false},
      {"pipe at the output's name", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    outside.write("victim.txt", untouched);
    ProgramFolder folder;
    write_inputs(folder);
    std::vector<std::string> names;
    const int status = folder.run_known_pid(program, [&](int pid) {
      const std::string at =
          folder.path(c.at_output ? output : "." + output + ".tmp" + std::to_string(pid));
      if (c.pipe)
        EXPECT_EQ(::mkfifo(at.c_str(), 0644), 0);
      else
        fs::create_symlink(victim, at);
      names = folder.file_names();
    });
    EXPECT_EQ(status, 0) << folder.stderr_text();
    EXPECT_TRUE(outside.read("victim.txt") == untouched) << "a file outside the folder was written";
    const bool plain = fs::is_regular_file(fs::symlink_status(folder.path(output)));
    EXPECT_TRUE(plain) << "the output is no plain file";
    if (plain) {
      EXPECT_TRUE(folder.read(output) == expected) << "the output differs from a clean run";
    }
    if (std::find(names.begin(), names.end(), output) == names.end()) names.push_back(output);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(folder.file_names(), names);
  }
}

}  // namespace calculators_test
