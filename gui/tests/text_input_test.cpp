// The one reading of a box's text that every numeric box of both editions
// uses: its leading number, full-width forms read as their ASCII twins.
#include "model/text_input.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gui {
namespace {

struct Case {
  const char* text;
  double value;  // leadingValue
  bool number;   // beginsWithNumber
};

const Case kCases[] = {
    // The leading number, as typed in ASCII.
    {"20cm", 20, true},
    {"30.5", 30.5, true},
    {"  7", 7, true},
    {"-1", -1, true},
    {"1e-1", 0.1, true},
    {"1D2", 100, true},
    {"abc", 0, false},
    {"", 0, false},
    {" ", 0, false},
    {"1e400", INFINITY, true},
    // Full-width digits, point, signs, exponent letters and blank, as a
    // Japanese input method types them.
    {"３", 3, true},
    {"１００", 100, true},
    {"６０", 60, true},
    {"０.５", 0.5, true},  // full-width digits around an ASCII point
    {"０．５", 0.5, true},
    {"１２．５ｍｍ", 12.5, true},
    {"＋２", 2, true},
    {"－１", -1, true},
    {"１Ｅ２", 100, true},
    {"１ｅ－１", 0.1, true},
    {"１Ｄ２", 100, true},
    {"\u3000２", 2, true},
    {"１，５", 1, true},
    // The Japanese minus sign as the other mapping gives it.
    {"\u2212１", -1, true},
    // Still no number: 0.
    {"ａｂｃ", 0, false},
    {"\u3000", 0, false},
    {"ー１", 0, false},    // the katakana long-vowel mark is no sign
    {"²", 0, false},       // a superscript two is no digit
    {"\u0661", 0, false},  // nor is an Arabic-Indic one
};

TEST(BoxReading, LeadingNumberWithFullWidthFormsAsTheirAsciiTwins) {
  for (const Case& c : kCases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(leadingValue(text), c.value) << c.text;
    EXPECT_EQ(beginsWithNumber(text), c.number) << c.text;
  }
}

}  // namespace
}  // namespace gui
