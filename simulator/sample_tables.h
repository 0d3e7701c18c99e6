#pragma once
// Inputs for running photrak in a folder: the committed tissue and air
// tables, an 80 kV spectrum shape and the default conditions. Used by the
// tests and the benchmark.
#include <string>

namespace photrak::samples {

// The committed "ICRUSoft.dat" and "MU_en2016.dat" into `folder`.
void CopyTables(const std::string& folder);
// "B_SPCTL.dat": a filtered bremsstrahlung shape up to `kv` kV (below 150).
void WriteSpectrum(const std::string& path, double kv = 80.0);
// "B2F.txt" with the default conditions (20 cm, 60 cm, 20 x 20 cm).
void WriteConditions(const std::string& path, double histories, const std::string& result_name,
                     double long_axis = 20.0, double short_axis = 20.0);
// All four into `folder`.
void WriteAll(const std::string& folder, double histories, const std::string& result_name);

}  // namespace photrak::samples
