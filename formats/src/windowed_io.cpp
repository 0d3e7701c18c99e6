/*
 * Reads and writes line-based text files and formats numbers for them. FreeReader holds a whole
 * file in memory and hands out numbers and rest-of-line texts from one position, counting lines
 * for its error messages. Numbers follow the grammar of numeric_prefix_length, which allows D as
 * an exponent letter. LineWriter gathers pieces and CRLF-ended lines in memory until commit passes
 * all of it to write_file_atomically. picture_format and plain_number turn doubles into text and
 * write asterisks for a value that is not finite.
 */
#include "formats/windowed_io.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "formats/console_io.h"

#include "c_locale.h"
#include "decimal_digits.h"

namespace formats {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// strtod knows no D exponent, so every D or d becomes e. The CNumericLocale object stays alive
// across the strtod call.
double to_double(std::string_view s) {
  std::string t(s);
  for (char& c : t) {
    if (c == 'D' || c == 'd') c = 'e';
  }
  const detail::CNumericLocale c_locale;
  return std::strtod(t.c_str(), nullptr);
}

// As many asterisks as `width`, for a value that is not a number.
std::string asterisks(std::size_t width) { return std::string(width == 0 ? 1 : width, '*'); }

}  // namespace

FreeReader FreeReader::open(const std::string& path) {
  return FreeReader(read_plain_file(path, kMaxInputBytes), path);
}

FreeReader::FreeReader(std::string content, std::string name)
    : content_(std::move(content)), name_(std::move(name)) {}

bool FreeReader::at_end() const { return pos_ >= content_.size(); }

bool FreeReader::ends_with_line_end() const { return !content_.empty() && content_.back() == '\n'; }

// Counts line ends, plus one for a last line without one: "1\n2" and "1\n2\n" both give 2, and
// empty content gives 1.
int FreeReader::last_line() const {
  const auto ends = std::count(content_.begin(), content_.end(), '\n');
  return static_cast<int>(ends) + (ends_with_line_end() ? 0 : 1);
}

double FreeReader::number() {
  // Blanks and line ends before the number are skipped.
  while (pos_ < content_.size()) {
    char c = content_[pos_];
    // A lone carriage return is skipped like a blank; only '\n' advances line_.
    if (is_blank(c) || c == '\r') {
      ++pos_;
    } else if (c == '\n') {
      ++pos_;
      ++line_;
    } else {
      break;
    }
  }
  if (pos_ >= content_.size()) throw CutShortInput(name_, line_, "the file ends too early");
  std::size_t end = pos_;
  while (end < content_.size() && !is_blank(content_[end]) && content_[end] != ',' &&
         content_[end] != '\r' && content_[end] != '\n') {
    ++end;
  }
  std::string_view item(content_.data() + pos_, end - pos_);
  // An item ends at a blank, comma, CR or LF, so an empty item means a comma where a number
  // belongs, as the second one in "1,,2". "-.12E" at the very end has a numeric prefix of 4 of its
  // 5 bytes, while "-.12E0" has one of 6, so it is reported as cut short. "1x" is not a number
  // wherever it stands.
  if (item.empty() || numeric_prefix_length(item) != item.size()) {
    // The text's end inside a number ("-.12E") leaves what a digit more
    // would make one.
    if (end == content_.size() && numeric_prefix_length(std::string(item) + '0') > item.size())
      throw CutShortInput(name_, line_, "the file ends inside a number: " + quoted_item(item));
    throw InputError(name_, line_, "not a number: " + quoted_item(item));
  }
  const double v = to_double(item);
  // strtod gives an infinity for "1E999": no value any file of the system
  // can hold, so the file is unreadable rather than read as infinite.
  if (!std::isfinite(v)) {
    throw InputError(name_, line_, "number out of range: " + quoted_item(item));
  }
  pos_ = end;
  // A comma or the line end after the number belongs to it.
  while (pos_ < content_.size() && is_blank(content_[pos_])) ++pos_;
  // At most one separator is consumed, so the next call starts right after it; a lone CR stays and
  // is skipped as a blank by the next call.
  if (pos_ < content_.size()) {
    if (content_[pos_] == ',') {
      ++pos_;
    } else if (content_[pos_] == '\r' && pos_ + 1 < content_.size() && content_[pos_ + 1] == '\n') {
      pos_ += 2;
      // line_ advances as the line end is consumed, so errors in the next number name the
      // following line.
      ++line_;
    } else if (content_[pos_] == '\n') {
      ++pos_;
      ++line_;
    }
  }
  return v;
}

// Returns the rest of the current line from pos_, so after number() stops mid-line it gets what
// follows. One trailing CR is dropped, and a last line without '\n' is still returned.
std::string FreeReader::line() {
  if (pos_ >= content_.size()) throw CutShortInput(name_, line_, "the file ends too early");
  std::size_t end = content_.find('\n', pos_);
  std::size_t next = end == std::string::npos ? content_.size() : end + 1;
  if (end == std::string::npos) end = content_.size();
  std::string text = content_.substr(pos_, end - pos_);
  if (!text.empty() && text.back() == '\r') text.pop_back();
  pos_ = next;
  ++line_;
  return text;
}

