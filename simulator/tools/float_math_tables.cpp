// Prints float_math_tables.h: the constants of the float functions of
// float_math.h, each rounded once from a 256-bit value.
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

namespace {

constexpr mpfr_prec_t kPrec = 256;

struct Big {
  mpfr_t v;
  Big() { mpfr_init2(v, kPrec); }
  ~Big() { mpfr_clear(v); }
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
};

double Nearest(const mpfr_t v) { return mpfr_get_d(v, MPFR_RNDN); }

// hi: v rounded to a multiple of 2^-bits; lo: the rest, rounded to double.
void SplitAt(const mpfr_t v, int bits, double& hi, double& lo) {
  Big t;
  mpfr_mul_2si(t.v, v, bits, MPFR_RNDN);
  mpfr_rint(t.v, t.v, MPFR_RNDN);
  mpfr_div_2si(t.v, t.v, bits, MPFR_RNDN);
  hi = Nearest(t.v);
  mpfr_sub(t.v, v, t.v, MPFR_RNDN);
  lo = Nearest(t.v);
}

// hi: v rounded to double; lo: the rest.
void Split(const mpfr_t v, double& hi, double& lo) {
  Big t;
  hi = Nearest(v);
  mpfr_sub_d(t.v, v, hi, MPFR_RNDN);
  lo = Nearest(t.v);
}

// hi with `bits` significant bits, mid the next `bits`, lo the rest.
void Split3(const mpfr_t v, int bits, double& hi, double& mid, double& lo) {
  Big t, r;
  mpfr_set_prec(t.v, bits);
  mpfr_set(t.v, v, MPFR_RNDN);
  hi = Nearest(t.v);
  mpfr_sub_d(r.v, v, hi, MPFR_RNDN);
  mpfr_set(t.v, r.v, MPFR_RNDN);
  mid = Nearest(t.v);
  mpfr_sub_d(r.v, r.v, mid, MPFR_RNDN);
  lo = Nearest(r.v);
}

}  // namespace

