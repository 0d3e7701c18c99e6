/*
 * Checks the text formatters and the free-form reader against fixed expectations. picture_format
 * is driven by a table of value, picture and expected text, then by infinities and NaN.
 * plain_number is checked for its leading blank and for being read back by FreeReader.
 * leading_numeric_value is checked for the prefix it takes. FreeReader is checked for items across
 * CR LF lines, whole lines, end of input and range limits, and for the file and line each
 * InputError names.
 */
#include "formats/windowed_io.h"

#include <gtest/gtest.h>

#include <limits>

namespace formats {
namespace {

struct PictureCase {
  double value;
  const char* picture;
  const char* expected;
};

// gtest prints a failing parameter with this overload, so a failure names the picture and value
// instead of a dump of raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.picture << " of " << c.value; }

class Picture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Picture, Formats) {
  const PictureCase& c = GetParam();
  EXPECT_EQ(picture_format(c.value, c.picture), c.expected) << c.picture << " of " << c.value;
}

// Zero-padded pictures widen rather than truncate: 12345.6 in "0000.0" gives "12345.6". '#' digits
// are dropped when zero: 5 in "#0.0" gives "5.0". In exponent pictures rounding can carry into the
// exponent: 999.96 is 9.9996E+02, rounds to 10.000 and is written "1.000E+03". Halves round away
// from zero (0.125 to "0.13", -0.125 to "-0.13"). 2.675, which a double holds just below 2.675,
// still gives "2.68".
INSTANTIATE_TEST_SUITE_P(
    SystemPictures, Picture,
    ::testing::Values(
        PictureCase{0.5, "0000.0", "0000.5"}, PictureCase{150, "0000.0", "0150.0"},
        PictureCase{12345.6, "0000.0", "12345.6"}, PictureCase{0.1234567, "0.00000", "0.12346"},
        PictureCase{1, "0.00000", "1.00000"}, PictureCase{0, "0.00000", "0.00000"},
        PictureCase{0.000004999, "0.00000", "0.00000"}, PictureCase{0.000005, "0.00000", "0.00001"},
        PictureCase{80, "000.0", "080.0"}, PictureCase{149.5, "000.0", "149.5"},
        PictureCase{12, "00.0", "12.0"}, PictureCase{5, "00.0", "05.0"},
        PictureCase{2.5, "00.000", "02.500"}, PictureCase{0, "00.000", "00.000"},
        PictureCase{20, "#0.0", "20.0"}, PictureCase{5, "#0.0", "5.0"},
        PictureCase{100, "#0.0", "100.0"}, PictureCase{60, "#00.0", "60.0"},
        PictureCase{5, "#00.0", "05.0"}, PictureCase{100, "#00.0", "100.0"},
        PictureCase{-3, "#0.0", "-3.0"}, PictureCase{1e9, "0.000E+00", "1.000E+09"},
        PictureCase{0.0012341, "0.000E+00", "1.234E-03"}, PictureCase{0, "0.000E+00", "0.000E+00"},
        PictureCase{999.96, "0.000E+00", "1.000E+03"},
        PictureCase{1234567, "0.000E+00", "1.235E+06"},
        PictureCase{-0.0012345, "0.000E+00", "-1.235E-03"}, PictureCase{1e9, "0.0E+00", "1.0E+09"},
        PictureCase{1.5e9, "0.0E+00", "1.5E+09"}, PictureCase{2.3456, "0.000", "2.346"},
        PictureCase{0.987, "0.000", "0.987"}, PictureCase{31.244, "00.00", "31.24"},
        PictureCase{8.5, "00.00", "08.50"}, PictureCase{45.26, "##0.0", "45.3"},
        PictureCase{0, "##0.0", "0.0"}, PictureCase{-1.23, "##0.0", "-1.2"},
        PictureCase{0.125, "0.00", "0.13"}, PictureCase{-0.125, "0.00", "-0.13"},
        PictureCase{2.675, "0.00", "2.68"}));

// No formatter writes an infinity or NaN as a number (0 was written before).
TEST(Picture, NonFiniteValuesAreAsterisks) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double v : {inf, -inf, nan}) {
    // The asterisks fill the picture's whole width: "0.000E+00" has nine characters, "#00.0" five.
    EXPECT_EQ(picture_format(v, "0.000E+00"), "*********") << v;
    EXPECT_EQ(picture_format(v, "0.0E+00"), "*******") << v;
    EXPECT_EQ(picture_format(v, "#00.0"), "*****") << v;
    EXPECT_EQ(picture_format(v, "0.00000"), "*******") << v;
    // plain_number keeps its leading blank here too, followed by fifteen asterisks.
    EXPECT_EQ(plain_number(v), " ***************") << v;
  }
}

