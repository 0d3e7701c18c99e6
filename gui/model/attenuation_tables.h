#pragma once
// The attenuation tables of the working folder, read per need: the
// spectrum needs tungsten, aluminium and copper, the lead shield lead. A
// table that is missing or malformed spoils only what uses it.
#include "model/shared_state.h"

namespace gui {

// Reads "Tungsten.dat", "Aluminum.atc" and "Copper.dat" into MuTungsten,
// MuAluminum and MuCopper, all three or none, and sets TablesRead. Returns
// the name of the table that could not be read (the arrays keep what they
// held and TablesRead becomes false), or nullptr.
const char* readSpectrumTables(SharedState& state);

// Reads "Pb.csv" into MuLead and sets LeadTableRead; the same contract.
const char* readLeadTable(SharedState& state);

}  // namespace gui
