#include "model/simulation_conditions.h"

#include <formats/text_error.h>

#include "model/bins.h"

namespace gui {

std::optional<formats::SpectrumRecord> spectrumForPhotrak() {
  try {
    return formats::read_spectrum_file(formats::kSpectrumFileName, true);
  } catch (const formats::InputError&) {
    return std::nullopt;
  }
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
                                        const formats::SpectrumRecord* spectrum) {
  const formats::ConditionFault fault =
      formats::find_conditions_fault(formats::conditions_as_written(conditions));
  if (fault.kind != formats::ConditionFault::Kind::None || !spectrum) return fault;
  return formats::find_tube_fault(*spectrum);
}

}  // namespace gui
