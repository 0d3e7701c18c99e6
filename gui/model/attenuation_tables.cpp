#include "model/attenuation_tables.h"

#include <formats/data_tables.h>
#include <formats/text_error.h>

namespace gui {

const char* readSpectrumTables(SharedState& state) {
  const char* current = formats::kTungstenTableName;
  try {
    BinArray tungsten = formats::read_attenuation_table(formats::kTungstenTableName);
    current = formats::kAluminumTableName;
    BinArray aluminum = formats::read_attenuation_table(formats::kAluminumTableName);
    current = formats::kCopperTableName;
    BinArray copper = formats::read_attenuation_table(formats::kCopperTableName);
    state.MuTungsten = tungsten;
    state.MuAluminum = aluminum;
    state.MuCopper = copper;
    state.TablesRead = true;
    return nullptr;
  } catch (const formats::InputError&) {
    state.TablesRead = false;
    return current;
  }
}

const char* readLeadTable(SharedState& state) {
  try {
    state.MuLead = formats::read_lead_table(formats::kLeadTableName);
    state.LeadTableRead = true;
    return nullptr;
  } catch (const formats::InputError&) {
    state.LeadTableRead = false;
    return formats::kLeadTableName;
  }
}

}  // namespace gui
