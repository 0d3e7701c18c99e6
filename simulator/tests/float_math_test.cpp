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
  ASSERT_EQ(Bits(fn.ours(x)), Bits(want))
      << fn.name << "(" << std::hexfloat << x << ") = " << fn.ours(x) << ", not " << want;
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
  for (int k = 1; k < 64 * 16; ++k)
    with_neighbours(static_cast<float>(k * 3.14159265358979323846 / 32));
  for (int k = 1; k < 1 << 20; k = k * 3 / 2 + 1)
    with_neighbours(static_cast<float>(k * 3.14159265358979323846 / 32));
  for (int k = -9600; k <= 8300; k += 11)
    with_neighbours(static_cast<float>(k * 0.693147180559945309 / 64));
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
      {kFunctions[0],  // atan
       {
           {0x3d8d6b23u, 0x3d8d31c3u}, {0x3ad637fau, 0x3ad637eeu}, {0x3b7c1bc9u, 0x3b7c1b78u},
           {0x4c700518u, 0x3fc90fdbu}, {0x40357f1du, 0x3f9dab29u}, {0x4c700517u, 0x3fc90fdau},
           {0x3a27ba3bu, 0x3a27ba3au}, {0x3aac434bu, 0x3aac4344u}, {0x3ee06db1u, 0x3ed38381u},
           {0x48b90f72u, 0x3fc90fc4u}, {0x4a2367a3u, 0x3fc90fd7u}, {0x4c700519u, 0x3fc90fdbu},
           {0x4c700516u, 0x3fc90fdau}, {0x3e242361u, 0x3e22c0f5u}, {0x426bef73u, 0x3fc6e45eu},
           {0x4ae1e272u, 0x3fc90fd9u}, {0x40bf14c5u, 0x3fb3d2b6u}, {0x424dd4a2u, 0x3fc69324u},
           {0x4241b6f5u, 0x3fc66b54u}, {0x421ae6b6u, 0x3fc5c1e1u}, {0x3b06f308u, 0x3b06f2fcu},
           {0x4c70051au, 0x3fc90fdbu}, {0x4c700515u, 0x3fc90fdau}, {0x3f89058cu, 0x3f51c5ecu},
           {0x494a1b01u, 0x3fc90fd1u}, {0x49f7be1bu, 0x3fc90fd7u}, {0x4c70051bu, 0x3fc90fdbu},
           {0x4c700514u, 0x3fc90fdau}, {0x46a8d965u, 0x3fc90e56u}, {0x3dbb6ac7u, 0x3dbae583u},
           {0x4c70051cu, 0x3fc90fdbu}, {0x4c700513u, 0x3fc90fdau}, {0x46c99109u, 0x3fc90e96u},
           {0x4252099du, 0x3fc69fe4u}, {0x4630da7du, 0x3fc90cf6u}, {0x43d8ed1au, 0x3fc8c453u},
           {0x3e136af2u, 0x3e12696du}, {0x497bcdbau, 0x3fc90fd2u}, {0x40af6e71u, 0x3fb1f7bau},
           {0x4c70051du, 0x3fc90fdbu},
       }},
      {kFunctions[1],  // sin
       {
           {0x73243f06u, 0x3e943a84u}, {0x46199998u, 0xbeb1fa5du}, {0x55cafb2au, 0xbf7e7a17u},
           {0x67a9242bu, 0xbf7fab81u}, {0x4371ade3u, 0x3e62da56u}, {0x5f208d82u, 0x3f2c7688u},
           {0x7a5aacdbu, 0x3eda83bbu}, {0x6446cec0u, 0xbf6995bdu}, {0x79d1f6d3u, 0xbf7a88eeu},
           {0x61dfc847u, 0xbf0094dfu}, {0x5dadd689u, 0xbf74fc9eu}, {0x4fb56937u, 0xbf7ffcb7u},
           {0x653cee8fu, 0x3f30df39u}, {0x7a817b08u, 0x3e1b493eu}, {0x6d734599u, 0xbf5b5135u},
           {0x3ef3830fu, 0x3eea6f45u}, {0x45a8abb3u, 0x3e51ade2u}, {0x6a3f60ffu, 0xbf79ee5fu},
           {0x3dcf5597u, 0x3dcefaf9u}, {0x4967cb9bu, 0x3ec9df85u}, {0x5a935f4cu, 0x3f5f0fa8u},
           {0x58dfb085u, 0xbf5585aeu}, {0x4aa5a796u, 0x3f7ff108u}, {0x42d44528u, 0xbf20c9a7u},
           {0x4ecd11c7u, 0x3f37516cu}, {0x616d8730u, 0x3f67ef01u}, {0x7f2a2ca7u, 0x3efdc03du},
           {0x521945edu, 0xbd933a00u}, {0x7c2e964au, 0xbef4a5ecu}, {0x4a987933u, 0xbf70f319u},
           {0x6dcea82eu, 0x3f40f5e1u}, {0x4df947f3u, 0xbf1f1f91u}, {0x6504cef1u, 0xbf141a50u},
           {0x5de78921u, 0xbe4a4b3au}, {0x64e5a461u, 0xbe9d4f71u}, {0x7c5d6b82u, 0x3ea0ddcfu},
           {0x67051b8du, 0xbe7ccf49u}, {0x55da572eu, 0x3d9ed773u}, {0x6e649053u, 0xbedf21a7u},
           {0x4f45dcabu, 0x3f3539ddu},
       }},
      {kFunctions[2],  // cos
       {
           {0x6115cb11u, 0x3f78142fu}, {0x59443c0au, 0x3f425f62u}, {0x5f18b878u, 0x3f7f14bbu},
           {0x7a4b1a27u, 0x3f7c54dau}, {0x5922aa80u, 0x3f08aebfu}, {0x7908cd73u, 0x3f798bb5u},
           {0x61703976u, 0x3edacc56u}, {0x3c107fe6u, 0x3f7ffd74u}, {0x55e5235du, 0xbe83c11au},
           {0x39800000u, 0x3f800000u}, {0x424790ceu, 0x3f6e4c01u}, {0x3a544395u, 0x3f7ffffbu},
           {0x4a01dca4u, 0x3f30b318u}, {0x7a38ab34u, 0x3f7b3195u}, {0x52d9d3feu, 0xbf5e187bu},
           {0x42378db8u, 0xbea87a07u}, {0x7c69ae1eu, 0xbf7ff9feu}, {0x4986afeeu, 0x3f090d16u},
           {0x47a0e238u, 0x3f7e19ddu}, {0x76d7173fu, 0x3f266b3eu}, {0x7c64841eu, 0xbf7fc6f8u},
           {0x744fd5d8u, 0x3f6cb54au}, {0x52f88494u, 0x3f5c5971u}, {0x543f6e04u, 0x3f0f0187u},
           {0x5a8c921bu, 0x3f5ea913u}, {0x6978e912u, 0xbd769ca5u}, {0x64933b14u, 0x3d4bf754u},
           {0x46f85a22u, 0xbf4232b9u}, {0x51abf5aau, 0xbcc6b7a4u}, {0x77f7b624u, 0x3f67741eu},
           {0x3a0f1bbdu, 0x3f7ffffdu}, {0x4e5b65ffu, 0xbf62075du}, {0x797cef4fu, 0x3f7de018u},
           {0x650247d7u, 0x3f25bdc8u}, {0x504be581u, 0x3df8dc9cu}, {0x75da4c95u, 0x3f7aeabbu},
           {0x7db91687u, 0x3edfe26du}, {0x5a1a3626u, 0xbf5fdc79u}, {0x7e82fea4u, 0xbe0d7da7u},
           {0x3e5fa70eu, 0x3f79eb10u},
       }},
      {kFunctions[3],  // exp
       {
           {0xc16912cdu, 0x34fd331bu}, {0xbbf0edf1u, 0x3f7e1fe9u}, {0xc2b2e798u, 0x000f6dceu},
           {0x377eff81u, 0x3f800080u}, {0xbae0e25cu, 0x3f7f8fa7u}, {0xb3000000u, 0x3f800000u},
           {0x39c6be5bu, 0x3f800c6du}, {0x38e69cc1u, 0x3f80039au}, {0x383a3ef1u, 0x3f800175u},
           {0x3d1a274eu, 0x3f84e8bau}, {0x40315b33u, 0x417fa47du}, {0x4001b249u, 0x40f2cd14u},
           {0x39e5bb1du, 0x3f800e5du}, {0x36fdffc1u, 0x3f800040u}, {0x4288942bu, 0x70b7a4c5u},
           {0x367bffe1u, 0x3f800020u}, {0x35f7fff1u, 0x3f800010u}, {0x356ffff9u, 0x3f800008u},
           {0x343fffffu, 0x3f800002u}, {0x33800000u, 0x3f800001u}, {0x337fffffu, 0x3f800000u},
           {0x34dffffdu, 0x3f800004u}, {0xbc2a461au, 0x3f7d5a6eu}, {0x3fe67199u, 0x40c1a7a6u},
           {0xc0781533u, 0x3ca9ccb8u}, {0x38ad9e29u, 0x3f8002b6u}, {0xbbb70ee8u, 0x3f7e92e8u},
           {0x41cbf87bu, 0x51dc50beu}, {0xc13d6631u, 0x36f28e33u}, {0x4034d02bu, 0x4186ea51u},
           {0x3c971aaau, 0x3f826206u}, {0x3a7bcd08u, 0x3f801f7eu}, {0x3caffe2eu, 0x3f82c797u},
           {0xbcb8f40fu, 0x3f7a48f4u}, {0x3c608a0eu, 0x3f81c42bu}, {0xbfbfa14bu, 0x3e652588u},
           {0x40dd70cbu, 0x447d15b0u}, {0x3b18f346u, 0x3f804c90u}, {0xb7f4c0eau, 0x3f7ffe16u},
           {0xb7c9c09fu, 0x3f7ffe6cu},
       }},
      {kFunctions[4],  // log
       {
           {0x65d890d3u, 0x4254d1f9u}, {0x4c5d65a5u, 0x418f034bu}, {0x4d604ebeu, 0x419a352cu},
           {0x41178febu, 0x400fe5e7u}, {0x1f116ab8u, 0xc233b53eu}, {0x66a8c860u, 0x42595e46u},
           {0x3c413d3au, 0xc08e158fu}, {0x6f31a8ecu, 0x42845a89u}, {0x38dcbe38u, 0xc1128ba4u},
           {0x4665a9a6u, 0x41198725u}, {0x5ee8984eu, 0x422e4a21u}, {0x3bf86ef0u, 0xc09c399eu},
           {0x79e7ec37u, 0x42a1ffb7u}, {0x0dc8bba4u, 0xc289bac4u}, {0x2c4c24b7u, 0xc1d48710u},
           {0x111c87f8u, 0xc28085dfu}, {0x1a8446cbu, 0xc24d0a45u}, {0x464d5b2bu, 0x4117bcf1u},
           {0x66abbd63u, 0x4259700eu}, {0x2e492984u, 0xc1be76eeu}, {0x4e85f412u, 0x41a6b811u},
           {0x29fd22f8u, 0xc1ee8859u}, {0x28e3fa26u, 0xc1fa75e0u}, {0x29e6126bu, 0xc1ef4c02u},
           {0x064cb44bu, 0xc29e7c1au}, {0x5d800341u, 0x42265b10u}, {0x62b467bau, 0x42437434u},
           {0x07c060fau, 0xc29a733au}, {0x0f61ff63u, 0xc2855565u}, {0x54af989du, 0x41eb6d3cu},
           {0x5f64c24au, 0x4230fee2u}, {0x2423c085u, 0xc21781d1u}, {0x6d1f23ebu, 0x427d2d35u},
           {0x16c5ee7au, 0xc2619bd4u}, {0x145cb6d4u, 0xc26f092fu}, {0x7d98b8f4u, 0x42ac40f2u},
           {0x39c31348u, 0xc0fcaf65u}, {0x22925ad4u, 0xc220462du}, {0x7405dee8u, 0x4291a68du},
           {0x1b81ab52u, 0xc2479316u},
       }},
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
      {"exp", Exp, 0x1.62e43p+6f, kInf},               // just above ln(max float)
      {"exp", Exp, 0x1.62e42ep+6f, 0x1.ffff08p+127f},  // just below
      {"exp", Exp, -0x1.9fe368p+6f, kMin},             // nearest to 2^-149
      {"exp", Exp, -0x1.9fe36ap+6f, 0.0f},             // below 2^-150: 0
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
