#pragma once
// Single-precision atan, sin, cos, exp and log of our own, so that a
// history follows from IEEE arithmetic alone and not from the C library
// of the machine. Each gives the float nearest to the exact value (ties to
// even) for every float: the value is taken in double with a relative
// error of a few units of 2^-53, then rounded once to float. Where that
// error could still round to the wrong side (a value within a few units
// of a double of the midpoint between two floats) a short list of the
// inputs found wrong by tools/float_math_check.cpp holds the right result.
//
// Only plain double arithmetic: no fused multiply-add, so the same bits on
// every machine.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "float_math_tables.h"

namespace photrak {
namespace float_math {

inline constexpr double kRoundMagic = 0x1.8p52;  // x + it - it: x to the nearest integer

// x rounded to the nearest integer (ties to even), with that integer, for
// |x| < 2^51.
inline double RoundToInteger(double x, std::int64_t& n) {
  const double shifted = x + kRoundMagic;
  n = std::bit_cast<std::int64_t>(shifted) - std::bit_cast<std::int64_t>(kRoundMagic);
  return shifted - kRoundMagic;
}

// Whether y lies within 8 units of its last place of the midpoint between
// two floats, where its own error might decide the rounding.
inline bool NearFloatMidpoint(double y) {
  const std::uint64_t b = std::bit_cast<std::uint64_t>(y);
  return ((b + 0x10000008u) & 0x1fffffffu) <= 16u;
}

struct HardCase {
  std::uint32_t x;       // the input's bits
  std::uint32_t result;  // the bits of the correctly rounded result
};

// The result of x from the list, else f. Inline: a few comparisons in a
// branch almost never taken, and no call that would clobber registers.
template <std::size_t N>
[[gnu::always_inline]] inline float FromHardCases(const std::array<HardCase, N>& list, float x,
                                                  float f) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  for (const HardCase& c : list)
    if (c.x == bits) return std::bit_cast<float>(c.result);
  return f;
}

// The same for an odd function whose list holds positive inputs.
template <std::size_t N>
[[gnu::always_inline]] inline float FromOddHardCases(const std::array<HardCase, N>& list, float x,
                                                     float f) {
  if (!std::signbit(x)) return FromHardCases(list, x, f);
  return -FromHardCases(list, -x, -f);
}

// Inputs whose double value lies on the wrong side of a float midpoint
// (the only ones among all floats; positive inputs of odd functions).
inline constexpr std::array<HardCase, 1> kAtanHardCases{{
    {0x3d8d6b23u, 0x3d8d31c3u},  // atan(0x1.1ad646p-4) = 0x1.1a6386p-4
}};
inline constexpr std::array<HardCase, 1> kSinHardCases{{
    {0x46199998u, 0xbeb1fa5du},  // sin(0x1.33333p+13) = -0x1.63f4bap-2
}};
inline constexpr std::array<HardCase, 2> kCosHardCases{{
    {0x5f18b878u, 0x3f7f14bbu},  // cos(0x1.3170fp+63) = 0x1.fe2976p-1
    {0x6115cb11u, 0x3f78142fu},  // cos(0x1.2b9622p+67) = 0x1.f0285ep-1
}};
inline constexpr std::array<HardCase, 0> kExpHardCases{};
inline constexpr std::array<HardCase, 5> kLogHardCases{{
    {0x3c413d3au, 0xc08e158fu},  // log(0x1.827a74p-7) = -0x1.1c2b1ep+2
    {0x41178febu, 0x400fe5e7u},  // log(0x1.2f1fd6p+3) = 0x1.1fcbcep+1
    {0x4c5d65a5u, 0x418f034bu},  // log(0x1.bacb4ap+25) = 0x1.1e0696p+4
    {0x65d890d3u, 0x4254d1f9u},  // log(0x1.b121a6p+76) = 0x1.a9a3f2p+5
    {0x6f31a8ecu, 0x42845a89u},  // log(0x1.6351d8p+95) = 0x1.08b512p+6
}};

// x = k pi/32 + r, |r| <= pi/64 (a little more), and the Taylor series
// of sin r = r + r z ps and cos r = 1 + z pc (z = r^2) to r^9 and r^8: the
// first terms left out are below 2^-64 of the result. The series take the
// head of r; its tail, below 2^-52, only adds to sin r.
struct Reduced {
  std::int64_t k;  // modulo 64 is enough
  double r;        // head + tail
  double rz;       // head^3
  double z;        // head^2
  double ps;
  double pc;
};

// The polynomials in pairs (Estrin), for a shorter chain of dependent
// operations.
inline void SinCosSeries(double head, Reduced& out) {
  const double z = head * head;
  const double z2 = z * z;
  out.z = z;
  out.rz = head * z;
  out.ps = (-1.0 / 6 + z * (1.0 / 120)) + z2 * (-1.0 / 5040 + z * (1.0 / 362880));
  out.pc = (-0.5 + z * (1.0 / 24)) + z2 * (-1.0 / 720 + z * (1.0 / 40320));
}

// |x| = k pi/32 + r for |x| >= 2^16 (finite), with k mod 64: the bits of
// 2/pi that matter for m 2^e times 32/pi modulo 64 (Payne and Hanek), in
// 128-bit fixed point.
[[gnu::noinline]] inline double ReduceLarge(std::uint32_t abs_bits, std::int64_t& k) {
  const int e = static_cast<int>(abs_bits >> 23) - 150;  // |x| = m 2^e, e in [-7, 104]
  const std::uint64_t m = (abs_bits & 0x7fffffu) | 0x800000u;
  // The window of 128 bits of 2/pi starts at the weight 2^-(e - 1); the
  // bits before it add multiples of 64 to |x| 32/pi.
  const int g = e - 1 + 63;
  const int w = g >> 6;
  const int sh = g & 63;
  const auto& t = kTwoOverPiBits;
  const std::uint64_t hi = (t[w] << sh) | ((t[w + 1] >> 1) >> (63 - sh));
  const std::uint64_t lo = (t[w + 1] << sh) | ((t[w + 2] >> 1) >> (63 - sh));
  using U128 = unsigned __int128;
  // |x| 32/pi modulo 64 in units of 2^-122.
  const U128 y = static_cast<U128>(m) * ((static_cast<U128>(hi) << 64) | lo);
  const U128 rounded = y + (static_cast<U128>(1) << 121);
  k = static_cast<std::int64_t>(rounded >> 122);
  const auto f = static_cast<__int128>(y - ((rounded >> 122) << 122));  // |f| <= 2^121
  const double fd = static_cast<double>(f);
  const double fd_rest = static_cast<double>(f - static_cast<__int128>(fd));
  return fd * (kPiOver32 * 0x1p-122) +
         (fd * (kPiOver32Tail * 0x1p-122) + fd_rest * (kPiOver32 * 0x1p-122));
}

// x = k pi/32 + r (Cody and Waite below 2^16: |k| < 2^20, so k times the
// first two parts of pi/32 is exact, and so is x minus the first). On x
// with its sign: the table holds sin(-a) = -sin(a) and cos(-a) = cos(a)
// exactly, so the results are exactly odd and even.
inline Reduced Reduce(float x) {
  Reduced out;
  const std::uint32_t abs_bits = std::bit_cast<std::uint32_t>(x) & 0x7fffffffu;
  if (abs_bits >= 0x47800000u) [[unlikely]] {  // 2^16
    out.r = ReduceLarge(abs_bits, out.k);
    if (x < 0.0f) {
      out.r = -out.r;
      out.k = -out.k;
    }
    SinCosSeries(out.r, out);
    return out;
  }
  const double xd = x;
  const double kd = RoundToInteger(xd * kThirtyTwoOverPi, out.k);
  const double head = (xd - kd * kPiOver32Hi) - kd * kPiOver32Mid;
  out.r = head - kd * kPiOver32Lo;
  SinCosSeries(head, out);
  return out;
}

// sin(k pi/32) (1 + z pc) + cos(k pi/32) (r + r z ps), the small parts first.
inline double SinOfReduced(const Reduced& d) {
  const double* t = kSinCosTable[d.k & 63];
  return t[0] + (((t[1] + t[2] * d.r) + (t[0] * d.z) * d.pc) + (t[2] * d.rz) * d.ps);
}

// cos(k pi/32) (1 + z pc) - sin(k pi/32) (r + r z ps), the small parts first.
inline double CosOfReduced(const Reduced& d) {
  const double* t = kSinCosTable[d.k & 63];
  return t[2] + (((t[3] - t[0] * d.r) + (t[2] * d.z) * d.pc) - (t[0] * d.rz) * d.ps);
}

// Inputs sin takes by itself: below 2^-12, infinity and NaN.
inline bool SinTakesItself(std::uint32_t abs_bits) {
  return abs_bits - 0x39800000u >= 0x7f800000u - 0x39800000u;
}

// The float of sin x and of cos x from their double values.
inline float SinResult(double y, float x) {
  float f = static_cast<float>(y);
  if (NearFloatMidpoint(y)) [[unlikely]]
    f = FromOddHardCases(kSinHardCases, x, f);
  return f;
}
inline float CosResult(double y, float x) {
  float f = static_cast<float>(y);
  if (NearFloatMidpoint(y)) [[unlikely]]
    f = FromHardCases(kCosHardCases, std::fabs(x), f);
  return f;
}

}  // namespace float_math

