#pragma once
// Smooth stand-ins for "Aluminum.atc" and "MU_en2016.dat": falling
// coefficients like those of aluminium (1/cm) and air (cm^2/g) in the
// diagnostic range.
#include <cmath>

#include "formats/work_files.h"

namespace calculators_test {

inline double bin_energy(int i) { return 0.5 * i; }  // keV

inline formats::BinArrayF aluminum_table() {
  formats::BinArrayF mu{};
  for (int i = 1; i <= formats::kBins; ++i)
    mu[i] = static_cast<float>(40000.0 * std::pow(bin_energy(i), -2.9) + 0.4);
  return mu;
}

inline formats::BinArrayF air_table() {
  formats::BinArrayF mu{};
  for (int i = 1; i <= formats::kBins; ++i)
    mu[i] = static_cast<float>(3000.0 * std::pow(bin_energy(i), -3.0) + 0.025);
  return mu;
}

}  // namespace calculators_test
