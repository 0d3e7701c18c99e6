#pragma once
// Text input and output of the windowed program: free-format numbers and
// whole lines in, CR LF lines with picture formats out.
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/text_error.h"

namespace formats {

// Reads a file's numbers free-format (separated by blanks, commas or line
// ends) and whole lines. Errors are InputError with file and line; a number
// beyond the double range is one of them. A text that ends where a number
// or a line is still to come, or inside a number, is CutShortInput.
class FreeReader {
 public:
  // Opens and reads the whole file; throws InputError when it cannot, and
  // RefusedInput, unread, for anything but a plain file of at most
  // kMaxInputBytes.
  static FreeReader open(const std::string& path);
  FreeReader(std::string content, std::string name);

  double number();
  std::string line();  // without its line end
  bool at_end() const;
  // Whether the text ends with a line end (an empty one does not).
  bool ends_with_line_end() const;
  // The number of the last line of the text.
  int last_line() const;
  int line_number() const { return line_; }  // 1-based line of the cursor
  const std::string& name() const { return name_; }

 private:
  std::string content_;
  std::string name_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// Builds a file line by line, CR LF after each line, and writes it whole
// through a temporary file and a rename on commit().
class LineWriter {
 public:
  explicit LineWriter(std::string path);
  void piece(std::string_view text);      // no line end
  void line(std::string_view text = {});  // last piece, then CR LF
  void commit();                          // throws OutputError
  const std::string& content() const { return content_; }

 private:
  std::string path_;
  std::string content_;
};

// Number as text by a picture such as "0000.0", "#0.0" or "0.000E+00";
// halves round away from zero. An infinity or NaN is no number: it is
// written as asterisks, one for each character of the picture, as a
// console field too wide for its value is.
std::string picture_format(double value, std::string_view picture);

// The one number written without a picture: plain general form, led by a
// blank when not negative (an infinity or NaN as a blank and asterisks).
std::string plain_number(double value);

// The number a text begins with (leading blanks skipped), 0 when it does
// not begin with one: "20cm" gives 20, "abc" and "" give 0. A number beyond
// the double range ("1e400") gives an infinity of its sign, which callers
// refuse as too large; one too small to hold ("1e-400") gives 0.
double leading_numeric_value(std::string_view text);

// Length of the number `text` starts with (sign, digits with an optional
// point, an optional exponent E, e, D or d), 0 when it starts with none:
// the grammar of every number the windowed side reads.
std::size_t numeric_prefix_length(std::string_view text);

}  // namespace formats