// atan x: atan x = theta + atan u with u = (x - c) / (1 + x c), c = tan theta
// the centre of one of 16 pieces of each octave from 2^-6 to 2^6; below
// 2^-6 theta = 0, from 2^6 on theta = pi/2 and u = -1/x. |u| <= 2^-6, and
// atan u by its Taylor series to u^9.
inline float Atan(float x) {
  using namespace float_math;
  const float ax = std::fabs(x);
  // The piece from the bits of |x| clamped to [2^-6 - ulp, 2^6] (NaN to 2^6).
  float clamped = ax < 0x1.fffffep-7f ? 0x1.fffffep-7f : ax;
  clamped = clamped < 0x1p6f ? clamped : 0x1p6f;
  const int piece = static_cast<int>(std::bit_cast<std::uint32_t>(clamped) >> 19) - (121 << 4) + 1;
  const AtanPiece& t = kAtanTable[piece];
  // Infinity as 2^64 (the same float result, and 0 times it is 0); NaN passes.
  const double a = ax > 0x1p64f ? 0x1p64f : ax;
  const double u = (a * t.a - t.b) / (t.a + a * t.b);
  const double z = u * u;
  const double p = (u * z) * ((-1.0 / 3 + z * (1.0 / 5)) + (z * z) * (-1.0 / 7 + z * (1.0 / 9)));
  const double y = t.theta_hi + ((t.theta_lo + u) + p);
  float f = static_cast<float>(y);
  if (NearFloatMidpoint(y)) [[unlikely]]
    f = FromHardCases(kAtanHardCases, ax, f);
  return std::copysign(f, x);  // f >= 0
}

