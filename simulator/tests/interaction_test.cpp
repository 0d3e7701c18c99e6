/*
 * Tests the Compton and coherent angle samplers with scripted uniforms that land exactly on
 * acceptance bounds, and tests their long-run means against Klein-Nishina values found by
 * Simpson's rule. ScriptedDraws supplies fixed values and reports whether all of them were used,
 * so each case also pins how many draws a trial takes. The fixture's round form-factor values let
 * the comments trace q, F and S exactly. The later tests check which tables CheckFormFactorTable
 * refuses, and check that the bucketed row searches agree with plain linear scans.
 */
#include "interaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "fixture_tables.h"
#include "lagged_fibonacci_rng.h"
#include "sample_tables.h"
#include "scripted_draws.h"

namespace photrak {
namespace {

using photrak::testing::FixturePhantomTable;
using photrak::testing::ScriptedDraws;

class SamplerTest : public ::testing::Test {
 protected:
  // Each test builds a fresh sampler table from the fixture, in which F(1) = 0.5 and S(q) = min(q,
  // 1).
  FormFactorTable table = MakeFormFactorTable(FixturePhantomTable());
};

TEST_F(SamplerTest, ComptonForwardTrialPassesTheSTestWithEqualDraw) {
  // U1 > P, U2 = 0: eta = 1, no change of direction or energy; q = 0 and
  // S(0) = 0, so only U4 = 0 passes (a U4 equal to S/Smax accepts).
  ScriptedDraws draws{0.9f, 0.0f, 0.5f, 0.0f};
  // Four draws and no more: one trial, accepted without a retry.
  const ComptonScatter c = SampleCompton(table, 100.0f, draws);
  EXPECT_TRUE(draws.all_used());
  EXPECT_EQ(c.cos_theta, 1.0f);
  EXPECT_EQ(c.sin_theta, 0.0f);
  EXPECT_EQ(c.energy, 100.0f);
}

TEST_F(SamplerTest, ComptonRejectedTrialsTakeThreeNewDraws) {
  struct Case {
    const char* what;
    ScriptedDraws draws;
  };
  // Each case is one rejected trial followed by the accepted trial 0.9, 0.0, 0.5, 0.0 of the
  // previous test. A Klein-Nishina rejection ends after U3 and an S rejection after U4, so the
  // retry starts again at U1.
  Case cases[] = {
      // eta = 7.11 / 5.13, Klein-Nishina bound about 0.83.
      {"Klein-Nishina rejection", {0.9f, 0.99f, 0.9f, 0.9f, 0.0f, 0.5f, 0.0f}},
      // U1 <= P, U2 = 0: eta = 1 and the bound 4 (1 - 1) = 0 equals U3.
      {"U3 equal to the bound rejects", {0.1f, 0.0f, 0.0f, 0.9f, 0.0f, 0.5f, 0.0f}},
      // eta = 1 again but q = 0 gives S = 0 below U4 = 0.1.
      {"S(q) rejection", {0.9f, 0.0f, 0.5f, 0.1f, 0.9f, 0.0f, 0.5f, 0.0f}},
  };
  for (auto& c : cases) {
    const ComptonScatter s = SampleCompton(table, 100.0f, c.draws);
    EXPECT_TRUE(c.draws.all_used()) << c.what << ": used " << c.draws.used();
    // The accepted trial has eta = 1, so the energy stays at 100 keV whatever was rejected first.
    EXPECT_EQ(s.energy, 100.0f) << c.what;
  }
}

TEST_F(SamplerTest, ComptonBackScatterAtHighEnergySkipsTheSTest) {
  // 140 keV near 180 degrees: q = sin(theta / 2) 140 / 12.4 > 10, no U4.
  ScriptedDraws draws{0.9f, 0.9999f, 0.5f};
  const ComptonScatter c = SampleCompton(table, 140.0f, draws);
  EXPECT_TRUE(draws.all_used());
  EXPECT_LT(c.cos_theta, -0.99f);
  // A = 511 / 140 is about 3.650. U2 = 0.9999 gives eta = 5.650 / 3.6502, about 1.548, so E' is
  // about 90.4 keV.
  const float a = 511.0f / 140.0f;
  const float eta = (a + 2.0f) / (a + 2.0f * (1.0f - 0.9999f));
  EXPECT_NEAR(c.energy, 140.0f / eta, 1e-3f);
}

TEST_F(SamplerTest, ComptonRightAngleIsHalfOfTheSevenDigitPi) {
  // E = 255.5 keV, A = 2, eta = 1 + U2 = 1.5: cos theta = 1 - 2 * 0.5 = 0
  // exactly; theta becomes 0.5 * 3.141592, whose cosine is not 0.
  ScriptedDraws draws{0.1f, 0.5f, 0.5f};
  const ComptonScatter c = SampleCompton(table, 255.5f, draws);
  EXPECT_TRUE(draws.all_used());
  EXPECT_EQ(c.cos_theta, Cos(0.5f * 3.141592f));
  // Rules out a direct use of the exact cosine 0.
  EXPECT_NE(c.cos_theta, 0.0f);
  EXPECT_EQ(c.sin_theta, Sin(0.5f * 3.141592f));
}

TEST_F(SamplerTest, CoherentSineOfHalfAngleOneIsAcceptedAboveOneRejected) {
  // r = 0.5 is the F of x = 1, so q = 1 and s = q 12.4 / E.
  ScriptedDraws at_one{0.5f, 0.99f};
  // At theta = 180 degrees, 1 + c^2 = 2, which is at least 2 * 0.99, so the first angle passes the
  // Thomson test.
  const ScatterAngle back = SampleCoherent(table, 12.4f, at_one);
  EXPECT_TRUE(at_one.all_used());
  EXPECT_EQ(back.cos_theta, -1.0f);
  EXPECT_EQ(back.sin_theta, 0.0f);

  // Just below 12.4 keV s exceeds 1: a new r (0, so q = 0) is drawn.
  ScriptedDraws above_one{0.5f, 0.0f, 0.99f};
  // Three draws: r = 0.5 is refused for s > 1 without drawing for the Thomson test. Then r = 0
  // gives c = 1, and 0.99 is accepted.
  const ScatterAngle forward = SampleCoherent(table, 12.39f, above_one);
  EXPECT_TRUE(above_one.all_used());
  EXPECT_EQ(forward.cos_theta, 1.0f);
  EXPECT_EQ(forward.sin_theta, 0.0f);
}

TEST_F(SamplerTest, CoherentThomsonBoundAcceptsWhenEqual) {
  // E = 24.8 keV, q = 1: s = 0.5, c = 0.5, 1 + c^2 = 1.25 = 2 * 0.625.
  ScriptedDraws equal{0.5f, 0.625f};
  const ScatterAngle a = SampleCoherent(table, 24.8f, equal);
  EXPECT_TRUE(equal.all_used());
  EXPECT_EQ(a.cos_theta, 0.5f);

  // A draw just above 0.625 rejects after both draws have been used. The retry therefore begins
  // with a fresh r and repeats the accepted pair.
  ScriptedDraws above{0.5f, 0.6250001f, 0.5f, 0.625f};
  const ScatterAngle b = SampleCoherent(table, 24.8f, above);
  EXPECT_TRUE(above.all_used()) << "used " << above.used();
  EXPECT_EQ(b.cos_theta, 0.5f);
  // The sine is sqrt(1 - 0.5^2).
  EXPECT_FLOAT_EQ(b.sin_theta, std::sqrt(0.75f));
}

// At 5 keV an angle is accepted only when r falls at or below F = 0.2016 in a table whose F rises
// to 1, so the sampler must loop. Every result must still be a valid angle.
TEST_F(SamplerTest, CoherentAtFiveKeVKeepsDrawingUntilQIsSmall) {
  LaggedFibonacciRng rng;
  for (int n = 0; n < 2000; ++n) {
    const ScatterAngle a = SampleCoherent(table, 5.0f, rng);
    ASSERT_GE(a.cos_theta, -1.0f);
    ASSERT_LE(a.cos_theta, 1.0f);
    // s <= 1 means q <= 5 / 12.4, which in the fixture is F <= 0.2016.
    ASSERT_GE(a.sin_theta, 0.0f);
  }
}

// Klein-Nishina mean of cos theta and of E'/E, by Simpson's rule.
struct KleinNishinaMeans {
  double cos_theta;
  double energy_ratio;
};
// Integrates over c = cos theta at 20001 evenly spaced points. The Simpson weights are 1, 4, 2,
// ..., 4, 1, since n is even. Returns the weighted means of c and of r = E'/E = 1 / (1 + k (1 -
// c)), where k = E / 511; the constant prefactor cancels in both ratios.
KleinNishinaMeans KleinNishina(double e_kev) {
  const double k = e_kev / 511.0;
  const int n = 20000;
  double w = 0, wc = 0, we = 0;
  for (int i = 0; i <= n; ++i) {
    const double c = -1.0 + 2.0 * i / n;
    const double r = 1.0 / (1.0 + k * (1.0 - c));
    // Proportional to the Klein-Nishina cross section r^2 (r + 1/r - sin^2 theta).
    const double dsig = r * r * (r + 1.0 / r - (1.0 - c * c));
    const double simpson = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
    w += simpson * dsig;
    wc += simpson * dsig * c;
    we += simpson * dsig * r;
  }
  return {wc / w, we / w};
}

// With S = 1 everywhere, S / Smax = 1 is never below U4, so only the Klein-Nishina step shapes the
// angle. The tolerances are about five and seven standard errors.
TEST(ComptonPhysics, MeansMatchKleinNishinaWhenSIsFlat) {
  const FormFactorTable flat = MakeFormFactorTable(FixturePhantomTable(true));
  LaggedFibonacciRng rng;
  for (float e : {20.0f, 60.0f, 140.0f}) {
    const int n = 200000;
    double sum_c = 0, sum_r = 0;
    for (int i = 0; i < n; ++i) {
      const ComptonScatter c = SampleCompton(flat, e, rng);
      sum_c += c.cos_theta;
      sum_r += c.energy / e;
    }
    const KleinNishinaMeans kn = KleinNishina(e);
    // Standard errors are about 0.0015 (cosine) and 0.0002 (ratio).
    EXPECT_NEAR(sum_c / n, kn.cos_theta, 0.008) << e << " keV";
    EXPECT_NEAR(sum_r / n, kn.energy_ratio, 0.0015) << e << " keV";
  }
}

TEST(CheckFormFactorTable, RefusesTablesTheSamplersCannotUse) {
  constexpr int kPast5keV = -1;  // refused at a row beyond the reach of 5 keV (row 2)
  struct Case {
    const char* what;
    void (*spoil)(formats::PhantomTable&);
    int row;  // 0: accepted
  };
  // Each case spoils the fixture in one way. A row of 0 means the table must be accepted;
  // kPast5keV accepts any reported row above 2.
  const Case cases[] = {
      {"fixture", [](formats::PhantomTable&) {}, 0},
      {"last x below 10", [](formats::PhantomTable& t) { t.form_factor[45][0] = 9.9f; }, 45},
      {"x not rising", [](formats::PhantomTable& t) { t.form_factor[7][0] = t.form_factor[6][0]; },
       7},
      {"F falling", [](formats::PhantomTable& t) { t.form_factor[9][1] = 0.0f; }, 9},
      {"Fmax of 0",
       [](formats::PhantomTable& t) {
         for (auto& row : t.form_factor) row[1] = 0.0f;
       },
       45},
      {"first interval of zero width",
       [](formats::PhantomTable& t) {
         t.form_factor[1][1] = 0.1f;
         t.form_factor[2][1] = 0.1f;
       },
       2},
      {"Smax of 0", [](formats::PhantomTable& t) { t.form_factor[45][2] = 0.0f; }, 45},
      // The samplers must be able to accept down to 5 keV, where q reaches
      // 5 / 12.4 = 0.4032 only; the fixture's x step is 0.25.
      {"F of 0 up to x = 8.75: no coherent angle below 108.5 keV",
       [](formats::PhantomTable& t) {
         // Rows 1 to 36 reach x = 8.75. A coherent angle needs q = s E / 12.4 with s at most 1, so
         // such angles exist only from E = 8.75 * 12.4 = 108.5 keV.
         for (int r = 1; r <= 36; ++r) t.form_factor[r][1] = 0.0f;
       },
       36},
      {"F of 0 up to x = 0.25: coherent angles still reach 5 keV",
       [](formats::PhantomTable& t) { t.form_factor[2][1] = 0.0f; }, 0},
      {"F of 0 up to x = 0.5: no coherent angle at 5 keV",
       [](formats::PhantomTable& t) {
         for (int r = 1; r <= 3; ++r) t.form_factor[r][1] = 0.0f;
       },
       3},
      {"S of 0 up to x = 0.5: no Compton angle at 5 keV",
       [](formats::PhantomTable& t) {
         for (int r = 1; r <= 3; ++r) t.form_factor[r][2] = 0.0f;
       },
       2},
      {"S below 0 up to x = 0.5: no Compton angle at 5 keV",
       [](formats::PhantomTable& t) {
         for (int r = 1; r <= 3; ++r) t.form_factor[r][2] = -0.1f;
       },
       2},
      {"S of 0 up to x = 0.25: Compton angles still reach 5 keV",
       [](formats::PhantomTable& t) { t.form_factor[2][2] = 0.0f; }, 0},
      // Neither sampler may accept fewer than 1 in 100 trials at any energy
      // from 5 keV up.
      {"S of 1e-30 below x = 11 and 1e30 there: Compton all but never accepts at 5 keV",
       [](formats::PhantomTable& t) {
         // S / Smax is about 1e-30 / 1e30 = 1e-60 wherever q can fall at 5 keV, far below the
         // floor of 1 in 100.
         for (int r = 1; r < 45; ++r) t.form_factor[r][2] = 1e-30f;
         t.form_factor[45][2] = 1e30f;
       },
       2},
      {"S of 1e-6 from x = 0.5 on: fine at 5 keV, all but never accepted above",
       [](formats::PhantomTable& t) {
         // Rows up to x = 0.25 keep S = min(x, 1), which covers q up to 0.4032 at 5 keV. Higher
         // energies reach the 1e-6 rows, so the fault must lie past row 2.
         for (int r = 3; r < 45; ++r) t.form_factor[r][2] = 1e-6f;
       },
       kPast5keV},
      {"S / Smax of 0.05 below x = 11: Compton accepts 1 in 30 trials",
       [](formats::PhantomTable& t) {
         for (int r = 1; r < 45; ++r) t.form_factor[r][2] = 0.05f;
       },
       0},
      {"F of 0.005 at x = 0.25 and 0.5 at x = 1: coherent keeps 1 in 200 trials at 5 keV",
       [](formats::PhantomTable& t) {
         // Only F values up to 0.02 lie below x = 0.75, so at 5 keV almost every r maps past q =
         // 0.4032. The fault is expected at row 2.
         t.form_factor[2][1] = 0.005f;
         t.form_factor[3][1] = 0.01f;
         t.form_factor[4][1] = 0.02f;
       },
       2},
  };
  for (const auto& c : cases) {
    formats::PhantomTable t = FixturePhantomTable();
    c.spoil(t);
    // An empty result means the table was accepted; otherwise it carries a row and a message.
    const auto fault = CheckFormFactorTable(t);
    if (c.row == 0) {
      EXPECT_FALSE(fault.has_value()) << c.what;
    } else {
      ASSERT_TRUE(fault.has_value()) << c.what;
      if (c.row == kPast5keV)
        EXPECT_GT(fault->row, 2) << c.what << ": " << fault->message;
      else
        EXPECT_EQ(fault->row, c.row) << c.what << ": " << fault->message;
    }
  }
}

}  // namespace
}  // namespace photrak

