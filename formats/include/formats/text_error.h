#pragma once
// Errors of the text layer. An input error names the file and the line
// (1-based; 0 when the file could not be opened at all).
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace formats {

class InputError : public std::runtime_error {
 public:
  InputError(std::string file, int line, const std::string& what);
  const std::string& file() const { return file_; }
  int line() const { return line_; }

 private:
  std::string file_;
  int line_;
};

// A file refused unread: not a plain file (a folder, a device, a pipe), or
// far larger than any valid input of its kind.
class RefusedInput : public InputError {
 public:
  RefusedInput(std::string file, const std::string& what) : InputError(std::move(file), 0, what) {}
};

// A text that ends inside what was being read, where more text would
// complete it: a file cut short, or one still being written.
class CutShortInput : public InputError {
 public:
  using InputError::InputError;
};

class OutputError : public std::runtime_error {
 public:
  OutputError(std::string file, const std::string& what);
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

// A field that does not hold what its descriptor expects; the caller adds
// the file and line when it turns this into an InputError.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How much of a text from a file a report quotes.
inline constexpr std::size_t kQuotedChars = 40;

// A text from a file as a report quotes it, in apostrophes: whole when it
// has at most kQuotedChars characters (bytes), else its start and its
// length, as in 'abcd...' (1000000 characters), so that every report
// stays short enough to read whatever the file holds.
std::string quoted_item(std::string_view text);

// `text` as it may be shown on a terminal: every byte that could steer the
// terminal or break the line is written as \xNN (the C0 controls such as
// ESC and CR, DEL, the C1 controls in their UTF-8 form, and bytes that are
// no part of a UTF-8 character), and a backslash is doubled so that an
// escape cannot be mistaken for text. Everything else stays as it is.
std::string printable_text(std::string_view text);

}  // namespace formats
