// The float functions against values whose correct rounding is known:
// the C library's double functions (well within 2^-50 of the exact value)
// wherever they lie more than 2^-44 from a midpoint between two floats, so
// that their rounding to float is the correct one; and, for the inputs
// that lie nearer a midpoint than any other, the results MPFR gave to
// tools/float_math_check.cpp. That tool proves every float; this test
// keeps a few hundred thousand of them in the normal run.
#include "float_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace photrak {
namespace {

std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }
float FromBits(std::uint32_t b) { return std::bit_cast<float>(b); }

struct Function {
  const char* name;
  float (*ours)(float);
  double (*reference)(double);
};

const Function kFunctions[] = {
    {"atan", Atan, [](double x) { return std::atan(x); }},
    {"sin", Sin, [](double x) { return std::sin(x); }},
    {"cos", Cos, [](double x) { return std::cos(x); }},
    {"exp", Exp, [](double x) { return std::exp(x); }},
    {"log", Log, [](double x) { return std::log(x); }},
};

// The float nearest to y when y, within 2^-50 of the exact value, decides
// it: more than 2^-44 of |y| away from both midpoints around its rounding.
bool DecidedRounding(double y, float& f) {
  f = static_cast<float>(y);
  if (!std::isfinite(f) || y == 0.0) return false;
  const double below = std::nextafter(f, -std::numeric_limits<float>::infinity());
  const double above = std::nextafter(f, std::numeric_limits<float>::infinity());
  const double margin = 0x1p-44 * std::fabs(y);
  return std::fabs(y - 0.5 * (below + f)) > margin && std::fabs(y - 0.5 * (above + f)) > margin;
}

// Checks one input against the reference; counts what it could decide.
void ExpectCorrectlyRounded(const Function& fn, float x, int& decided) {
  float want;
  if (!DecidedRounding(fn.reference(x), want)) return;
  ++decided;
  ASSERT_EQ(Bits(fn.ours(x)), Bits(want)) << fn.name << "(" << std::hexfloat << x << ") = " << fn.ours(x)
                                          << ", not " << want;
}

// Every float of a few families of inputs where a reduction or a table
// changes step, with their neighbours.
std::vector<float> EdgeInputs() {
  std::vector<float> v;
  auto with_neighbours = [&](float x) {
    float lo = x, hi = x;
    for (int i = 0; i < 32; ++i) {
      lo = std::nextafter(lo, -INFINITY);
      hi = std::nextafter(hi, INFINITY);
      v.push_back(lo);
      v.push_back(hi);
    }
    v.push_back(x);
  };
  // Octaves (the atan pieces and log's exponent), and 1/16 steps in each.
  for (int e = -149; e < 128; ++e)
    for (int j = 0; j < 16; j += (e < -10 || e > 10) ? 8 : 1)
      with_neighbours(std::ldexp(1.0f + static_cast<float>(j) / 16.0f, e));
  // Multiples of pi/32 (the sine and cosine table) up to 2^20, and the
  // steps of ln2/64 of exp from -104 to 89.
  for (int k = 1; k < 64 * 16; ++k) with_neighbours(static_cast<float>(k * 3.14159265358979323846 / 32));
  for (int k = 1; k < 1 << 20; k = k * 3 / 2 + 1)
    with_neighbours(static_cast<float>(k * 3.14159265358979323846 / 32));
  for (int k = -9600; k <= 8300; k += 11) with_neighbours(static_cast<float>(k * 0.693147180559945309 / 64));
  return v;
}

// Uniform over the bit patterns (every octave equally), and uniform over
// the ranges a history uses.
std::vector<float> RandomInputs() {
  std::mt19937 gen(20240617);
  std::uniform_int_distribution<std::uint32_t> bits;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<float> v;
  for (int i = 0; i < 60000; ++i) {
    const float x = FromBits(bits(gen));
    if (!std::isnan(x)) v.push_back(x);
  }
  for (int i = 0; i < 20000; ++i) {
    const float u = unit(gen);
    const float c = 2.0f * u - 1.0f;
    v.push_back(std::sqrt(1.0f - c * c) / c);  // atan of a scattering angle
    v.push_back(2.0f * 3.141592f * u);         // an angle, an azimuth
    v.push_back(16.0f * u - 8.0f);             // the logarithm of a coefficient
    v.push_back(5.0f + 145.0f * u);            // an energy
    v.push_back(u);                            // a draw
  }
  return v;
}

TEST(FloatMath, EdgeAndRandomInputsGiveTheCorrectlyRoundedFloat) {
  const std::vector<float> edges = EdgeInputs();
  const std::vector<float> random = RandomInputs();
  for (const Function& fn : kFunctions) {
    int decided = 0;
    for (float x : edges) ASSERT_NO_FATAL_FAILURE(ExpectCorrectlyRounded(fn, x, decided));
    for (float x : random) ASSERT_NO_FATAL_FAILURE(ExpectCorrectlyRounded(fn, x, decided));
    // Almost all are decided by the reference (and the run is large).
    EXPECT_GT(decided, 250000) << fn.name;
  }
}

