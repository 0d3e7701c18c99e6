#include "formats/console_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "formats/text_error.h"

namespace formats {
namespace {

TEST(PrintableText, EscapesWhatCouldSteerATerminal) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"result.data", "result.data"},
      {"\x1b[31mred.data", "\\x1b[31mred.data"},
      {"a\rb\nc\td", "a\\x0db\\x0ac\\x09d"},
      {std::string("nul\0.data", 9), "nul\\x00.data"},
      {"del\x7f", "del\\x7f"},
      {"a\\x1b", "a\\\\x1b"},  // a written escape is not mistaken for one
      {"\xe7\xb5\x90\xe6\x9e\x9c.data", "\xe7\xb5\x90\xe6\x9e\x9c.data"},  // UTF-8 stays
      {"\xc2\x9b"
       "31m",
       "\\xc2\\x9b31m"},  // C1 CSI
      {"\x9b"
       "31m",
       "\\x9b31m"},                                        // lone C1 byte
      {"\x83\x65\x83\x58\x83\x67", "\\x83e\\x83X\\x83g"},  // Shift-JIS bytes
      {"\xe7\xb5", "\\xe7\\xb5"},                          // cut character
  };
  for (const Case& c : cases) EXPECT_EQ(printable_text(c.text), c.shown) << c.shown;
}

// The cap lies on the file's size: a file of exactly the cap is read,
// one byte more is refused before anything is read.
TEST(InputFile, ReadsUpToTheSizeCapAndRefusesMore) {
  const auto path =
      std::filesystem::temp_directory_path() /
      ("formats_cap_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  {
    std::ofstream out(path, std::ios::binary);
    out << "1.5\r\n";
  }
  std::filesystem::resize_file(path, kMaxInputBytes);
  InputFile at_cap(path.string());
  EXPECT_EQ(at_cap.read_free(), 1.5f);
  std::filesystem::resize_file(path, kMaxInputBytes + 1);
  try {
    InputFile over(path.string());
    ADD_FAILURE() << "a file over the cap was read";
  } catch (const InputError& e) {
    EXPECT_EQ(e.file(), path.string());
    EXPECT_EQ(e.line(), 0);
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace formats
