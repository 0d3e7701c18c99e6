#include "model/attenuation_tables.h"

#include <formats/data_tables.h>
#include <formats/text_error.h>

namespace gui {

const char* readSpectrumTables(SharedState& m) {
  const char* current = formats::kTungstenTableName;
  try {
    BinArray tungsten = formats::read_attenuation_table(formats::kTungstenTableName);
    current = formats::kAluminumTableName;
    BinArray aluminum = formats::read_attenuation_table(formats::kAluminumTableName);
    current = formats::kCopperTableName;
    BinArray copper = formats::read_attenuation_table(formats::kCopperTableName);
    m.MuTungsten = tungsten;
    m.MuAluminum = aluminum;
    m.MuCopper = copper;
    m.TablesRead = true;
    return nullptr;
  } catch (const formats::InputError&) {
    m.TablesRead = false;
    return current;
  }
}

const char* readLeadTable(SharedState& m) {
  try {
    m.MuLead = formats::read_lead_table(formats::kLeadTableName);
    m.LeadTableRead = true;
    return nullptr;
  } catch (const formats::InputError&) {
    m.LeadTableRead = false;
    return formats::kLeadTableName;
  }
}

}  // namespace gui
