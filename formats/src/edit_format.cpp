/*
 * Parses Fortran-style edit formats into FieldDesc lists, writes records through them and reads
 * fixed-column records back. A number is written from the float's exact decimal expansion, rounded
 * to at most 7 significant digits, and becomes asterisks when it does not fit its width;
 * write_record reports the place of the first such value. Reading turns a field into a plain
 * canonical text and converts that with strtof under the C locale, so that '.' is the decimal
 * point whatever the user's locale is.
 */
#include "formats/edit_format.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "formats/text_error.h"

#include "c_locale.h"
#include "decimal_digits.h"

namespace formats {
namespace {

constexpr int kFloatDigits = 7;  // significant digits a float contributes

// Moves i past the digits it reads. It throws when i is not on a digit.
int parse_int(std::string_view text, std::size_t& i) {
  int n = 0;
  bool any = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    n = n * 10 + (text[i] - '0');
    ++i;
    any = true;
  }
  if (!any) throw std::invalid_argument("format: number expected in " + std::string(text));
  return n;
}

std::string asterisks(int width) { return std::string(static_cast<std::size_t>(width), '*'); }

std::string right_justify(const std::string& text, int width) {
  // Text too wide for its field becomes all asterisks, and that is the only sign of overflow the
  // writers give.
  if (static_cast<int>(text.size()) > width) return asterisks(width);
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// The format is '(' followed by items until ')', with spaces and commas both optional between
// items, so "(I3F5.1)" parses too. A count before a descriptor repeats it, except for nX, which
// becomes a single Blanks field n wide. Descriptors may be lower case. Anything after ')' is
// ignored.
EditFormat::EditFormat(std::string_view text) {
  std::size_t i = 0;
  auto skip_spaces = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  skip_spaces();
  if (i >= text.size() || text[i] != '(') throw std::invalid_argument("format must start with '('");
  ++i;
  while (true) {
    skip_spaces();
    if (i >= text.size()) throw std::invalid_argument("format not closed");
    if (text[i] == ')') break;
    if (text[i] == '\'') {
      std::string lit;
      ++i;
      while (true) {
        if (i >= text.size()) throw std::invalid_argument("unterminated literal in format");
        if (text[i] == '\'') {
          // A doubled quote inside a literal stands for one quote.
          if (i + 1 < text.size() && text[i + 1] == '\'') {
            lit.push_back('\'');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        lit.push_back(text[i++]);
      }
      // The literal's length is its width, and read_fields skips that many columns for it.
      fields_.push_back({FieldDesc::Kind::Literal, static_cast<int>(lit.size()), 0, lit});
    } else {
      int repeat = 1;
      if (std::isdigit(static_cast<unsigned char>(text[i]))) repeat = parse_int(text, i);
      if (i >= text.size()) throw std::invalid_argument("format: descriptor expected");
      char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i++])));
      FieldDesc f{};
      switch (c) {
        case 'X':
          f = {FieldDesc::Kind::Blanks, repeat, 0, {}};
          repeat = 1;
          break;
        case 'I':
          f = {FieldDesc::Kind::Integer, parse_int(text, i), 0, {}};
          break;
        case 'A':
          f = {FieldDesc::Kind::Chars, parse_int(text, i), 0, {}};
          break;
        case 'F':
        case 'E': {
          int w = parse_int(text, i);
          if (i >= text.size() || text[i] != '.')
            throw std::invalid_argument("format: '.d' expected");
          ++i;
          int d = parse_int(text, i);
          f = {c == 'F' ? FieldDesc::Kind::Fixed : FieldDesc::Kind::Exponent, w, d, {}};
          break;
        }
        default:
          throw std::invalid_argument(std::string("format: unknown descriptor ") + c);
      }
      for (int r = 0; r < repeat; ++r) fields_.push_back(f);
    }
    skip_spaces();
    if (i < text.size() && text[i] == ',') ++i;
  }
}