// sin x = sin(k pi/32) cos r + cos(k pi/32) sin r.
inline float Sin(float x) {
  using namespace float_math;
  const std::uint32_t abs_bits = std::bit_cast<std::uint32_t>(x) & 0x7fffffffu;
  if (SinTakesItself(abs_bits)) [[unlikely]] {
    // Below 2^-12, x itself (x^3/6 is below a quarter of its last place;
    // this keeps the sign of 0); infinity and NaN give NaN.
    return abs_bits < 0x39800000u ? x : x - x;
  }
  return SinResult(SinOfReduced(Reduce(x)), x);
}

// cos x = cos(k pi/32) cos r - sin(k pi/32) sin r.
inline float Cos(float x) {
  using namespace float_math;
  const std::uint32_t abs_bits = std::bit_cast<std::uint32_t>(x) & 0x7fffffffu;
  if (abs_bits >= 0x7f800000u) [[unlikely]]
    return x - x;
  return CosResult(CosOfReduced(Reduce(x)), x);
}

// Sin(x) and Cos(x) with one reduction: the same bits as the two calls.
inline void SinCos(float x, float& sin_x, float& cos_x) {
  using namespace float_math;
  const std::uint32_t abs_bits = std::bit_cast<std::uint32_t>(x) & 0x7fffffffu;
  if (SinTakesItself(abs_bits)) [[unlikely]] {
    sin_x = Sin(x);
    cos_x = Cos(x);
    return;
  }
  const Reduced d = Reduce(x);
  sin_x = SinResult(SinOfReduced(d), x);
  cos_x = CosResult(CosOfReduced(d), x);
}

