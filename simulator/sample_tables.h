#pragma once
// Development tables in the installed layouts: ICRU soft tissue, air, and
// an 80 kV spectrum shape. They let tests and the benchmark run photrak
// where the installed tables are not at hand.
#include <string>

namespace photrak::samples {

// "ICRUSoft.dat": 19 energies from 1 to 200 keV, 45 form-factor rows.
void WritePhantomTable(const std::string& path);
// "MU_en2016.dat": 300 rows of the air mass energy-absorption coefficient.
void WriteMuEnAir(const std::string& path);
// "B_SPCTL.dat": a filtered bremsstrahlung shape up to `kv` kV (below 150).
void WriteSpectrum(const std::string& path, double kv = 80.0);
// "B2F.txt" with the default conditions (20 cm, 60 cm, 20 x 20 cm).
void WriteConditions(const std::string& path, double histories, const std::string& result_name,
                     double long_axis = 20.0, double short_axis = 20.0);
// All four into `folder`.
void WriteAll(const std::string& folder, double histories, const std::string& result_name);

}  // namespace photrak::samples
