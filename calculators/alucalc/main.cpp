// alucalc: beam quality of the spectrum in "B_SPCTL.dat", written to
// "HVL_S2.dat". Every input is read, and the tables and the spectrum's
// weights checked, before the output is written, so a bad input leaves the
// result of an earlier run in place; an output that may not be written is
// refused before anything is computed.
#include <exception>

#include "formats/console_io.h"
#include "formats/data_tables.h"
#include "formats/history_share.h"
#include "formats/work_files.h"

#include "beam_quality.h"

int main() {
  // Before any file is opened: none may take the place of a closed console stream.
  formats::begin_console_program("alucalc");
  try {
    const formats::BinTableRows aluminum = formats::read_aluminum_rows(formats::kAluminumTableName);
    const formats::BinTableRows air = formats::read_mu_en_air_rows(formats::kMuEnAirTableName);
    const formats::SpectrumRecord spectrum =
        formats::read_spectrum_file(formats::kSpectrumFileName, false);
    alucalc::CheckTables(aluminum, air);
    formats::refuse_spectrum_fault(formats::find_weight_fault(spectrum.relative_fluence));
    formats::check_output_writable(formats::kBeamQualityName);
    const alucalc::BeamQualityValues values =
        alucalc::ComputeBeamQuality(aluminum.value, air.value, spectrum.relative_fluence);
    formats::write_beam_quality(formats::kBeamQualityName, alucalc::ToBeamQualityRecord(values));
  } catch (const std::exception& error) {
    return formats::report_failure("alucalc", error);
  }
  formats::normal_end();
}