// Example: 12.25f in F5.1 has exponent 2, so count = 3; the next digit is '5', so it rounds to
// "123" and is written " 12.3". Example: 0.05f in F5.1 has exponent -1, so count = 0 and it rounds
// up to "1" at exponent 0; it is written "   .1", with no leading zero. A negative count, as for
// 0.004f in F5.1, rounds to zero.
std::string format_fixed(float value, int width, int decimals) {
  // No field holds an infinity or a NaN: asterisks, never a plausible number.
  if (!std::isfinite(value)) return asterisks(width);
  detail::Decimal d = detail::exact_decimal(value);
  if (!d.zero()) {
    // Round at the last decimal written, or at the 7th significant digit
    // when that comes first.
    int count = d.exponent + decimals;
    if (count > kFloatDigits) count = kFloatDigits;
    d = detail::round_significant(d, count);
  }
  std::string text;
  // If the value rounded to zero, the minus sign is dropped, so -0.004 in F5.1 is written as ".0".
  if (value < 0 && !d.zero()) text.push_back('-');
  if (d.exponent > 0 && !d.zero()) {
    for (int place = d.exponent - 1; place >= 0; --place)
      text.push_back(detail::digit_at(d, place));
  } else if (decimals == 0) {
    text.push_back('0');
  }
  text.push_back('.');
  for (int place = -1; place >= -decimals; --place) text.push_back(detail::digit_at(d, place));
  return right_justify(text, width);
}

// Example: 1234.5f in E10.3 keeps 3 significant digits, "123", at exponent 4, and is written "
// .123E+04". Zero is written ".000E+00". More than 7 decimals are filled with '0'. An exponent of
// three digits widens the text and may turn it into asterisks.
std::string format_exponent(float value, int width, int decimals) {
  if (!std::isfinite(value)) return asterisks(width);
  detail::Decimal d = detail::exact_decimal(value);
  int count = decimals < kFloatDigits ? decimals : kFloatDigits;
  d = detail::round_significant(d, count);
  std::string text;
  if (value < 0 && !d.zero()) text.push_back('-');
  text.push_back('.');
  int exponent = d.zero() ? 0 : d.exponent;
  for (int k = 0; k < decimals; ++k) {
    text.push_back(k < static_cast<int>(d.digits.size()) ? d.digits[k] : '0');
  }
  text.push_back('E');
  text.push_back(exponent < 0 ? '-' : '+');
  int a = exponent < 0 ? -exponent : exponent;
  std::string e = std::to_string(a);
  e = detail::zero_padded(e, 2);
  text += e;
  return right_justify(text, width);
}

std::string format_integer(std::int32_t value, int width) {
  return right_justify(std::to_string(value), width);
}

namespace {

template <typename Values>
std::string write_record_impl(const EditFormat& format, const Values& values,
                              int* overflowing_value) {
  std::string out;
  auto it = values.begin();
  int taken = 0;
  auto next = [&]() -> const WriteValue& {
    if (it == values.end()) throw std::invalid_argument("write_record: too few values");
    ++taken;
    return *it++;
  };
  // A number's field is asterisks only when the number does not fit it.
  auto number = [&](std::string field) {
    if (overflowing_value && *overflowing_value == 0 && !field.empty() && field.front() == '*')
      *overflowing_value = taken;
    out += field;
  };
  auto as_float = [](const WriteValue& v) -> float {
    if (auto f = std::get_if<float>(&v)) return *f;
    if (auto n = std::get_if<std::int32_t>(&v)) return static_cast<float>(*n);
    throw std::invalid_argument("write_record: number expected");
  };
  for (const FieldDesc& f : format.fields()) {
    switch (f.kind) {
      case FieldDesc::Kind::Literal:
        out += f.text;
        break;
      case FieldDesc::Kind::Blanks:
        out.append(static_cast<std::size_t>(f.width), ' ');
        break;
      case FieldDesc::Kind::Integer: {
        const WriteValue& v = next();
        auto n = std::get_if<std::int32_t>(&v);
        if (!n) throw std::invalid_argument("write_record: integer expected");
        number(format_integer(*n, f.width));
        break;
      }
      case FieldDesc::Kind::Fixed:
        number(format_fixed(as_float(next()), f.width, f.decimals));
        break;
      case FieldDesc::Kind::Exponent:
        number(format_exponent(as_float(next()), f.width, f.decimals));
        break;
      case FieldDesc::Kind::Chars: {
        const WriteValue& v = next();
        auto s = std::get_if<std::string_view>(&v);
        if (!s) throw std::invalid_argument("write_record: text expected");
        std::string t(s->substr(0, static_cast<std::size_t>(f.width)));
        t.append(static_cast<std::size_t>(f.width) - t.size(), ' ');
        out += t;
        break;
      }
    }
  }
  return out;
}

}  // namespace

std::string write_record(const EditFormat& format, std::initializer_list<WriteValue> values,
                         int* overflowing_value) {
  // Starts at 0, so a caller that finds 0 knows that no value overflowed.
  if (overflowing_value) *overflowing_value = 0;
  return write_record_impl(format, values, overflowing_value);
}

