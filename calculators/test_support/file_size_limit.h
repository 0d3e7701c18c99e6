#pragma once
// A file-size limit below the output, as a limited shell sets it: the
// write beyond it is refused as one on a full disk is, whether SIGXFSZ
// is at its default action (which would end the program) or ignored. The
// program reports it in one line that names the output and the system's
// reason, exits with status 3, and leaves the earlier output as it was
// and nothing else behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "program_folder.h"

namespace calculators_test {

// `limit` in bytes; `output_bytes`, the size of the output refused.
inline void ExpectFileSizeLimitRefused(const std::string& program, const std::string& output,
                                       const std::function<void(const ProgramFolder&)>& inputs,
                                       rlim_t limit, std::uintmax_t output_bytes) {
  const std::string report = std::filesystem::path(program).filename().string() + ": " + output +
                             ": there is no room for the file's " + std::to_string(output_bytes) +
                             " bytes (File too large); nothing was written\n";
  const std::string earlier = "an earlier output\r\n";
  for (const bool ignored : {false, true}) {
    SCOPED_TRACE(ignored ? "SIGXFSZ ignored" : "SIGXFSZ at its default action");
    ProgramFolder folder;
    inputs(folder);
    folder.write(output, earlier);
    const std::vector<std::string> names = folder.file_names();
    EXPECT_EQ(folder.run_under_file_size_limit(program, limit, ignored), 3)
        << "ended by signal " << folder.end_signal();
    EXPECT_EQ(folder.stderr_text(), report);
    EXPECT_EQ(folder.stdout_text(), "");
    EXPECT_EQ(folder.read(output), earlier);
    EXPECT_EQ(folder.file_names(), names) << "a temporary file was left behind";
  }
}

// A console log file that reaches the limit (it holds `log_bytes` of the
// `limit` at the start): the console lines beyond it are lost, as on a
// full disk, and the program writes its output and ends as after any run,
// instead of being ended by SIGXFSZ at the line that crosses it, which may
// come after its output was saved.
inline void ExpectFullConsoleLogPassedOver(const std::string& program, const std::string& output,
                                           const std::function<void(const ProgramFolder&)>& inputs,
                                           rlim_t limit, std::size_t log_bytes) {
  ProgramFolder folder;
  inputs(folder);
  const std::string log(log_bytes, 'x');
  folder.write("console.log", log);
  EXPECT_EQ(folder.run_under_file_size_limit(program, limit, false, "console.log"), 0)
      << "ended by signal " << folder.end_signal();
  EXPECT_EQ(folder.read("console.log").substr(0, log_bytes), log);
  EXPECT_TRUE(folder.exists(output));
  for (const std::string& name : folder.file_names())
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

}  // namespace calculators_test
