#include "formats/console_io.h"

#include <gtest/gtest.h>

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
      {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},                                  // C1 CSI
      {"\x9b" "31m", "\\x9b31m"},                                           // lone C1 byte
      {"\x83\x65\x83\x58\x83\x67", "\\x83e\\x83X\\x83g"},                   // Shift-JIS bytes
      {"\xe7\xb5", "\\xe7\\xb5"},                                           // cut character
  };
  for (const Case& c : cases) EXPECT_EQ(printable_text(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace formats
