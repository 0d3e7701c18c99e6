/*
 * Turns numbers into Decimal digit strings by printing their magnitude in scientific notation
 * under the C locale and parsing that text, then rounds those digits and reads single places from
 * them. Signs are left to the callers.
 */
#include "decimal_digits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "c_locale.h"

namespace formats::detail {
namespace {

// Parses printf's "%.Ne" output of a non-negative value.
Decimal from_scientific(const char* text) {
  // Only the digits before 'e' are kept; the point is skipped. Example: "1.250e+02" gives digits
  // "1250" and e = 2, so exponent = 2 + 1 - 0 = 3, and after trimming the zeros this is 0.125 x
  // 10^3 = 125. A text of only zeros gives the zero Decimal.
  Decimal d;
  const char* p = text;
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
  }
  int e = (*p == 'e') ? std::atoi(p + 1) : 0;
  std::size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) return Decimal{};
  d.digits.erase(0, first);
  d.exponent = e + 1 - static_cast<int>(first);
  std::size_t last = d.digits.find_last_not_of('0');
  d.digits.erase(last + 1);
  return d;
}

}  // namespace

Decimal exact_decimal(float value) {
  // Every float is exactly representable as a double, and glibc prints
  // doubles exactly; 160 digits cover the longest float expansion.
  char buf[256];
  const CNumericLocale c_locale;
  std::snprintf(buf, sizeof buf, "%.160e", std::fabs(static_cast<double>(value)));
  return from_scientific(buf);
}

Decimal decimal15(double value) {
  char buf[64];
  const CNumericLocale c_locale;
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
  return from_scientific(buf);
}

Decimal round_significant(const Decimal& d, int count) {
  if (d.zero()) return d;
  if (count < 0) return Decimal{};
  if (count >= static_cast<int>(d.digits.size())) return d;
  // Worked carry: digits "995" rounded to count 2 keep "99", the '5' rounds up, both 9s become 0
  // and a "1" is put in front, so the exponent grows by one and the trimmed result is "1". With
  // count 0 the kept string is empty, so a first digit of 5 or more gives "1" one place higher:
  // 0.7 becomes 1.
  bool up = d.digits[count] >= '5';
  Decimal r;
  r.exponent = d.exponent;
  r.digits = d.digits.substr(0, count);
  if (up) {
    int i = count - 1;
    while (i >= 0 && r.digits[i] == '9') {
      r.digits[i] = '0';
      --i;
    }
    if (i >= 0) {
      ++r.digits[i];
    } else {
      r.digits = "1" + r.digits;
      ++r.exponent;
    }
  }
  // A result that kept only zeros, as with count 0 and a first digit below 5, becomes zero.
  std::size_t last = r.digits.find_last_not_of('0');
  if (last == std::string::npos) return Decimal{};
  r.digits.erase(last + 1);
  return r;
}

std::string zero_padded(const std::string& text, int width) {
  if (static_cast<int>(text.size()) >= width) return text;
  return std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
}

// Example: digits "125" with exponent 3 stand for 125; place 0 gives k = 3, which is '5', and
// place 2 gives k = 1, which is '1'.
char digit_at(const Decimal& d, int place) {
  // Digit k (1-based) has place value 10^(exponent - k).
  int k = d.exponent - place;
  if (k < 1 || k > static_cast<int>(d.digits.size())) return '0';
  return d.digits[k - 1];
}

}  // namespace formats::detail
