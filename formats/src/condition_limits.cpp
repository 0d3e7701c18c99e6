#include "formats/condition_limits.h"

#include <cmath>
#include <limits>
#include <string>

#include "formats/edit_format.h"
#include "formats/text_error.h"
#include "formats/windowed_io.h"

namespace formats {
namespace {

using Condition = ConditionFault::Condition;
using Kind = ConditionFault::Kind;

// The field a condition is written in on the result file.
struct Field {
  int width;
  int decimals;
};
constexpr Field kLengthField{5, 1};      // "(F5.1)", lines 311 to 316
constexpr Field kFiltrationField{7, 3};  // "(F7.3)", lines 317 to 319

// What a condition needs beside its field.
enum class Least {
  Any,
  AboveZero,         // a field axis: any size above 0 has a meaning
  WrittenAboveZero,  // the geometry's lengths, as the result shows them
};

// Why `value` cannot be written in `field`, decided on the text photrak
// writes.
Kind field_fault(float value, Field field, Least least) {
  const std::string text = format_fixed(value, field.width, field.decimals);
  if (least != Least::Any && !(value > 0.0f)) return Kind::NotAboveZero;
  if (text.front() == '*') return value < 0.0f ? Kind::TooNegative : Kind::TooLarge;
  if (least == Least::WrittenAboveZero && !(parse_numeric_field(text, field.decimals) > 0.0f))
    return Kind::NotAboveZero;
  return Kind::None;
}

}  // namespace

ConditionFault find_conditions_fault(const SimulationConditionsRecord& c) {
  struct Check {
    Condition condition;
    float value;
    Least least;
  };
  // The field's area is photrak's to check, against the entrance air kerma.
  const Check checks[] = {
      {Condition::PhantomThickness, c.phantom_thickness, Least::WrittenAboveZero},
      {Condition::FocusSurfaceDistance, c.focus_surface_distance, Least::WrittenAboveZero},
      {Condition::FieldLongAxis, c.field_long_axis, Least::AboveZero},
      {Condition::FieldShortAxis, c.field_short_axis, Least::AboveZero},
  };
  for (std::size_t n = 0; n < std::size(checks); ++n) {
    const Kind kind = field_fault(checks[n].value, kLengthField, checks[n].least);
    if (kind != Kind::None) return {checks[n].condition, kind, c.lines[n]};
  }
  return {};
}

ConditionFault find_tube_fault(const SpectrumRecord& spectrum) {
  const Condition conditions[] = {Condition::TubeVoltage, Condition::TargetAngle,
                                  Condition::InherentFiltration, Condition::AlFilter,
                                  Condition::CuFilter};
  for (std::size_t n = 0; n < spectrum.tube.size(); ++n) {
    const Field field = n < 2 ? kLengthField : kFiltrationField;
    const Kind kind = field_fault(spectrum.tube[n], field, Least::Any);
    if (kind != Kind::None) return {conditions[n], kind, spectrum.tube_lines[n]};
  }
  return {};
}

float value_as_written(double value, std::string_view picture) {
  const std::string text = picture_format(value, picture);
  try {
    return parse_numeric_field(text, 0);
  } catch (const FieldError&) {
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    return value < 0 ? -std::numeric_limits<float>::infinity()
                     : std::numeric_limits<float>::infinity();
  }
}

SimulationConditionsRecord conditions_as_written(const SimulationConditions& c) {
  SimulationConditionsRecord r;
  r.phantom_thickness = value_as_written(c.phantom_thickness, kLengthPicture);
  r.focus_surface_distance = value_as_written(c.focus_surface_distance, kDistancePicture);
  r.field_long_axis = value_as_written(c.field_long_axis, kLengthPicture);
  r.field_short_axis = value_as_written(c.field_short_axis, kLengthPicture);
  r.history_count = value_as_written(c.history_count, kHistoryCountPicture);
  r.result_file_name = result_name_from_line(c.result_file_name);
  return r;
}

}  // namespace formats