// exp x = 2^(k/64) e^r, |r| <= ln2/128, with 2^(j/64) from a table and e^r
// by its Taylor series to r^5.
inline float Exp(float x) {
  using namespace float_math;
  const std::uint32_t abs_bits = std::bit_cast<std::uint32_t>(x) & 0x7fffffffu;
  if (abs_bits >= 0x43000000u) [[unlikely]] {  // |x| >= 128, infinity, NaN
    if (abs_bits > 0x7f800000u) return x + x;
    return x > 0.0f ? std::numeric_limits<float>::infinity() : 0.0f;
  }
  // Below 128 the scale 2^(k/64) stays a normal double; the float result
  // overflows or underflows in the last rounding only.
  const double xd = x;
  std::int64_t k;
  const double kd = RoundToInteger(xd * kExpInvStep, k);
  const double r = (xd - kd * kExpStep1) - kd * kExpStep2;  // k * step1 exact, the difference too
  const double r2 = r * r;
  const double q =
      (0.5 + r * (1.0 / 6)) + r2 * (1.0 / 24 + r * (1.0 / 120));  // e^r = 1 + r + r^2 q
  // 2^(k/64) = scale (hi + lo), the scale a power of 2 taken in exactly.
  const double scale = std::bit_cast<double>(static_cast<std::uint64_t>((k >> 6) + 1023) << 52);
  const double hi = kExp2Table[k & 63][0] * scale;
  const double lo = kExp2Table[k & 63][1] * scale;
  const double y = hi + ((lo + hi * r) + (hi * r2) * q);
  float f = static_cast<float>(y);
  if (NearFloatMidpoint(y)) [[unlikely]]
    f = FromHardCases(kExpHardCases, x, f);
  return f;
}

// ln x = e ln2 - ln c + ln(1 + r), x = 2^e m, r = m c - 1 with c near 1/m
// from a table of 129 (|r| <= 2^-8), ln(1 + r) by its Taylor series to r^7.
// e ln2_hi - ln c_hi (multiples of 2^-43), m c and their sum with r are
// exact, so the sum is rounded once.
inline float Log(float x) {
  using namespace float_math;
  std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  int e = -127;
  if (bits - 0x00800000u >= 0x7f000000u) [[unlikely]] {  // not a positive normal number
    if ((bits & 0x7fffffffu) == 0) return -std::numeric_limits<float>::infinity();
    if (bits >> 31) return std::numeric_limits<float>::quiet_NaN();
    if (bits >= 0x7f800000u) return x + x;             // infinity, NaN
    bits = std::bit_cast<std::uint32_t>(x * 0x1p23f);  // subnormal: scaled up exactly
    e -= 23;
  }
  e += static_cast<int>(bits >> 23);
  const std::uint32_t mantissa = bits & 0x7fffffu;
  const double* t = kLogTable[(mantissa + 0x8000u) >> 16];
  const double m = std::bit_cast<float>(mantissa | 0x3f800000u);  // in [1, 2)
  const double r = m * t[0] - 1.0;
  const double ed = e;
  const double hi = ed * kLn2Hi + t[1];
  const double lo = ed * kLn2Lo + t[2];
  const double r2 = r * r;
  const double r4 = r2 * r2;
  const double p =
      r2 * (((-0.5 + r * (1.0 / 3)) + r2 * (-0.25 + r * 0.2)) + r4 * (-1.0 / 6 + r * (1.0 / 7)));
  const double y = (hi + r) + (p + lo);
  float f = static_cast<float>(y);
  if (NearFloatMidpoint(y)) [[unlikely]]
    f = FromHardCases(kLogHardCases, x, f);
  return f;
}

}  // namespace photrak
