/*
 * Builds the look-up form of the phantom's attenuation table and checks a raw table before it is
 * used. MakeCrossSectionTable takes the logarithms of each row's energy and three coefficients
 * once, with the differences between neighbouring rows, and for each 1/8 keV bucket the row where
 * LookupCrossSections may start its search. PrepareRun runs CheckCrossSectionTable before the
 * table is built, since a coefficient at or below 0 has no logarithm and falling energies would
 * break the interpolation.
 */
#include "phantom.h"

#include <cmath>

namespace photrak {

CrossSectionTable MakeCrossSectionTable(const formats::PhantomTable& table) {
  CrossSectionTable t;
  t.rows = table.rows;
  for (int r = 1; r <= table.rows; ++r) {
    t.energy[r] = table.cross_sections[r][0];
    t.log_energy[r] = Log(t.energy[r]);
    for (int c = 0; c < 3; ++c) t.log_mu[r][c] = Log(table.cross_sections[r][c + 1]);
    // Row 1 has no row before it; its steps stay 0 and are never read, because every search starts
    // at row 2 or later.
    if (r >= 2) {
      t.log_energy_step[r] = t.log_energy[r] - t.log_energy[r - 1];
      for (int c = 0; c < 3; ++c) t.log_mu_step[r][c] = t.log_mu[r][c] - t.log_mu[r - 1][c];
    }
  }
  for (int b = 0; b < CrossSectionTable::kBuckets; ++b) {
    int r = 2;
    const float low = static_cast<float>(b) / CrossSectionTable::kBucketsPerKeV;  // exact
    while (r < t.rows && t.energy[r] <= low) ++r;
    t.start_row[b] = static_cast<std::uint8_t>(r);
  }
  return t;
}

std::optional<TableFault> CheckCrossSectionTable(const formats::PhantomTable& table,
                                                 float max_energy) {
  if (table.rows < 2 || table.rows > CrossSectionTable::kMaxRows)
    return TableFault{0, "the row count must be 2 to 25"};
  for (int r = 1; r <= table.rows; ++r) {
    const auto& row = table.cross_sections[r];
    // Written as !(x > 0) so that NaN is refused too.
    if (!(row[0] > 0.0f)) return TableFault{r, "energy must be above 0"};
    if (r >= 2 && !(row[0] > table.cross_sections[r - 1][0]))
      return TableFault{r, "energies must rise from row to row"};
    for (int c = 1; c <= 3; ++c)
      if (!(row[c] > 0.0f) || !std::isfinite(row[c]))
        return TableFault{r, "every coefficient must be above 0"};
  }
  // Strictly above, so every photon energy finds a row above it.
  if (!(table.cross_sections[table.rows][0] > max_energy))
    return TableFault{table.rows,
                      "the last energy must lie above the highest photon energy of the spectrum"};
  return std::nullopt;
}

}  // namespace photrak
