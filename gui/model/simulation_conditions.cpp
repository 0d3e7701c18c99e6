/*
 * Gathers what a simulation start needs before photrak runs: the spectrum file read and checked by
 * photrak's own reader, the conditions built from the field settings with the fixed phantom
 * thickness, and the first fault among them. conditionsFault takes a spectrum record, so
 * spectrumForPhotrak must have produced one before the check can run.
 */
#include "model/simulation_conditions.h"

#include <filesystem>
#include <system_error>

#include <formats/history_share.h>
#include <formats/text_error.h>

#include "model/bins.h"

namespace gui {

PhotrakSpectrum spectrumForPhotrak() {
  PhotrakSpectrum s;
  try {
    formats::SpectrumRecord record = formats::read_spectrum_file(formats::kSpectrumFileName, true);
    // A spectrum photrak reads and then refuses would only end photrak at once.
    formats::refuse_spectrum_fault(formats::find_spectrum_fault(record.relative_fluence));
    s.record = std::move(record);
  } catch (const formats::InputError& error) {
    // Not even a dangling link in its place: no spectrum was computed.
    std::error_code ignored;
    // With no file and not even a link present, neither record nor refusal is set, which lets
    // callers tell a spectrum never computed from one photrak refuses.
    if (std::filesystem::exists(
            std::filesystem::symlink_status(formats::kSpectrumFileName, ignored)))
      s.refusal = error;
  }
  return s;
}

formats::SimulationConditions simulationConditions(const FieldSettings& field) {
  formats::SimulationConditions c;
  c.phantom_thickness = kPhantomThicknessCm;
  c.focus_surface_distance = field.focusSurfaceDistance;
  c.field_long_axis = field.longAxis;
  c.field_short_axis = field.shortAxis;
  return c;
}

formats::ConditionFault conditionsFault(const formats::SimulationConditions& conditions,
                                        const formats::SpectrumRecord& spectrum) {
  // The values are checked as "B2F.txt" will hold them, so the check sees what photrak will read;
  // the tube is checked only when these pass.
  const formats::ConditionFault fault =
      formats::find_conditions_fault(formats::conditions_as_written(conditions));
  if (fault.kind != formats::ConditionFault::Kind::None) return fault;
  return formats::find_tube_fault(spectrum);
}

}  // namespace gui
