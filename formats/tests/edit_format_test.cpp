/*
 * Tests EditFormat with write_record, read_fields and parse_numeric_field on Fortran-style F, E,
 * I, A, X and literal edit descriptors. A parameterised suite pins the exact column text of fixed
 * and exponent fields. Other tests check asterisks for values that do not fit or are not finite,
 * repeat counts, reading by columns with blanks ignored, implied decimals and an early comma, and
 * an E11.4 write-read round trip.
 */
#include "formats/edit_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "formats/text_error.h"

namespace formats {
namespace {

struct FieldCase {
  const char* format;
  float value;
  const char* expected;
};

// Makes gtest name a failing parameter by its format and value.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.format << " of " << c.value; }

class WriteField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(WriteField, WritesExactly) {
  const FieldCase& c = GetParam();
  EXPECT_EQ(write_record(EditFormat(c.format), {c.value}), c.expected)
      << c.format << " of " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    FixedAndExponent, WriteField,
    ::testing::Values(
        FieldCase{"(F6.1)", 0.5f, "    .5"}, FieldCase{"(F6.1)", 150.0f, " 150.0"},
        FieldCase{"(F5.1)", 149.5f, "149.5"}, FieldCase{"(F5.1)", 1000.0f, "*****"},
        FieldCase{"(F6.3)", 0.987f, "  .987"}, FieldCase{"(F6.2)", 31.24f, " 31.24"},
        FieldCase{"(F7.3)", 0.0f, "   .000"}, FieldCase{"(F7.3)", 2.5f, "  2.500"},
        FieldCase{"(F15.0)", 123456789.0f, "     123456800."}, FieldCase{"(F5.0)", 0.3f, "   0."},
        FieldCase{"(F6.1)", -0.00001f, "    .0"}, FieldCase{"(F5.1)", 20.0f, " 20.0"},
        FieldCase{"(F5.1)", 5.0f, "  5.0"}, FieldCase{"(F5.1)", 100.0f, "100.0"},
        FieldCase{"(F5.1)", 999.95f, "*****"}, FieldCase{"(F7.3)", 0.1f, "   .100"},
        FieldCase{"(F6.3)", -0.5f, " -.500"}, FieldCase{"(F8.5)", 0.123455f, "  .12346"},
        FieldCase{"(E11.4)", 0.0f, "  .0000E+00"}, FieldCase{"(E11.4)", -0.012345f, " -.1235E-01"},
        FieldCase{"(E10.4)", 1.0f, " .1000E+01"}, FieldCase{"(E10.4)", 12.34f, " .1234E+02"},
        FieldCase{"(E10.4)", -12.34f, "-.1234E+02"}, FieldCase{"(E11.4)", 12.34f, "  .1234E+02"},
        FieldCase{"(E11.4)", -12.34f, " -.1234E+02"}, FieldCase{"(E8.1)", 1.0e9f, "  .1E+10"},
        FieldCase{"(E8.1)", 1.5e9f, "  .2E+10"}, FieldCase{"(E10.4)", 0.99996f, " .1000E+01"},
        FieldCase{"(E9.3)", 0.005f, " .500E-02"}, FieldCase{"(E11.4)", -2.5e-6f, " -.2500E-05"},
        FieldCase{"(E15.6)", 1.0e-30f, "    .100000E-29"}));

// A literal ' ' becomes a leading blank, and I2 of 123 does not fit and gives "**".
TEST(WriteRecord, IntegersLiteralsAndBlanks) {
  EXPECT_EQ(write_record(EditFormat("(' ',' Start time =',I2,':',I2,':',I2)"), {9, 5, 7}),
            "  Start time = 9: 5: 7");
  EXPECT_EQ(write_record(EditFormat("(' ',I3,' / ',I3)"), {10, 161}), "  10 / 161");
  EXPECT_EQ(write_record(EditFormat("(I2)"), {123}), "**");
  EXPECT_EQ(write_record(EditFormat("(E10.4,2X,E10.4)"), {2.5e7f, 1234.0f}),
            " .2500E+08   .1234E+04");
  // A5 pads "ab" on the right to 5 columns; A3 keeps the first 3 of "xyzw".
  EXPECT_EQ(write_record(EditFormat("(A5,A3)"), {std::string_view("ab"), std::string_view("xyzw")}),
            "ab   xyz");
}

TEST(WriteRecord, NonFiniteValuesAreAsterisks) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(write_record(EditFormat("(E11.4)"), {inf}), "***********");
  EXPECT_EQ(write_record(EditFormat("(E10.4)"), {-inf}), "**********");
  EXPECT_EQ(write_record(EditFormat("(F6.1)"), {nan}), "******");
}

TEST(WriteRecord, RepeatCountsExpandAndEveryFieldStartsWithABlank) {
  std::vector<WriteValue> v(21, WriteValue(-1.0e-3f));
  std::string line = write_record(EditFormat("(21E11.4)"), v);
  // 21 fields of 11 columns make 231, and each field must open with a blank.
  ASSERT_EQ(line.size(), 231u);
  for (int j = 0; j < 21; ++j) EXPECT_EQ(line[11 * j], ' ');
}

TEST(ReadFields, ByColumns) {
  EditFormat f("(F6.1,A1,F8.5)");
  auto v = read_fields(f, "0000.5, 0.12345");
  ASSERT_EQ(v.size(), 3u);
  EXPECT_FLOAT_EQ(v[0].number, 0.5f);
  EXPECT_EQ(v[1].text, ",");
  EXPECT_FLOAT_EQ(v[2].number, 0.12345f);

  // Columns past the line's end read as blanks: A1 gives " " and the F field gives 0.
  auto short_line = read_fields(f, "0000.5");
  EXPECT_FLOAT_EQ(short_line[0].number, 0.5f);
  EXPECT_EQ(short_line[1].text, " ");
  EXPECT_EQ(short_line[2].number, 0.0f);
}

TEST(ReadFields, CommaEndsAFieldEarly) {
  // A comma ends the first field before its 10 columns, so the second starts right after it.
  auto v = read_fields(EditFormat("(E10.4,E15.6)"), "5.000E-01,1.234E+03");
  EXPECT_FLOAT_EQ(v[0].number, 0.5f);
  EXPECT_FLOAT_EQ(v[1].number, 1234.0f);
}

TEST(ReadFields, BlanksIgnoredAndImpliedDecimals) {
  // The second argument is the implied decimal count: "  125" with 2 is 1.25, but a written point
  // overrides it. D is accepted as an exponent letter.
  EXPECT_FLOAT_EQ(parse_numeric_field(" 1 2.5 ", 0), 12.5f);
  EXPECT_FLOAT_EQ(parse_numeric_field("  125", 2), 1.25f);
  EXPECT_FLOAT_EQ(parse_numeric_field("   ", 3), 0.0f);
  EXPECT_FLOAT_EQ(parse_numeric_field(".5", 0), 0.5f);
  EXPECT_FLOAT_EQ(parse_numeric_field("-.1234E-02", 4), -0.001234f);
  EXPECT_FLOAT_EQ(parse_numeric_field("1.5D+02", 0), 150.0f);
  EXPECT_THROW(parse_numeric_field("abc", 0), FieldError);
  EXPECT_THROW(parse_numeric_field("1.2.3", 0), FieldError);
  EXPECT_THROW(parse_numeric_field("1E", 0), FieldError);
  EXPECT_THROW(read_fields(EditFormat("(I3)"), "2.5"), FieldError);
}

// The text comes back padded with blanks to 30 columns.
TEST(ReadFields, TextFieldPaddedToWidth) {
  auto v = read_fields(EditFormat("(A30)"), "run 1.data");
  EXPECT_EQ(v[0].text, std::string("run 1.data") + std::string(20, ' '));
}

// E11.4 keeps four significant digits, so the value read back must lie within 5e-4 of x relative
// to x.
TEST(WriteRead, ExponentFieldsReadBackToTheRoundedValue) {
  for (float x : {1.0f, 0.1234567f, 3.3e-5f, 98765.43f, 2.0e-12f}) {
    std::string text = write_record(EditFormat("(E11.4)"), {x});
    float back = parse_numeric_field(text, 4);
    EXPECT_NEAR(back, x, std::fabs(x) * 5e-4f) << text;
  }
}

}  // namespace
}  // namespace formats