LineWriter::LineWriter(std::string path) : path_(std::move(path)) {}

void LineWriter::piece(std::string_view text) { content_.append(text); }

// Each line ends with CR LF, whatever the platform.
void LineWriter::line(std::string_view text) {
  content_.append(text);
  content_.append("\r\n");
}

void LineWriter::commit() { write_file_atomically(path_, content_); }

std::string picture_format(double value, std::string_view picture) {
  using detail::Decimal;
  // A value that is not finite fills the picture's width with asterisks, and always at least one.
  if (!std::isfinite(value)) return asterisks(picture.size());
  std::size_t epos = picture.find_first_of("Ee");
  std::string_view mant = picture.substr(0, epos);
  std::size_t point = mant.find('.');
  int decimals = 0;
  int int_zeros = 0;
  // Each '0' or '#' after the point adds a decimal; before the point only '0' counts, as a minimum
  // of integer digits. For "00.000", decimals is 3 and int_zeros is 2.
  for (std::size_t i = 0; i < mant.size(); ++i) {
    if (mant[i] != '0' && mant[i] != '#') continue;
    if (point != std::string_view::npos && i > point) {
      ++decimals;
    } else if (mant[i] == '0') {
      ++int_zeros;
    }
  }
  Decimal d = detail::decimal15(value);
  std::string text;
  if (epos != std::string_view::npos) {
    int exp_digits = 0;
    for (std::size_t i = epos + 1; i < picture.size(); ++i) {
      if (picture[i] == '0') ++exp_digits;
    }
    // The exponent gets at least two digits. "0.00E+0" has decimals 2 and is rounded to 3
    // significant digits.
    if (exp_digits < 2) exp_digits = 2;
    d = detail::round_significant(d, 1 + decimals);
    int exponent = d.zero() ? 0 : d.exponent - 1;  // mantissa 1..9.99
    // A value whose rounded digits are zero gets no minus sign, so no "-0" is written.
    if (value < 0 && !d.zero()) text.push_back('-');
    text.push_back(d.zero() ? '0' : d.digits[0]);
    if (point != std::string_view::npos) text.push_back('.');
    // Decimal places that the rounded digits do not reach are written as '0'.
    for (int k = 1; k <= decimals; ++k) {
      text.push_back(k < static_cast<int>(d.digits.size()) ? d.digits[k] : '0');
    }
    text.push_back('E');
    text.push_back(exponent < 0 ? '-' : '+');
    std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
    e = detail::zero_padded(e, exp_digits);
    text += e;
    return text;
  }
  // The rounding keeps the integer digits plus the decimals, that is, down to the last decimal
  // place the picture shows.
  if (!d.zero()) d = detail::round_significant(d, d.exponent + decimals);
  if (value < 0 && !d.zero()) text.push_back('-');
  std::string int_part;
  if (!d.zero()) {
    // A zero Decimal leaves int_part empty, so its integer digits come only from zero_padded.
    for (int place = d.exponent - 1; place >= 0; --place)
      int_part.push_back(detail::digit_at(d, place));
  }
  int_part = detail::zero_padded(int_part, int_zeros);
  text += int_part;
  if (point != std::string_view::npos) {
    text.push_back('.');
    for (int place = -1; place >= -decimals; --place) text.push_back(detail::digit_at(d, place));
  }
  return text;
}

// Uses %.15G with the CNumericLocale object alive. A value that is not negative gets a leading
// space where a negative one has its minus: 2.5 gives " 2.5" and -2.5 gives "-2.5". A value that
// is not finite gives a space and 15 asterisks.
std::string plain_number(double value) {
  if (!std::isfinite(value)) return ' ' + asterisks(15);
  char buf[64];
  {
    const detail::CNumericLocale c_locale;
    std::snprintf(buf, sizeof buf, "%.15G", value);
  }
  std::string text = buf;
  if (!(value < 0)) text = ' ' + text;
  return text;
}

// Skips blanks and converts the longest numeric prefix: "  12.5abc" gives 12.5, and text with no
// numeric prefix gives 0.
double leading_numeric_value(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  std::string_view rest = text.substr(i);
  std::size_t n = numeric_prefix_length(rest);
  if (n == 0) return 0.0;
  return to_double(rest.substr(0, n));
}

// Accepts a sign, then digits with an optional point and more digits, with at least one digit in
// all. An exponent letter E, e, D or d, with an optional sign, is taken only when digits follow
// it: "1.5E+3x" gives 6, "1.E" gives 2 and ".5" gives 2.
std::size_t numeric_prefix_length(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && is_digit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && is_digit(s[i])) ++i, ++digits;
  }
  // A sign or point alone counts as no number: "-." gives 0 even though both characters were
  // passed over.
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t k = j;
    while (k < s.size() && is_digit(s[k])) ++k;
    if (k > j) i = k;
  }
  return i;
}

}  // namespace formats