TEST(PlainNumber, LedByABlankAndReadableAgain) {
  // A non-negative value is led by a blank where a negative one has its minus sign, as in "-2.5".
  EXPECT_EQ(plain_number(12.3456789012345), " 12.3456789012345");
  EXPECT_EQ(plain_number(-2.5), "-2.5");
  // The written text, ended by CR LF, must parse back to the same double through FreeReader, here
  // for a value far below 1.
  FreeReader r(plain_number(1.0e-20) + "\r\n", "x");
  EXPECT_DOUBLE_EQ(r.number(), 1.0e-20);
}

TEST(LeadingNumericValue, TakesTheNumberATextBeginsWith) {
  EXPECT_EQ(leading_numeric_value("20cm"), 20);
  EXPECT_EQ(leading_numeric_value("30.5"), 30.5);
  EXPECT_EQ(leading_numeric_value("abc"), 0);
  EXPECT_EQ(leading_numeric_value(""), 0);
  EXPECT_EQ(leading_numeric_value(" "), 0);
  // Leading blanks are skipped and the prefix stops at the first character that cannot continue
  // the number, so "  -2.5e2x" gives -250.
  EXPECT_EQ(leading_numeric_value("  -2.5e2x"), -250);
  EXPECT_EQ(leading_numeric_value(".5"), 0.5);
  // An exponent letter without digits is left out of the prefix, so "1e" gives 1; a lone "-" or no
  // digits at all give 0.
  EXPECT_EQ(leading_numeric_value("1e"), 1);
  EXPECT_EQ(leading_numeric_value("-"), 0);
  // Beyond the double range: an infinity of its sign, for callers to refuse.
  EXPECT_EQ(leading_numeric_value("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(leading_numeric_value(" -1E999mm"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(leading_numeric_value("1e-400"), 0);
}

TEST(FreeReader, NumbersAcrossLinesAndWholeLines) {
  FreeReader r("  .1234E+02  .2345E-03\r\n    .5 .1000E+01\r\n0000.5, 0.12345\r\nrest of line\r\n",
               "t");
  EXPECT_DOUBLE_EQ(r.number(), 12.34);
  EXPECT_DOUBLE_EQ(r.number(), 0.0002345);
  EXPECT_DOUBLE_EQ(r.number(), 0.5);
  EXPECT_DOUBLE_EQ(r.number(), 1.0);
  EXPECT_DOUBLE_EQ(r.number(), 0.5);
  EXPECT_DOUBLE_EQ(r.number(), 0.12345);
  EXPECT_EQ(r.line(), "rest of line");
  EXPECT_TRUE(r.at_end());
  EXPECT_THROW(r.number(), InputError);
  EXPECT_THROW(r.line(), InputError);
}

TEST(FreeReader, AcceptedForms) {
  // A trailing point, leading zeros, an explicit plus sign and a lowercase exponent letter are all
  // accepted.
  FreeReader r("123456800. 080.0 -.1234E-02 +3 1.5e+2", "t");
  EXPECT_DOUBLE_EQ(r.number(), 123456800.0);
  EXPECT_DOUBLE_EQ(r.number(), 80.0);
  EXPECT_DOUBLE_EQ(r.number(), -0.001234);
  EXPECT_DOUBLE_EQ(r.number(), 3.0);
  EXPECT_DOUBLE_EQ(r.number(), 150.0);
}

TEST(FreeReader, ReportsFileAndLineOfABadItem) {
  // The name passed to the constructor is what the error reports, and lines count from 1: "abc"
  // stands on the third.
  FreeReader r("1.0\r\n2.0\r\nabc\r\n", "table.dat");
  r.number();
  r.number();
  try {
    r.number();
    FAIL();
  } catch (const InputError& e) {
    EXPECT_EQ(e.file(), "table.dat");
    EXPECT_EQ(e.line(), 3);
  }
}

TEST(FreeReader, NumbersBeyondTheDoubleRangeAreUnreadable) {
  // "1D309" shows D is also taken as an exponent letter. Every item here overflows a double and
  // must be refused with "out of range" on its own line, 2, rather than read as an infinity.
  for (const char* item : {"1E999", ".1000E+999", "-1e400", "1D309"}) {
    FreeReader r(std::string("1.0\r\n") + item + "\r\n", "F2B.dat");
    EXPECT_DOUBLE_EQ(r.number(), 1.0);
    try {
      r.number();
      FAIL() << item;
    } catch (const InputError& e) {
      EXPECT_EQ(e.line(), 2) << item;
      EXPECT_NE(std::string(e.what()).find("out of range"), std::string::npos) << e.what();
    }
  }
  // Too small to hold is 0 as far as any file of the system is concerned.
  FreeReader tiny(" .1000E-999\r\n", "t");
  // Underflow, unlike overflow, is no error.
  EXPECT_EQ(tiny.number(), 0.0);
}

TEST(FreeReader, MissingFile) {
  // Opening a path that does not exist throws InputError rather than yielding an empty reader.
  EXPECT_THROW(FreeReader::open("/nonexistent/dir/none.dat"), InputError);
}

}  // namespace
}  // namespace formats