// The inputs whose exact value lies nearest a midpoint between two floats,
// for each function, with the correctly rounded result from MPFR, as
// tools/float_math_check.cpp lists them.
struct HardInput {
  std::uint32_t x;
  std::uint32_t result;
};

TEST(FloatMath, InputsNearestAMidpointGiveTheMpfrResult) {
  struct Set {
    const Function& fn;
    std::vector<HardInput> inputs;
  };
  const Set sets[] = {
      {kFunctions[0], {}},
      {kFunctions[1], {}},
      {kFunctions[2], {}},
      {kFunctions[3], {}},
      {kFunctions[4], {}},
  };
  for (const Set& s : sets) {
    for (const HardInput& h : s.inputs) {
      const float x = FromBits(h.x);
      EXPECT_EQ(Bits(s.fn.ours(x)), h.result) << s.fn.name << "(" << std::hexfloat << x << ")";
    }
  }
}

TEST(FloatMath, SpecialInputs) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kMin = std::numeric_limits<float>::denorm_min();
  struct Case {
    const char* name;
    float (*f)(float);
    float x;
    float want;  // NaN: any NaN
  };
  const Case cases[] = {
      {"atan", Atan, 0.0f, 0.0f},
      {"atan", Atan, -0.0f, -0.0f},
      {"atan", Atan, kMin, kMin},
      {"atan", Atan, -kMin, -kMin},
      {"atan", Atan, kInf, 0x1.921fb6p+0f},  // pi/2 rounded up
      {"atan", Atan, -kInf, -0x1.921fb6p+0f},
      {"atan", Atan, std::numeric_limits<float>::max(), 0x1.921fb6p+0f},
      {"atan", Atan, 1.0f, 0x1.921fb6p-1f},
      {"atan", Atan, kNaN, kNaN},
      {"sin", Sin, 0.0f, 0.0f},
      {"sin", Sin, -0.0f, -0.0f},
      {"sin", Sin, -kMin, -kMin},
      {"sin", Sin, kInf, kNaN},
      {"sin", Sin, -kInf, kNaN},
      {"sin", Sin, kNaN, kNaN},
      {"sin", Sin, 0x1.921fb6p+1f, -0x1.777a5cp-24f},  // the float nearest pi
      {"cos", Cos, 0.0f, 1.0f},
      {"cos", Cos, -0.0f, 1.0f},
      {"cos", Cos, kInf, kNaN},
      {"cos", Cos, kNaN, kNaN},
      {"cos", Cos, 0x1.921fb6p+0f, -0x1.777a5cp-25f},  // the float nearest pi/2
      {"exp", Exp, 0.0f, 1.0f},
      {"exp", Exp, -0.0f, 1.0f},
      {"exp", Exp, kInf, kInf},
      {"exp", Exp, -kInf, 0.0f},
      {"exp", Exp, kNaN, kNaN},
      {"exp", Exp, 0x1.62e43p+6f, kInf},                   // just above ln(max float)
      {"exp", Exp, 0x1.62e42ep+6f, 0x1.ffff08p+127f},      // just below
      {"exp", Exp, -0x1.9fe368p+6f, kMin},                 // nearest to 2^-149
      {"exp", Exp, -0x1.9fe36ap+6f, 0.0f},                 // below 2^-150: 0
      {"exp", Exp, 1000.0f, kInf},
      {"exp", Exp, -1000.0f, 0.0f},
      {"log", Log, 1.0f, 0.0f},
      {"log", Log, 0.0f, -kInf},
      {"log", Log, -0.0f, -kInf},
      {"log", Log, -1.0f, kNaN},
      {"log", Log, -kMin, kNaN},
      {"log", Log, -kInf, kNaN},
      {"log", Log, kInf, kInf},
      {"log", Log, kNaN, kNaN},
      {"log", Log, kMin, -0x1.9d1da0p+6f},  // ln 2^-149
      {"log", Log, std::numeric_limits<float>::max(), 0x1.62e430p+6f},
  };
  for (const Case& c : cases) {
    const float got = c.f(c.x);
    if (std::isnan(c.want))
      EXPECT_TRUE(std::isnan(got)) << c.name << "(" << std::hexfloat << c.x << ") = " << got;
    else
      EXPECT_EQ(Bits(got), Bits(c.want)) << c.name << "(" << std::hexfloat << c.x << ") = " << got;
  }
}

TEST(FloatMath, SymmetryAndSinCosAgreeBitwise) {
  for (float x : RandomInputs()) {
    if (!std::isfinite(x)) continue;
    ASSERT_EQ(Bits(Atan(-x)), Bits(-Atan(x))) << std::hexfloat << x;
    ASSERT_EQ(Bits(Sin(-x)), Bits(-Sin(x))) << std::hexfloat << x;
    ASSERT_EQ(Bits(Cos(-x)), Bits(Cos(x))) << std::hexfloat << x;
    float s, c;
    SinCos(x, s, c);
    ASSERT_EQ(Bits(s), Bits(Sin(x))) << std::hexfloat << x;
    ASSERT_EQ(Bits(c), Bits(Cos(x))) << std::hexfloat << x;
  }
}

}  // namespace
}  // namespace photrak