namespace photrak {
namespace {

// The row searches start from a bucket; they must find the row that a
// search from row 2 finds, for table values, bucket edges and values
// between.
TEST(FormFactorSearch, FindsTheRowOfASearchFromRowTwo) {
  // The two fixture variants, and the table read from the data directory, whose rows are not
  // round.
  const formats::PhantomTable tables[] = {
      FixturePhantomTable(false), FixturePhantomTable(true),
      formats::read_phantom_table(TREVANA_DATA_DIR "/ICRUSoft.dat")};
  for (const auto& table : tables) {
    const FormFactorTable t = MakeFormFactorTable(table);
    // The reference returns the first row from 2 on whose x exceeds q, so a q equal to a table x
    // belongs to the next row. The search for F follows the same rule.
    auto linear_x = [&](float q) {
      int r = 2;
      while (t.x[r] <= q) ++r;
      return r;
    };
    auto linear_f = [&](float r) {
      int row = 2;
      while (t.f[row] <= r) ++row;
      return row;
    };
    std::vector<float> qs, rs;
    // The candidates are every table x and F together with their float neighbours, kept within [0,
    // 10) for q and within [0, f_max) for r.
    for (int r = 1; r <= FormFactorTable::kRows; ++r) {
      for (float v : {t.x[r], std::nextafter(t.x[r], -1.0f), std::nextafter(t.x[r], 100.0f)})
        if (v >= 0.0f && v < 10.0f) qs.push_back(v);
      for (float v : {t.f[r], std::nextafter(t.f[r], -1.0f), std::nextafter(t.f[r], 100.0f)})
        if (v >= 0.0f && v < t.f_max) rs.push_back(v);
    }
    for (int b = 0; b <= FormFactorTable::kBuckets; ++b) {
      // The bucket edges split [0, 10) and [0, f_max) into kBuckets equal parts; values on and
      // beside each edge probe where a bucket's start row changes.
      const float q = 10.0f * static_cast<float>(b) / FormFactorTable::kBuckets;
      for (float v : {q, std::nextafter(q, -1.0f), std::nextafter(q, 100.0f)})
        if (v >= 0.0f && v < 10.0f) qs.push_back(v);
      const float r = t.f_max * static_cast<float>(b) / FormFactorTable::kBuckets;
      for (float v : {r, std::nextafter(r, -1.0f), std::nextafter(r, 100.0f)})
        if (v >= 0.0f && v < t.f_max) rs.push_back(v);
    }
    LaggedFibonacciRng rng;
    // Random values fill in the ground between the table entries and the bucket edges.
    for (int n = 0; n < 20000; ++n) {
      qs.push_back(10.0f * rng.Draw());
      rs.push_back(t.f_max * rng.Draw());
    }
    for (float q : qs) ASSERT_EQ(MomentumTransferRow(t, q), linear_x(q)) << "q " << q;
    for (float r : rs) ASSERT_EQ(FormFactorRow(t, r), linear_f(r)) << "r " << r;
  }
}

}  // namespace
}  // namespace photrak
