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

formats::ConditionFault conditionsFault(double focusSurfaceDistance, double fieldLongAxis,
                                        double fieldShortAxis,
                                        const formats::SpectrumRecord* spectrum) {
  formats::SimulationConditions c;
  c.phantom_thickness = kPhantomThicknessCm;
  c.focus_surface_distance = focusSurfaceDistance;
  c.field_long_axis = fieldLongAxis;
  c.field_short_axis = fieldShortAxis;
  const formats::ConditionFault fault =
      formats::find_conditions_fault(formats::conditions_as_written(c));
  if (fault.kind != formats::ConditionFault::Kind::None || !spectrum) return fault;
  return formats::find_tube_fault(*spectrum);
}

}  // namespace gui
