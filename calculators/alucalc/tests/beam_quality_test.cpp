// ComputeBeamQuality against closed forms and an independent
// double-precision evaluation of the same definitions.
#include "beam_quality.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "formats/edit_format.h"

#include "fixture_tables.h"

namespace {

using formats::BinArrayF;
using formats::kBins;

constexpr double kLn2 = 0.693147;

using calculators_test::air_table;
using calculators_test::aluminum_table;
using calculators_test::bin_energy;

BinArrayF one_bin(int i0) {
  BinArrayF sp{};
  sp[i0] = 1.0f;
  return sp;
}

// A tube-like spectrum from bin `first` to bin `last`, peaking at 1.
BinArrayF broad_spectrum(int first, int last) {
  BinArrayF sp{};
  for (int i = first; i <= last; ++i) {
    const double x = static_cast<double>(i - first + 1) / (last - first + 2);
    sp[i] = static_cast<float>(4.0 * x * (1.0 - x));
  }
  return sp;
}

double fluence_of_one_bin(const BinArrayF& mu_en, int i0) {
  return 3876.0 * 86.9 * 0.01 / (mu_en[i0] * i0 * 8.01e-10);
}

// The definitions in double precision on a curve long enough for any
// spectrum used here.
struct Reference {
  double first_hvl = 0, second_hvl = 0, e1 = 0, e2 = 0, fluence = 0;
};
Reference reference(const BinArrayF& mu_al, const BinArrayF& mu_en, const BinArrayF& sp) {
  int n = 0;
  for (int i = kBins; i >= 1 && n == 0; --i)
    if (sp[i] != 0) n = i + 1;
  std::vector<double> w(n + 1, 0.0);
  double ksum = 0;
  for (int i = 11; i <= n && i <= kBins; ++i) ksum += w[i] = mu_en[i] * sp[i] * i * 0.5;
  std::vector<double> r(2000, 0.0);
  for (std::size_t k = 1; k < r.size(); ++k) {
    double sum = 0;
    for (int i = 11; i <= n && i <= kBins; ++i)
      sum += w[i] / ksum * std::exp(-static_cast<double>(mu_al[i]) * 0.01 * k);
    r[k] = sum * 100;
  }
  auto below = [&](double level) {
    for (std::size_t k = 2; k < r.size(); ++k)
      if (r[k] < level)
        return (k - 1 +
                (std::log(level) - std::log(r[k - 1])) / (std::log(r[k]) - std::log(r[k - 1]))) *
               0.01;
    return 0.0;
  };
  auto energy = [&](double hvl) {
    const double mu = kLn2 / hvl;
    for (int i = 2; i <= kBins; ++i)
      if (mu_al[i] < mu) {
        const double f =
            (std::log(mu_al[i]) - std::log(mu)) / (std::log(mu_al[i]) - std::log(mu_al[i - 1]));
        return std::exp(std::log(bin_energy(i)) -
                        f * (std::log(bin_energy(i)) - std::log(bin_energy(i - 1))));
      }
    return 0.0;
  };
  Reference ref;
  ref.first_hvl = below(50);
  ref.second_hvl = below(25) - ref.first_hvl;
  ref.e1 = energy(ref.first_hvl);
  ref.e2 = energy(ref.second_hvl);
  double f = 0, s = 0;
  for (int i = 2; i <= n && i <= kBins; ++i) {
    f += sp[i];
    s += mu_en[i] * sp[i] * i * 8.01e-10;
  }
  ref.fluence = 3876.0 / (s / 86.9) * f * 0.01;
  return ref;
}

void expect_relative(double actual, double expected, double tolerance) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * tolerance)
      << "actual " << actual << ", expected " << expected;
}

// One-bin spectra: HVL = ln 2 / mu, second HVL the same, both effective
// energies at the bin. Bin 11 falls below 50 % at the first step, so its
// HVL comes from R(1) and R(2); bin 299 ends the spectrum at N = 300 and
// needs more than 3 cm of aluminium for its quarter value.
class OneBinSpectrum : public testing::TestWithParam<int> {};