int main() {
  std::printf(
      "#pragma once\n"
      "// Constants of float_math.h, printed by simulator/tools/float_math_tables.cpp\n"
      "// (each rounded once from a 256-bit value). Do not edit by hand.\n"
      "// clang-format off\n"
      "#include <cstdint>\n\n"
      "namespace photrak::float_math {\n\n");

  Big pi, ln2, t, u;
  mpfr_const_pi(pi.v, MPFR_RNDN);
  mpfr_const_log2(ln2.v, MPFR_RNDN);

  // exp: 2^(j/64) as hi + lo; ln 2 / 64 in three parts, the first two with
  // 38 bits so that k times them is exact for |k| < 2^15.
  std::printf("// 2^(j/64), j = 0..63: hi, lo.\ninline constexpr double kExp2Table[64][2] = {\n");
  for (int j = 0; j < 64; ++j) {
    mpfr_set_si(t.v, j, MPFR_RNDN);
    mpfr_div_si(t.v, t.v, 64, MPFR_RNDN);
    mpfr_exp2(t.v, t.v, MPFR_RNDN);
    double hi, lo;
    Split(t.v, hi, lo);
    std::printf("    {%a, %a},\n", hi, lo);
  }
  std::printf("};\n");
  {
    mpfr_div_si(t.v, ln2.v, 64, MPFR_RNDN);
    double hi, mid, lo;
    Split3(t.v, 38, hi, mid, lo);
    mpfr_si_div(u.v, 64, ln2.v, MPFR_RNDN);
    std::printf("inline constexpr double kExpInvStep = %a;  // 64 / ln 2\n", Nearest(u.v));
    std::printf("inline constexpr double kExpStep1 = %a;  // ln 2 / 64, 38 bits\n", hi);
    std::printf("inline constexpr double kExpStep2 = %a;\n\n", mid + lo);
  }

  // log: for the 129 centres 1 + i/128 of the mantissa, c_i near their
  // inverse with 20 bits (so that m c_i is exact) and -ln c_i split at
  // 2^-43, as ln 2 is, so that e ln2_hi - ln c_hi is exact.
  std::printf(
      "// i = 0..128: c_i near 1 / (1 + i/128), -ln c_i hi (a multiple of 2^-43), lo.\n"
      "inline constexpr double kLogTable[129][3] = {\n");
  for (int i = 0; i <= 128; ++i) {
    Big c;
    mpfr_set_prec(c.v, 20);
    mpfr_set_si(t.v, 128, MPFR_RNDN);
    mpfr_div_si(t.v, t.v, 128 + i, MPFR_RNDN);
    mpfr_set(c.v, t.v, MPFR_RNDN);
    mpfr_set(t.v, c.v, MPFR_RNDN);
    mpfr_log(t.v, t.v, MPFR_RNDN);
    mpfr_neg(t.v, t.v, MPFR_RNDN);
    double hi, lo;
    SplitAt(t.v, 43, hi, lo);
    std::printf("    {%a, %a, %a},\n", mpfr_get_d(c.v, MPFR_RNDN), hi + 0.0, lo + 0.0);
  }
  std::printf("};\n");
  {
    double hi, lo;
    SplitAt(ln2.v, 43, hi, lo);
    std::printf("inline constexpr double kLn2Hi = %a;  // a multiple of 2^-43\n", hi);
    std::printf("inline constexpr double kLn2Lo = %a;\n\n", lo);
  }

  // atan: 194 pieces of [0, inf]. Piece 0: |x| < 2^-6 (atan x direct);
  // 1..192: 16 per octave from 2^-6 to 2^6, centre c; 193: |x| >= 2^6
  // (pi/2 - atan 1/x). u = (x a - b) / (a + x b), and atan x = theta + atan u.
  std::printf(
      "struct AtanPiece {\n"
      "  double a;         // 1, 0 for the last piece\n"
      "  double b;         // c, 0 below the first octave, 1 for the last piece\n"
      "  double theta_hi;  // atan c\n"
      "  double theta_lo;\n"
      "};\n\n"
      "// Pieces 0..193 of [0, inf].\ninline constexpr AtanPiece kAtanTable[194] = {\n");
  std::printf("    {%a, %a, %a, %a},\n", 1.0, 0.0, 0.0, 0.0);
  for (int e = -6; e < 6; ++e) {
    for (int j = 0; j < 16; ++j) {
      const double c = std::ldexp(1.0 + (2 * j + 1) / 32.0, e);
      mpfr_set_d(t.v, c, MPFR_RNDN);
      mpfr_atan(t.v, t.v, MPFR_RNDN);
      double hi, lo;
      Split(t.v, hi, lo);
      std::printf("    {%a, %a, %a, %a},\n", 1.0, c, hi, lo);
    }
  }
  {
    mpfr_div_si(t.v, pi.v, 2, MPFR_RNDN);
    double hi, lo;
    Split(t.v, hi, lo);
    std::printf("    {%a, %a, %a, %a},\n};\n\n", 0.0, 1.0, hi, lo);
  }

  // sin and cos: sin and cos of k pi/32, k = 0..63, as hi + lo; pi/32 in
  // three parts, the first two of 33 bits (k times them exact for k < 2^20).
  std::printf(
      "// k = 0..63: sin(k pi/32) hi, lo, cos(k pi/32) hi, lo.\n"
      "inline constexpr double kSinCosTable[64][4] = {\n");
  for (int k = 0; k < 64; ++k) {
    mpfr_mul_si(t.v, pi.v, k, MPFR_RNDN);
    mpfr_div_si(t.v, t.v, 32, MPFR_RNDN);
    Big s, c;
    mpfr_sin_cos(s.v, c.v, t.v, MPFR_RNDN);
    double sh, sl, ch, cl;
    Split(s.v, sh, sl);
    Split(c.v, ch, cl);
    // The zeros and ones at multiples of pi/2, exactly (not the 2^-256
    // left by the rounded pi).
    for (double* v : {&sh, &sl, &ch, &cl})
      if (std::fabs(*v) < 0x1p-200) *v = 0.0;
    std::printf("    {%a, %a, %a, %a},\n", sh, sl, ch, cl);
  }
  std::printf("};\n");
  {
    mpfr_div_si(t.v, pi.v, 32, MPFR_RNDN);
    double hi, mid, lo;
    Split3(t.v, 33, hi, mid, lo);
    std::printf("inline constexpr double kPiOver32Hi = %a;  // 33 bits\n", hi);
    std::printf("inline constexpr double kPiOver32Mid = %a;  // 33 bits\n", mid);
    std::printf("inline constexpr double kPiOver32Lo = %a;\n", lo);
    double h2, l2;
    Split(t.v, h2, l2);
    std::printf("inline constexpr double kPiOver32 = %a;\n", h2);
    std::printf("inline constexpr double kPiOver32Tail = %a;\n", l2);
    mpfr_si_div(u.v, 32, pi.v, MPFR_RNDN);
    std::printf("inline constexpr double kThirtyTwoOverPi = %a;\n", Nearest(u.v));
  }
  // 2/pi in 64-bit words, from the top: word 0 stands for the weights
  // 2^63 .. 2^0 (all 0), word w > 0 for 2^(63 - 64w) .. 2^(-64w).
  {
    Big f;
    mpfr_set_prec(f.v, 512);
    mpfr_const_pi(f.v, MPFR_RNDN);
    mpfr_si_div(f.v, 2, f.v, MPFR_RNDN);
    std::printf("inline constexpr std::uint64_t kTwoOverPiBits[6] = {\n    0x0000000000000000u,\n");
    for (int w = 1; w <= 5; ++w) {
      mpfr_mul_2si(f.v, f.v, 64, MPFR_RNDN);
      Big ip;
      mpfr_set_prec(ip.v, 512);
      mpfr_trunc(ip.v, f.v);
      mpfr_sub(f.v, f.v, ip.v, MPFR_RNDN);
      std::uint64_t word = 0;
      for (int b = 0; b < 64; b += 16) {
        // 16 bits at a time, from the top: uj fits in an unsigned long.
        Big part;
        mpfr_set_prec(part.v, 512);
        mpfr_div_2si(part.v, ip.v, 48 - b, MPFR_RNDN);
        mpfr_trunc(part.v, part.v);
        const unsigned long top = mpfr_get_ui(part.v, MPFR_RNDN) & 0xffffu;
        word |= static_cast<std::uint64_t>(top) << (48 - b);
      }
      std::printf("    0x%016llxu,\n", static_cast<unsigned long long>(word));
    }
    std::printf("};\n");
  }
  std::printf("\n}  // namespace photrak::float_math\n");
  return 0;
}
