#pragma once
// The conditions of a simulation that photrak takes: each must fit the
// field that photrak writes it in, lines 311 to 319 of the result file,
// and the phantom thickness and the focus-to-surface distance must give
// the geometry a meaning. photrak runs these checks before its first
// prompt, and the windowed program runs them to refuse the conditions
// before it writes them, so that both refuse the same values.
//
// Every check is made on the value as photrak writes it: a value that its
// field's rounding turns into one too wide (999.95 cm in "(F5.1)" is
// "1000.0") does not fit, and a thickness or distance that the result
// would show as 0 ("   .0") has no meaning.
#include <array>
#include <string_view>

#include "formats/work_files.h"

namespace formats {

// The widest values the result file's fields hold, as written.
inline constexpr double kLargestLength = 999.9;  // cm and kV and degrees, "(F5.1)"
inline constexpr double kSmallestLength = -99.9;
inline constexpr double kLargestFiltration = 999.999;  // mm, "(F7.3)"
inline constexpr double kSmallestFiltration = -99.999;

// The first value of a file that photrak refuses: which condition, why,
// and the line of the file it was read from.
struct ConditionFault {
  enum class Condition {
    None,
    PhantomThickness,      // "B2F.txt" line 1, result line 311
    FocusSurfaceDistance,  // "B2F.txt" line 2, result line 312
    FieldLongAxis,         // "B2F.txt" line 3, result line 313
    FieldShortAxis,        // "B2F.txt" line 4, result line 314
    TubeVoltage,           // "B_SPCTL.dat" line 302, result line 315
    TargetAngle,           // "B_SPCTL.dat" line 303, result line 316
    InherentFiltration,    // "B_SPCTL.dat" line 304, result line 317
    AlFilter,              // "B_SPCTL.dat" line 305, result line 318
    CuFilter,              // "B_SPCTL.dat" line 306, result line 319
  };
  enum class Kind {
    None,
    // The thickness or the distance is written as 0 or below (it is below
    // 0.05 cm); a field axis is 0 or below.
    NotAboveZero,
    TooLarge,     // written wider than its field: above kLargestLength or kLargestFiltration
    TooNegative,  // written wider than its field: below kSmallestLength or kSmallestFiltration
  };
  Condition condition = Condition::None;
  Kind kind = Kind::None;
  int line = 0;
};

// Lines 1 to 4 of "B2F.txt", in line order, as photrak read them (the
// record's `lines` name the lines).
ConditionFault find_conditions_fault(const SimulationConditionsRecord& conditions);
// Lines 302 to 306 of "B_SPCTL.dat", in line order (`tube_lines`).
ConditionFault find_tube_fault(const SpectrumRecord& spectrum);

// What photrak reads from the "B2F.txt" the windowed program writes, for a
// check before it is written: each number through its picture and back in
// single precision, on its nominal line.
SimulationConditionsRecord conditions_as_written(const SimulationConditions& conditions);

// The single-precision value that photrak reads from `value` written with
// `picture` (one of the pictures of work_files.h): an infinity of its sign
// beyond single precision, a NaN for no number.
float value_as_written(double value, std::string_view picture);

}  // namespace formats
