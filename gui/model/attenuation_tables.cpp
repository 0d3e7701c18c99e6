/*
 * Reads the data tables into the shared state, the three spectrum tables together and the lead
 * table on its own. Each function returns the refusal of the table that failed, for the caller to
 * report.
 */
#include "model/attenuation_tables.h"

#include <formats/data_tables.h>

namespace gui {

std::optional<formats::InputError> readSpectrumTables(SharedState& state) {
  try {
    BinArray tungsten = formats::read_attenuation_table(formats::kTungstenTableName);
    BinArray aluminum = formats::read_attenuation_table(formats::kAluminumTableName);
    BinArray copper = formats::read_attenuation_table(formats::kCopperTableName);
    // Stored only after all three reads succeed, so a failure keeps the old tables while
    // TablesRead turns false.
    state.MuTungsten = tungsten;
    state.MuAluminum = aluminum;
    state.MuCopper = copper;
    state.TablesRead = true;
    return std::nullopt;
  } catch (const formats::InputError& refusal) {
    state.TablesRead = false;
    return refusal;
  }
}

std::optional<formats::InputError> readLeadTable(SharedState& state) {
  try {
    state.MuLead = formats::read_lead_table(formats::kLeadTableName);
    state.LeadTableRead = true;
    return std::nullopt;
  } catch (const formats::InputError& refusal) {
    state.LeadTableRead = false;
    return refusal;
  }
}

}  // namespace gui
