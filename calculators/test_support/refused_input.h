#pragma once
// An input that might never end (a link to a device, a pipe), a folder in
// an input's place, and an input larger than any valid one, run through
// the program: each is refused at once, unread, with one report line
// naming the input, exit 2, and the earlier output left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "formats/console_io.h"

#include "program_folder.h"

namespace calculators_test {

inline void ExpectEndlessOrHugeInputRefused(
    const std::string& program, const std::vector<std::string>& inputs, const std::string& output,
    const std::function<void(const ProgramFolder&)>& write_inputs) {
  namespace fs = std::filesystem;
  struct Spoiler {
    const char* name;
    void (*spoil)(const std::string& path);
    const char* message;
  };
  const Spoiler spoilers[] = {
      {"linked to /dev/zero",
       [](const std::string& p) {
         fs::remove(p);
         fs::create_symlink("/dev/zero", p);
       },
       "not a plain file"},
      {"a pipe that nobody writes",
       [](const std::string& p) {
         fs::remove(p);
         ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
       },
       "not a plain file"},
      {"a folder",
       [](const std::string& p) {
         fs::remove(p);
         fs::create_directory(p);
       },
       "this is a folder"},
      {"larger than any valid input",
       [](const std::string& p) { fs::resize_file(p, formats::kMaxInputBytes + 1); },
       "the file is larger than"},
  };
  const std::string name = fs::path(program).filename().string();
  const std::string earlier = "an earlier output\r\n";
  for (const std::string& input : inputs) {
    for (const Spoiler& s : spoilers) {
      SCOPED_TRACE(input + ", " + s.name);
      ProgramFolder folder;
      write_inputs(folder);
      folder.write(output, earlier);
      s.spoil(folder.path(input));
      EXPECT_EQ(folder.run(program), 2);
      const std::string message = name + ": " + input + ": " + s.message;
      EXPECT_EQ(folder.stderr_text().rfind(message, 0), 0u) << folder.stderr_text();
      EXPECT_EQ(std::count(folder.stderr_text().begin(), folder.stderr_text().end(), '\n'), 1);
      EXPECT_EQ(folder.read(output), earlier);
    }
  }
}

}  // namespace calculators_test