TEST_P(OneBinSpectrum, MatchesClosedForms) {
  const int i0 = GetParam();
  const BinArrayF mu_al = aluminum_table();
  const BinArrayF mu_en = air_table();
  const auto q = alucalc::ComputeBeamQuality(mu_al, mu_en, one_bin(i0));
  const double hvl = kLn2 / mu_al[i0];
  expect_relative(q.first_hvl, hvl, 2e-5);
  expect_relative(q.second_hvl, hvl, 1e-4);
  expect_relative(q.effective_energy1, bin_energy(i0), 1e-4);
  expect_relative(q.effective_energy2, bin_energy(i0), 1e-4);
  expect_relative(q.fluence_per_exposure, fluence_of_one_bin(mu_en, i0), 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Bins, OneBinSpectrum, testing::Values(11, 12, 60, 150, 200, 299));

TEST(BeamQuality, BroadSpectraAgreeWithDoublePrecision) {
  const BinArrayF mu_al = aluminum_table();
  const BinArrayF mu_en = air_table();
  struct Case {
    int first, last;
  };
  for (const Case c : {Case{20, 160}, Case{11, 120}, Case{30, 299}}) {
    SCOPED_TRACE(testing::Message() << "bins " << c.first << ".." << c.last);
    const BinArrayF sp = broad_spectrum(c.first, c.last);
    const auto q = alucalc::ComputeBeamQuality(mu_al, mu_en, sp);
    const Reference ref = reference(mu_al, mu_en, sp);
    expect_relative(q.first_hvl, ref.first_hvl, 1e-4);
    expect_relative(q.second_hvl, ref.second_hvl, 1e-4);
    expect_relative(q.effective_energy1, ref.e1, 1e-4);
    expect_relative(q.effective_energy2, ref.e2, 1e-4);
    expect_relative(q.fluence_per_exposure, ref.fluence, 1e-5);
    // A hardening beam: the second layer is thicker than the first.
    EXPECT_GT(q.second_hvl, q.first_hvl);
    EXPECT_GT(q.effective_energy2, q.effective_energy1);
  }
}

TEST(BeamQuality, LowBinsChangeOnlyTheFluence) {
  const BinArrayF mu_al = aluminum_table();
  const BinArrayF mu_en = air_table();
  const BinArrayF base = broad_spectrum(11, 160);
  BinArrayF with_low = base;
  for (int i = 2; i <= 10; ++i) with_low[i] = 0.5f;
  BinArrayF with_bin1 = base;
  with_bin1[1] = 1.0f;

  const auto a = alucalc::ComputeBeamQuality(mu_al, mu_en, base);
  const auto b = alucalc::ComputeBeamQuality(mu_al, mu_en, with_low);
  const auto c = alucalc::ComputeBeamQuality(mu_al, mu_en, with_bin1);
  EXPECT_EQ(a.first_hvl, b.first_hvl);
  EXPECT_EQ(a.second_hvl, b.second_hvl);
  EXPECT_EQ(a.effective_energy1, b.effective_energy1);
  EXPECT_EQ(a.effective_energy2, b.effective_energy2);
  EXPECT_NE(a.fluence_per_exposure, b.fluence_per_exposure);
  expect_relative(b.fluence_per_exposure, reference(mu_al, mu_en, with_low).fluence, 1e-5);
  // Bin 1 is never used.
  EXPECT_EQ(a.fluence_per_exposure, c.fluence_per_exposure);
  EXPECT_EQ(a.first_hvl, c.first_hvl);
}

// Inputs outside the limits the computation relies on: no value is read
// past a table, and what cannot be computed is 0.
TEST(BeamQuality, UncomputableValuesAreZero) {
  const BinArrayF mu_en = air_table();
  BinArrayF hard{};
  struct Case {
    const char* name;
    float mu;  // scale of the aluminium coefficients
    BinArrayF sp;
    bool first, second, fluence;  // which values exist
  };
  BinArrayF low_only{};
  for (int i = 2; i <= 10; ++i) low_only[i] = 1.0f;
  const Case cases[] = {
      {"empty spectrum", 0.5f, BinArrayF{}, false, false, false},
      {"nothing above bin 10", 0.5f, low_only, false, false, true},
      // Quarter value at 2.4 cm: inside the nominal 3 cm.
      {"within 3 cm", 0.5f, one_bin(150), true, true, true},
      // Quarter value at 4.0 cm: found on the continued curve.
      {"quarter value beyond 3 cm", 0.3f, one_bin(150), true, true, true},
      // HVL 6.0 cm, quarter value 12 cm: past the 9.99 cm the curve runs.
      {"quarter value beyond 10 cm", 0.1f, one_bin(150), true, false, true},
      {"half value beyond 10 cm", 0.05f, one_bin(150), false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A gentle slope, so that effective energies exist: bin 150 has 1.15 mu.
    for (int i = 1; i <= kBins; ++i) hard[i] = c.mu * (1.0f + (kBins - i) * 0.001f);
    const auto q = alucalc::ComputeBeamQuality(hard, mu_en, c.sp);
    const double hvl = kLn2 / hard[150];
    if (c.first) {
      expect_relative(q.first_hvl, hvl, 1e-4);
      expect_relative(q.effective_energy1, 75.0, 1e-3);
    } else {
      EXPECT_EQ(q.first_hvl, 0.0f);
      EXPECT_EQ(q.effective_energy1, 0.0f);
    }
    if (c.second) {
      expect_relative(q.second_hvl, hvl, 1e-4);
      expect_relative(q.effective_energy2, 75.0, 1e-3);
    } else {
      EXPECT_EQ(q.second_hvl, 0.0f);
      EXPECT_EQ(q.effective_energy2, 0.0f);
    }
    if (c.fluence)
      EXPECT_GT(q.fluence_per_exposure, 0.0f);
    else
      EXPECT_EQ(q.fluence_per_exposure, 0.0f);
    // Whatever exists fits its output field.
    const auto record = alucalc::ToBeamQualityRecord(q);
    EXPECT_LT(record.first_hvl_mm, 99.9995f);
    EXPECT_LT(record.second_hvl_mm, 99.9995f);
  }
}

TEST(BeamQuality, NonZeroBin300StaysInsideTheTables) {
  const BinArrayF mu_al = aluminum_table();
  const BinArrayF mu_en = air_table();
  BinArrayF sp = broad_spectrum(30, 299);
  sp[300] = 0.5f;
  const auto q = alucalc::ComputeBeamQuality(mu_al, mu_en, sp);
  const Reference ref = reference(mu_al, mu_en, sp);
  expect_relative(q.first_hvl, ref.first_hvl, 1e-4);
  expect_relative(q.fluence_per_exposure, ref.fluence, 1e-5);
}

// The record holds only what its fields can show: a fluence too wide for
// "(F15.0)" becomes 0 instead of asterisks that no reader takes.
TEST(BeamQualityRecord, FluenceFitsItsField) {
  struct Case {
    float fluence;
    float written;
  };
  const Case cases[] = {{1.234e9f, 1.234e9f}, {9.9e13f, 9.9e13f}, {1.0e14f, 0.0f}, {3.0e20f, 0.0f}};
  for (const Case& c : cases) {
    alucalc::BeamQualityValues v;
    v.first_hvl = 0.2345f;
    v.fluence_per_exposure = c.fluence;
    const auto record = alucalc::ToBeamQualityRecord(v);
    EXPECT_EQ(record.fluence_per_exposure, c.written) << c.fluence;
    EXPECT_EQ(formats::format_fixed(record.fluence_per_exposure, 15, 0).find('*'),
              std::string::npos);
    EXPECT_FLOAT_EQ(record.first_hvl_mm, 2.345f);
  }
}

TEST(EffectiveEnergy, InterpolatesLogLogAndStopsAtTheTable) {
  const BinArrayF mu_al = aluminum_table();
  struct Case {
    float hvl;
    double expected;
  };
  const double mid = std::exp(0.5 * (std::log(mu_al[99]) + std::log(mu_al[100])));
  const Case cases[] = {
      {static_cast<float>(kLn2 / mu_al[100]), 50.0},
      // Halfway in ln mu between bins 99 and 100 is halfway in ln E.
      {static_cast<float>(kLn2 / mid), std::exp(0.5 * (std::log(49.5) + std::log(50.0)))},
      {static_cast<float>(1.01 * kLn2 / mu_al[300]), 0.0},  // beyond 150 keV
      {0.0f, 0.0},
      {-1.0f, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hvl " << c.hvl);
    if (c.expected == 0.0)
      EXPECT_EQ(alucalc::EffectiveEnergy(mu_al, c.hvl), 0.0f);
    else
      expect_relative(alucalc::EffectiveEnergy(mu_al, c.hvl), c.expected, 1e-5);
  }
}

}  // namespace
