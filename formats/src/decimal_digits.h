#pragma once
// Decimal digit strings of numbers, and rounding on them. Shared by the
// console programs' edit descriptors and the windowed program's pictures.
#include <string>

namespace formats::detail {

// |value| = 0.D1D2D3... x 10^exponent with D1 != '0'; zero has no digits.
struct Decimal {
  std::string digits;
  int exponent = 0;
  bool zero() const { return digits.empty(); }
};

// The exact decimal expansion of a single-precision value.
Decimal exact_decimal(float value);
// A double to 15 significant digits, as the windowed program holds numbers
// for display.
Decimal decimal15(double value);

// Rounds to `count` significant digits (count may be 0 or negative): the
// digit after the last kept one decides, 5 or more rounding up in
// magnitude. Trailing digits are dropped, never padded.
Decimal round_significant(const Decimal& d, int count);

// `text` led by zeros up to `width` characters.
std::string zero_padded(const std::string& text, int width);

// The digit of place value 10^place, '0' where the value has none.
char digit_at(const Decimal& d, int place);

}  // namespace formats::detail
