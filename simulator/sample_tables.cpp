/*
 * Writes a folder of photrak inputs: it copies the two committed tables, computes an 80 kV
 * spectrum shape and writes the default conditions.
 */
#include "sample_tables.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "formats/data_tables.h"
#include "formats/work_files.h"

namespace photrak::samples {

void CopyTables(const std::string& folder) {
  // TREVANA_DATA_DIR is fixed when the program is built, not read at run time.
  const std::filesystem::path data(TREVANA_DATA_DIR);
  for (const char* table : {formats::kPhantomTableName, formats::kMuEnAirTableName}) {
    // Overwriting lets the same folder be filled again.
    std::filesystem::copy_file(data / table, std::filesystem::path(folder) / table,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

void WriteSpectrum(const std::string& path, double kv) {
  // Kramers' thick-target fluence (kV - E) / E through 4 mm of aluminium
  // (mu / rho about 0.17 + 26000 / E^3 cm^2/g, density 2.699 g/cm^3).
  formats::BinArrayD s{};
  double peak = 0;
  // Bins 0, 1 and the last bin stay 0. The loop stops at the first energy at or above kv, so every
  // weight is above 0. Example at 80 kV and 40 keV: mu = 2.699 * (0.17 + 0.406) ≈ 1.555, and the
  // weight is (40/40) * exp(-0.622) ≈ 0.54.
  for (int i = 2; i < formats::kBins; ++i) {
    const double e = formats::kKeVPerBin * i;
    if (e >= kv) break;
    // Linear coefficient in 1/cm; the 0.4 below is 4 mm in cm.
    const double mu = 2.699 * (0.17 + 26000.0 / (e * e * e));
    s[i] = (kv - e) / e * std::exp(-mu * 0.4);
    peak = std::max(peak, s[i]);
  }
  // Tube values in the order the run reads them: voltage, target angle 12 degrees, 2.5 mm inherent
  // filtration, 1.5 mm aluminium, no copper.
  formats::write_spectrum_file(path, s, peak, {kv, 12.0, 2.5, 1.5, 0.0});
}

void WriteConditions(const std::string& path, double histories, const std::string& result_name,
                     double long_axis, double short_axis) {
  formats::SimulationConditions c;
  c.phantom_thickness = formats::kPhantomThicknessCm;
  c.focus_surface_distance = 60.0;
  c.field_long_axis = long_axis;
  c.field_short_axis = short_axis;
  c.history_count = histories;
  c.result_file_name = formats::result_file_line(result_name);
  formats::write_simulation_conditions(path, c);
}

void WriteAll(const std::string& folder, double histories, const std::string& result_name) {
  CopyTables(folder);
  // Uses the default 80 kV.
  WriteSpectrum(folder + "/B_SPCTL.dat");
  WriteConditions(folder + "/B2F.txt", histories, result_name);
}

}  // namespace photrak::samples
