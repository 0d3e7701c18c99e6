/*
 * Fills one entry per generator word with -ln U and the sine and cosine of 2 pi U, using the same
 * float functions a history uses.
 */
#include "draw_tables.h"

#include "float_math.h"
#include "physics_constants.h"

namespace photrak {
namespace {

DrawTables MakeDrawTables() {
  DrawTables t;
  for (std::int32_t w = 0; w < DrawTables::kSize; ++w) {
    const float u = LaggedFibonacciRng::UniformOfWord(w);
    t.neg_log[w] = -Log(u);
    const float phi = 2.0f * kPi * u;
    SinCos(phi, t.sin_azimuth[w], t.cos_azimuth[w]);
  }
  return t;
}

}  // namespace

const DrawTables& SharedDrawTables() {
  // Built once, on the first call, by static-local initialisation.
  static const DrawTables tables = MakeDrawTables();
  return tables;
}

}  // namespace photrak
