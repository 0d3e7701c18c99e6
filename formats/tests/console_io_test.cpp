#include "formats/console_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "formats/edit_format.h"
#include "formats/text_error.h"
#include "formats/windowed_io.h"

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

// A report quotes a text whole up to kQuotedChars characters, beyond that
// its start and its length; the cut never splits a UTF-8 character.
TEST(QuotedItem, StartAndLengthOfALongText) {
  const std::string forty(kQuotedChars, '7');
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"abc", "'abc'"},
      {"", "''"},
      {forty, "'" + forty + "'"},
      {forty + "8", "'" + forty + "...' (41 characters)"},
      {std::string(1000000, 'a'), "'" + std::string(40, 'a') + "...' (1000000 characters)"},
      {std::string(39, 'a') + "\xe7\xb5\x90" + "tail",
       "'" + std::string(39, 'a') + "...' (46 characters)"},
  };
  for (const Case& c : cases) EXPECT_EQ(quoted_item(c.text), c.shown) << c.text.size();
}

// Both readers quote a bad item of any length that way.
TEST(QuotedItem, BothReadersQuoteALongItemByItsStart) {
  const std::string item = std::string(100000, 'x');
  const std::string shown = "not a number: '" + std::string(40, 'x') + "...' (100000 characters)";
  FreeReader windowed("1.0\r\n" + item + "\r\n", "F2B.dat");
  windowed.number();
  try {
    windowed.number();
    ADD_FAILURE() << "read";
  } catch (const InputError& e) {
    EXPECT_EQ(e.what(), shown);
  }
  try {
    parse_numeric_field(item, 0);
    ADD_FAILURE() << "read";
  } catch (const FieldError& e) {
    EXPECT_EQ(e.what(), shown);
  }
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
