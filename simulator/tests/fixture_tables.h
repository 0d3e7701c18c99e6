#pragma once
// A small phantom table with round values, so that tests can reason about
// exact numbers: energies in keV as the reader leaves them.
#include "formats/data_tables.h"

namespace photrak::testing {

// Cross sections at 1, 10, 20, 50, 100, 150 and 200 keV; form factor with
// x = 0, 0.25, ..., 11 1/Angstrom, F rising to 1 with F = 0.5 at x = 1,
// S = min(x, 1) (or S = 1 everywhere with `flat_s`).
inline formats::PhantomTable FixturePhantomTable(bool flat_s = false) {
  formats::PhantomTable t;
  const float rows[][4] = {{1.0f, 1.0f, 0.05f, 3000.0f},    {10.0f, 0.2f, 0.15f, 4.0f},
                           {20.0f, 0.1f, 0.18f, 0.5f},      {50.0f, 0.03f, 0.19f, 0.04f},
                           {100.0f, 0.01f, 0.17f, 0.005f},  {150.0f, 0.005f, 0.15f, 0.0015f},
                           {200.0f, 0.003f, 0.14f, 0.0007f}};
  t.rows = 7;
  for (int r = 1; r <= t.rows; ++r)
    for (int c = 0; c < 4; ++c) t.cross_sections[r][c] = rows[r - 1][c];
  for (int r = 1; r <= formats::kFormFactorRows; ++r) {
    const float x = 0.25f * static_cast<float>(r - 1);
    const float f = r <= 5 ? 0.125f * static_cast<float>(r - 1)
                           : 0.5f + 0.5f * static_cast<float>(r - 5) / 40.0f;
    t.form_factor[r] = {x, f, flat_s ? 1.0f : (x < 1.0f ? x : 1.0f)};
  }
  return t;
}

}  // namespace photrak::testing
