#pragma once
// Fixed-width records described by edit-descriptor formats such as
// "(F6.1,10E10.4)": the record rules of the console programs.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace formats {

struct FieldDesc {
  enum class Kind { Integer, Fixed, Exponent, Chars, Blanks, Literal };
  Kind kind;
  int width = 0;     // columns (Blanks: count; Literal: length of text)
  int decimals = 0;  // d of Fw.d and Ew.d
  std::string text;  // Literal only
};

// A parsed format; repeat counts are expanded, so fields() is the flat list.
class EditFormat {
 public:
  explicit EditFormat(std::string_view text);  // throws std::invalid_argument
  const std::vector<FieldDesc>& fields() const { return fields_; }

 private:
  std::vector<FieldDesc> fields_;
};

using WriteValue = std::variant<float, std::int32_t, std::string_view>;

// One record as text, without line end. Values are taken in field order
// by I, F, E and A descriptors; X and literals take none. A number too wide
// for its field is written as asterisks; `overflowing_value`, when given,
// gets the place (1-based) of the first such value among the values, 0
// when every value fits.
std::string write_record(const EditFormat& format, std::initializer_list<WriteValue> values,
                         int* overflowing_value = nullptr);
std::string write_record(const EditFormat& format, const std::vector<WriteValue>& values,
                         int* overflowing_value = nullptr);

// Single fields, exactly as a record writes them.
std::string format_fixed(float value, int width, int decimals);
std::string format_exponent(float value, int width, int decimals);
std::string format_integer(std::int32_t value, int width);

// A value read from a record: numbers for I, F and E, text for A.
struct ReadValue {
  float number = 0.0f;
  std::string text;
};

// Reads one record by columns. Throws FieldError on a field that is not a
// number.
std::vector<ReadValue> read_fields(const EditFormat& format, std::string_view line);

// Parses a numeric field's text by the input rules (blanks ignored, empty
// is 0, a field without a point takes its last `decimals` digits as
// decimals). Throws FieldError.
float parse_numeric_field(std::string_view text, int decimals);

}  // namespace formats
