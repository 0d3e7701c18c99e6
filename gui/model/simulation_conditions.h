#pragma once
// The conditions of a simulation as photrak will take them, checked before
// "B2F.txt" is written and photrak started, by photrak's own check, so
// that the windowed program never starts a run whose result file could not
// hold its conditions.
#include <optional>

#include <formats/condition_limits.h>
#include <formats/text_error.h>
#include <formats/work_files.h>

namespace gui {

// The focus distance and the field that go into "B2F.txt".
struct FieldSettings {
  double focusSurfaceDistance = 0;  // cm
  double longAxis = 0;              // cm
  double shortAxis = 0;             // cm
};

// "B2F.txt" for `field`: the phantom thickness, the focus distance and the
// field; the history count and the result name are the start's to add.
formats::SimulationConditions simulationConditions(const FieldSettings& field);

// The spectrum photrak will read: "B_SPCTL.dat" whole, by photrak's own
// reader, so that a simulation the windows let begin finds a spectrum.
struct PhotrakSpectrum {
  std::optional<formats::SpectrumRecord> record;  // none when photrak would take none
  // Without a record: photrak's refusal of the file that is there; none
  // when no spectrum was computed (or it was removed).
  std::optional<formats::InputError> refusal;
};
PhotrakSpectrum spectrumForPhotrak();

// The first condition photrak would refuse: the phantom thickness, the
// focus distance and the field of `conditions` as "B2F.txt" will hold
// them, then the tube of `spectrum`.
formats::ConditionFault conditionsFault(const formats::SimulationConditions& conditions,
                                        const formats::SpectrumRecord& spectrum);

}  // namespace gui
