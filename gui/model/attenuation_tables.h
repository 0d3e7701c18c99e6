#pragma once
// The attenuation tables of the working folder, read per need: the
// spectrum needs tungsten, aluminium and copper, the lead shield lead. A
// table that is missing or malformed spoils only what uses it.
#include <optional>

#include <formats/text_error.h>

#include "model/shared_state.h"

namespace gui {

// Reads "Tungsten.dat", "Aluminum.atc" and "Copper.dat" into MuTungsten,
// MuAluminum and MuCopper, all three or none, and sets TablesRead. Returns
// the refusal of the table that could not be read, naming it, its line
// and the cause (the arrays keep what they held and TablesRead becomes
// false), or nothing.
std::optional<formats::InputError> readSpectrumTables(SharedState& state);

// Reads "Pb.csv" into MuLead and sets LeadTableRead; the same contract.
std::optional<formats::InputError> readLeadTable(SharedState& state);

}  // namespace gui