std::string write_record(const EditFormat& format, const std::vector<WriteValue>& values,
                         int* overflowing_value) {
  if (overflowing_value) *overflowing_value = 0;
  return write_record_impl(format, values, overflowing_value);
}

// Blanks are removed anywhere in the field, and an empty field reads as 0. The exponent may start
// with E, D or only a sign, so "1.5-3" reads as 0.0015.
float parse_numeric_field(std::string_view raw, int decimals) {
  std::string s;
  for (char c : raw) {
    if (!is_blank(c)) s.push_back(c);
  }
  if (s.empty()) return 0.0f;
  std::size_t i = 0;
  bool negative = false;
  if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
  std::string int_digits, frac_digits;
  bool point = false;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
    int_digits.push_back(s[i++]);
  if (i < s.size() && s[i] == '.') {
    point = true;
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
      frac_digits.push_back(s[i++]);
  }
  if (int_digits.empty() && frac_digits.empty()) {
    throw FieldError("not a number: " + quoted_item(raw));
  }
  long exponent = 0;
  if (i < s.size()) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
    if (c == 'E' || c == 'D')
      ++i;
    else if (c != '+' && c != '-')
      throw FieldError("not a number: " + quoted_item(raw));
    bool eneg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) eneg = s[i++] == '-';
    std::string ed;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ed.push_back(s[i++]);
    if (ed.empty() || i != s.size()) throw FieldError("not a number: " + quoted_item(raw));
    exponent = std::strtol(ed.c_str(), nullptr, 10);
    if (eneg) exponent = -exponent;
  }
  // Example: "123" with decimals 2 reads as 1.23. "5" with decimals 2 is padded to "05" and reads
  // as 0.05. This still applies when an exponent follows.
  if (!point && decimals > 0) {
    // No written point: the last d digits are decimals.
    int_digits = detail::zero_padded(int_digits, decimals);
    frac_digits = int_digits.substr(int_digits.size() - static_cast<std::size_t>(decimals));
    int_digits.erase(int_digits.size() - static_cast<std::size_t>(decimals));
  }
  std::string canon(negative ? "-" : "");
  canon += int_digits.empty() ? std::string("0") : int_digits;
  canon += '.';
  canon += frac_digits;
  canon += 'e';
  canon += std::to_string(exponent);
  float v = 0;
  int range = 0;
  {
    const detail::CNumericLocale c_locale;
    errno = 0;
    v = std::strtof(canon.c_str(), nullptr);
    range = errno;
  }
  // Only overflow is refused; an underflow keeps strtof's tiny or zero result.
  if (range == ERANGE && std::abs(v) > 1.0f)
    throw FieldError("number out of range: " + quoted_item(raw));
  return v;
}

// Returns one ReadValue per value field, in order. Columns past the end of the line read as
// blanks, so a short line gives zeros for its missing numeric fields. A Chars field keeps its
// blanks and commas.
std::vector<ReadValue> read_fields(const EditFormat& format, std::string_view line) {
  std::vector<ReadValue> out;
  std::size_t col = 0;
  auto take = [&](int width, bool numeric) -> std::string {
    std::string t;
    std::size_t end = col + static_cast<std::size_t>(width);
    std::size_t j = col;
    for (; j < end; ++j) {
      char c = j < line.size() ? line[j] : ' ';
      if (numeric && c == ',') {
        // A comma ends the field early; the next field starts after it.
        col = j + 1;
        return t;
      }
      t.push_back(c);
    }
    col = end;
    return t;
  };
  for (const FieldDesc& f : format.fields()) {
    switch (f.kind) {
      case FieldDesc::Kind::Literal:
        col += static_cast<std::size_t>(f.width);
        break;
      case FieldDesc::Kind::Blanks:
        col += static_cast<std::size_t>(f.width);
        break;
      case FieldDesc::Kind::Chars: {
        ReadValue v;
        v.text = take(f.width, false);
        out.push_back(std::move(v));
        break;
      }
      case FieldDesc::Kind::Integer:
      case FieldDesc::Kind::Fixed:
      case FieldDesc::Kind::Exponent: {
        std::string t = take(f.width, true);
        if (f.kind == FieldDesc::Kind::Integer) {
          for (char c : t) {
            // Integer fields reject a point or an exponent letter, but are read with the same
            // parser as the other number fields.
            if (c == '.' || c == 'E' || c == 'e')
              throw FieldError("not an integer: " + quoted_item(t));
          }
        }
        ReadValue v;
        v.number = parse_numeric_field(t, f.decimals);
        out.push_back(std::move(v));
        break;
      }
    }
  }
  return out;
}

}  // namespace formats
