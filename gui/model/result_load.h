#pragma once
// What the results window and the start dialog do with result files that
// needs no window: the check of a result name before photrak is started,
// the maxima and normalisation of a loaded result, the work files handed to
// gridfine, and the texts of the conditions and angle boxes.
#include <QString>
#include <array>
#include <optional>
#include <string>

#include <formats/text_error.h>
#include <formats/work_files.h>

#include "model/bins.h"

namespace gui {

enum class ResultNameProblem {
  None,
  NotPlainName,      // a folder separator, or "." / ".."
  ControlCharacter,  // a tab, a line end or another control character
  TooLong,           // the name with ".data" would not fit the 30 bytes photrak reads
};

// `typed` is the name as typed, without extension; it is written in UTF-8
// and counted in bytes.
ResultNameProblem checkResultName(const QString& typed);

// A result file as a load commits it: everything the shared variables,
// the boxes and "B2F.dat" receive, worked out before any of them changes.
struct LoadedResult {
  BinArray incidentSpectrum{};                                // largest bin 1
  std::array<BinArray, kAngleSlots + 1> scatterSpectra{};     // each angle's largest bin 1
  std::array<BinArray, kAngleSlots + 1> scatterSpectraRaw{};  // as read
  AngleArray angleKerma{};
  AngleArray scatterMax{};  // 0 for an angle without photons
  double scatterMaxAll = 0;
  double primaryMax = 0;
  std::array<double, 11> conditions{};                      // items 1..10
  std::array<std::string, formats::kGrid + 1> gridLines{};  // [1..21]
};

// The maxima of the primary and of each angle's spectrum, the division of
// every bin by its maximum, and ScatterMaxAll over 45..135 degrees. An
// angle without photons (every bin 0, as photrak writes 30 degrees for a
// small run) stays 0 with a maximum of 0. Empty when the file is no
// result: the primary column has no positive value, or an angle's column
// has no positive value but a negative one; `whyNot`, when given, then
// gets which, for the error output.
std::optional<LoadedResult> prepareLoadedResult(const formats::ScatterResultText& file,
                                                std::string* whyNot = nullptr);

// The work files a load hands to gridfine: "B2F.dat" rewritten with the
// grid lines, and the earlier load's "F2B.dat" set aside so that it never
// passes for the new one. Until keep() both stay restorable; a handover
// that ends unkept (gridfine could not be started, the load was given up)
// puts the folder back as it found it.
class KermaGridHandover {
 public:
  KermaGridHandover() = default;
  ~KermaGridHandover();
  KermaGridHandover(const KermaGridHandover&) = delete;
  KermaGridHandover& operator=(const KermaGridHandover&) = delete;

  // The refusal of the file that cannot be written or moved, with nothing
  // changed; nothing when both are ready.
  std::optional<formats::OutputError> prepare(
      const std::array<std::string, formats::kGrid + 1>& gridLines);
  // gridfine has started: the earlier files are gone for good.
  void keep();

 private:
  void restore();
  bool gridSetAside_ = false;  // the earlier "B2F.dat" is under its backup name
  bool gridWritten_ = false;
  bool fineSetAside_ = false;  // the earlier "F2B.dat" is under its backup name
  bool kept_ = false;
};

// A condition value as the boxes show it: the shortest decimal form, no
// exponent, a zero before a leading point (80.0 gives 80, .500 gives 0.5).
QString plainNumberText(double value);
// The texts of the nine condition boxes, in the order tube voltage, target
// angle, inherent filtration, Al filter, Cu filter, FSD, long and short
// field axis, history count: items 5..9, 2..4 and 10 of the conditions.
std::array<QString, 9> conditionTexts(const std::array<double, 11>& conditions);
// "0.000E+00": the air kerma per angle, shielded or not.
QString kermaText(double value);
// "0.0E+00": the history count.
QString historyText(double value);

}  // namespace gui
