#include "formats/condition_limits.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

namespace formats {
namespace {

using Condition = ConditionFault::Condition;
using Kind = ConditionFault::Kind;

SimulationConditionsRecord Conditions(float thickness, float distance, float long_axis,
                                      float short_axis) {
  SimulationConditionsRecord c;
  c.phantom_thickness = thickness;
  c.focus_surface_distance = distance;
  c.field_long_axis = long_axis;
  c.field_short_axis = short_axis;
  c.history_count = 1.0e6f;
  return c;
}

SpectrumRecord Tube(float kv, float angle, float inherent, float al, float cu) {
  SpectrumRecord s;
  s.tube = {kv, angle, inherent, al, cu};
  return s;
}

TEST(ConditionLimits, SimulationConditionsAsPhotrakWritesThem) {
  // The smallest positive float is above zero but still expected to be refused, like 0.
  const float tiny = std::numeric_limits<float>::denorm_min();  // 1e-45
  struct Case {
    const char* what;
    SimulationConditionsRecord c;
    Condition condition;
    Kind kind;
    int line;
  };
  // Values that round to .0 in their field count as not above zero for the thickness, while a
  // positive axis of 1e-20 passes. A value that rounds up to 1000.0, like 999.95, is too large,
  // and NaN is not above zero.
  const Case cases[] = {
      {"the default conditions", Conditions(20, 60, 20, 20), Condition::None, Kind::None, 0},
      {"the largest values the fields hold", Conditions(999.9f, 999.94f, 999.9f, 999.9f),
       Condition::None, Kind::None, 0},
      {"a thickness written as .1", Conditions(0.05f, 60, 20, 20), Condition::None, Kind::None, 0},
      {"a field axis far below what is written", Conditions(20, 60, 1e-20f, 1e-20f),
       Condition::None, Kind::None, 0},
      {"thickness 0", Conditions(0, 60, 20, 20), Condition::PhantomThickness, Kind::NotAboveZero,
       1},
      {"thickness -0", Conditions(-0.0f, 60, 20, 20), Condition::PhantomThickness,
       Kind::NotAboveZero, 1},
      {"thickness 1e-45", Conditions(tiny, 60, 20, 20), Condition::PhantomThickness,
       Kind::NotAboveZero, 1},
      {"thickness written as .0", Conditions(0.04f, 60, 20, 20), Condition::PhantomThickness,
       Kind::NotAboveZero, 1},
      {"thickness 1000", Conditions(1000, 60, 20, 20), Condition::PhantomThickness, Kind::TooLarge,
       1},
      {"distance 1000", Conditions(20, 1000, 20, 20), Condition::FocusSurfaceDistance,
       Kind::TooLarge, 2},
      {"distance that rounds to 1000.0", Conditions(20, 999.95f, 20, 20),
       Condition::FocusSurfaceDistance, Kind::TooLarge, 2},
      {"distance -100", Conditions(20, -100, 20, 20), Condition::FocusSurfaceDistance,
       Kind::NotAboveZero, 2},
      {"distance 1e-45", Conditions(20, tiny, 20, 20), Condition::FocusSurfaceDistance,
       Kind::NotAboveZero, 2},
      {"distance not a number", Conditions(20, std::nanf(""), 20, 20),
       Condition::FocusSurfaceDistance, Kind::NotAboveZero, 2},
      {"long axis 1.0D+05", Conditions(20, 60, 1.0e5f, 20), Condition::FieldLongAxis,
       Kind::TooLarge, 3},
      {"short axis 0", Conditions(20, 60, 20, 0), Condition::FieldShortAxis, Kind::NotAboveZero, 4},
      {"short axis -1000", Conditions(20, 60, 20, -1000), Condition::FieldShortAxis,
       Kind::NotAboveZero, 4},
      {"the first line at fault", Conditions(0, 1000, 1000, 0), Condition::PhantomThickness,
       Kind::NotAboveZero, 1},
  };
  // SCOPED_TRACE names the failing case, since every case shares these checks.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ConditionFault fault = find_conditions_fault(c.c);
    EXPECT_EQ(fault.condition, c.condition);
    EXPECT_EQ(fault.kind, c.kind);
    EXPECT_EQ(fault.line, c.line);
  }
}

TEST(ConditionLimits, TubeConditionsAsPhotrakWritesThem) {
  struct Case {
    const char* what;
    SpectrumRecord s;
    Condition condition;
    Kind kind;
    int line;
  };
  // Angle and filters may be negative down to the field's -99.9 or -99.999; -100 is too negative.
  // With two faults, the report names the earlier line.
  const Case cases[] = {
      {"the default tube", Tube(80, 12, 2.5f, 1.5f, 0.1f), Condition::None, Kind::None, 0},
      {"the widest values the fields hold", Tube(999.9f, -99.9f, 999.999f, -99.999f, 999.999f),
       Condition::None, Kind::None, 0},
      {"tube voltage 1000", Tube(1000, 12, 2.5f, 1.5f, 0), Condition::TubeVoltage, Kind::TooLarge,
       302},
      {"target angle -100", Tube(80, -100, 2.5f, 1.5f, 0), Condition::TargetAngle,
       Kind::TooNegative, 303},
      {"inherent filtration that rounds to 1000.000", Tube(80, 12, 999.9996f, 1.5f, 0),
       Condition::InherentFiltration, Kind::TooLarge, 304},
      {"1000 mm of aluminium", Tube(80, 12, 2.5f, 1000, 0), Condition::AlFilter, Kind::TooLarge,
       305},
      {"copper -100 mm", Tube(80, 12, 2.5f, 1.5f, -100), Condition::CuFilter, Kind::TooNegative,
       306},
      {"the first line at fault", Tube(80, 12, 2.5f, 1000, 1000), Condition::AlFilter,
       Kind::TooLarge, 305},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ConditionFault fault = find_tube_fault(c.s);
    EXPECT_EQ(fault.condition, c.condition);
    EXPECT_EQ(fault.kind, c.kind);
    EXPECT_EQ(fault.line, c.line);
  }
}

// A fault names the line the value was read from, which an empty line
// before it moves.
TEST(ConditionLimits, FaultNamesTheLineTheValueWasReadFrom) {
  SimulationConditionsRecord c = Conditions(20, 1000, 20, 20);
  c.lines = {1, 3, 4, 5, 6};
  EXPECT_EQ(find_conditions_fault(c).line, 3);
  SpectrumRecord s = Tube(80, 12, 2.5f, 1.5f, 1000);
  s.tube_lines = {303, 304, 305, 306, 308};
  EXPECT_EQ(find_tube_fault(s).line, 308);
}

// The windowed program checks the values as it will write them, so that it
// refuses what photrak will refuse and nothing else: its pictures round
// before photrak reads the text in single precision.
TEST(ConditionLimits, ValuesAsTheWindowedProgramWritesThem) {
  struct Case {
    const char* what;
    double distance;
    Kind kind;
  };
  // The double is rounded by the windowed program's picture before photrak reads it in single
  // precision: 0.04 becomes 00.0 and is refused, while 0.05 becomes 00.1 and passes.
  const Case cases[] = {
      // In single precision 999.9499999 is 999.95001, which "(F5.1)" cannot
      // hold; "#00.0" writes it as 999.9.
      {"a distance written as 999.9", 999.9499999, Kind::None},
      {"a distance written as 1000.0", 999.96, Kind::TooLarge},
      {"a distance written as 00.0", 0.04, Kind::NotAboveZero},
      {"a distance written as 00.1", 0.05, Kind::None},
      {"a distance beyond single precision", 1e300, Kind::TooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimulationConditions written;
    written.focus_surface_distance = c.distance;
    written.field_long_axis = 20;
    written.field_short_axis = 20;
    // 1e9 must come back as exactly 1.0e9f after passing through its written form.
    written.history_count = 1e9;
    // The 36-character name comes back cut to its first 30 columns.
    written.result_file_name = result_file_line("a name longer than twenty-five bytes");
    const SimulationConditionsRecord read = conditions_as_written(written);
    EXPECT_EQ(find_conditions_fault(read).kind, c.kind);
    EXPECT_EQ(read.history_count, 1.0e9f);
    EXPECT_EQ(read.result_file_name, "a name longer than twenty-five");
  }
  // A value beyond single precision reads back as infinity with its sign.
  EXPECT_EQ(value_as_written(-1e300, kFiltrationPicture), -std::numeric_limits<float>::infinity());

  // Its spectrum's tube, as photrak reads it back from the file.
  const std::filesystem::path spectrum =
      std::filesystem::temp_directory_path() /
      ("condition_limits_" + std::to_string(::getpid()) + "_B_SPCTL.dat");
  // Only bin 100 is nonzero and the peak is 1, so every relative fluence is valid.
  BinArrayD incident{};
  incident[100] = 1;
  write_spectrum_file(spectrum.string(), incident, 1, {80, 12, 2.5, 999.9996, 0.1});
  const SpectrumRecord tube = read_spectrum_file(spectrum.string(), true);
  std::filesystem::remove(spectrum);
  EXPECT_EQ(tube.tube[0], 80.0f);
  EXPECT_EQ(tube.tube[4], 0.1f);
  const ConditionFault fault = find_tube_fault(tube);
  EXPECT_EQ(fault.condition, Condition::AlFilter);
  EXPECT_EQ(fault.kind, Kind::TooLarge);
  EXPECT_EQ(fault.line, 305);
}

}  // namespace
}  // namespace formats
