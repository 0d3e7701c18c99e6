/*
 * Tests the phantom geometry and the cross-section table. InsidePhantom is checked on the slab and
 * its two side parts. LookupCrossSections is checked to interpolate in ln E and ln mu and to
 * derive the total and two cumulative thresholds. CheckCrossSectionTable is checked on what it
 * refuses, and the bucketed row search on agreeing bit for bit with a plain search. Most expected
 * values are read back from the fixture table rather than written out.
 */
#include "phantom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixture_tables.h"

namespace photrak {
namespace {

TEST(InsidePhantom, SlabAndSideParts) {
  const PhantomGeometry g = MakePhantomGeometry(20.0f);
  struct Case {
    float x, y, z;
    bool inside;
    const char* what;
  };
  // The slab's faces at x = ±5, y = ±22.5, z = 0 and z = thickness count as outside. The side
  // parts reach past x = ±5 up to the side circle, have no bound in y, and end by depth 15.5.
  const Case cases[] = {
      {0, 0, 10, true, "slab centre"},
      {4.99f, 22.4f, 19.9f, true, "slab near its corner"},
      {5, 0, 10, false, "plane x = 5 is outside"},
      {-5, 0, 10, false, "plane x = -5 is outside"},
      {0, 22.5f, 10, false, "slab end y = 22.5 is outside"},
      {0, -22.5f, 10, false, "slab end y = -22.5 is outside"},
      {0, 0, 0, false, "entrance surface is outside"},
      {0, 0, 20, false, "exit surface is outside"},
      {15, 0, 5, true, "right side circle itself is inside"},
      {-15, 0, 5, true, "left side circle itself is inside"},
      {5.0001f, 0, 14.9f, true, "right side part near its bottom"},
      {6, 0, -4, true, "side part reaches above the entrance surface"},
      {6, 0, 15.5f, false, "below the side part's reach"},
      {10, 1000, 5, true, "side parts have no bound in y"},
      {15.01f, 0, 5, false, "beyond the side circle"},
      {-10, 0, 16, false, "left side part ends at depth 15"},
  };
  for (const auto& c : cases) EXPECT_EQ(InsidePhantom(g, c.x, c.y, c.z), c.inside) << c.what;
}

TEST(InsidePhantom, ThicknessSetsOnlyTheSlabDepth) {
  // Thickness 10 moves only the exit face: z = 13 is outside the slab, yet still inside the side
  // part.
  const PhantomGeometry g = MakePhantomGeometry(10.0f);
  EXPECT_FALSE(InsidePhantom(g, 0, 0, 10.5f));
  EXPECT_TRUE(InsidePhantom(g, 10, 0, 13.0f));
}

class LookupCrossSectionsTest : public ::testing::Test {
 protected:
  formats::PhantomTable raw = photrak::testing::FixturePhantomTable();
  CrossSectionTable table = MakeCrossSectionTable(raw);
};

TEST_F(LookupCrossSectionsTest, RowEnergyGivesThatRowsCoefficients) {
  // Rows count from 1; column 0 holds the energy and columns 1 to 3 hold the coherent, incoherent
  // and photoelectric coefficients.
  for (int r = 1; r <= 6; ++r) {
    const CrossSections xs = LookupCrossSections(table, raw.cross_sections[r][0]);
    EXPECT_FLOAT_EQ(xs.coherent, raw.cross_sections[r][1]) << "row " << r;
    EXPECT_FLOAT_EQ(xs.incoherent, raw.cross_sections[r][2]) << "row " << r;
    EXPECT_FLOAT_EQ(xs.photoelectric, raw.cross_sections[r][3]) << "row " << r;
  }
}

TEST_F(LookupCrossSectionsTest, LogLogInterpolationAndExtrapolation) {
  // Half way between 50 and 100 keV in ln E: the geometric means.
  const float mid = std::sqrt(50.0f * 100.0f);
  const CrossSections xs = LookupCrossSections(table, mid);
  EXPECT_NEAR(xs.coherent, std::sqrt(0.03f * 0.01f), 1e-6f);
  EXPECT_NEAR(xs.incoherent, std::sqrt(0.19f * 0.17f), 1e-6f);
  EXPECT_NEAR(xs.photoelectric, std::sqrt(0.04f * 0.005f), 1e-6f);
  // Below row 1 the power law of rows 1 and 2 goes on: pe ~ E^-2.875.
  const CrossSections low = LookupCrossSections(table, 0.5f);
  // The exponent ln(4/3000)/ln 10 is the log slope of the photoelectric values over the first two
  // rows, a tenfold energy step, carried on to 0.5 keV.
  EXPECT_NEAR(low.photoelectric / 3000.0f,
              std::pow(0.5f, std::log(4.0f / 3000.0f) / std::log(10.0f)), 1e-4f);
}

TEST_F(LookupCrossSectionsTest, TotalAndThresholds) {
  const CrossSections xs = LookupCrossSections(table, 37.0f);
  // Exact equality pins the float summation order. The thresholds are cumulative, photoelectric
  // then coherent, so p_coherent below 1 leaves the rest to incoherent.
  EXPECT_EQ(xs.total, xs.photoelectric + xs.incoherent + xs.coherent);
  EXPECT_EQ(xs.p_photoelectric, xs.photoelectric / xs.total);
  EXPECT_EQ(xs.p_coherent, (xs.photoelectric + xs.coherent) / xs.total);
  EXPECT_LT(xs.p_photoelectric, xs.p_coherent);
  EXPECT_LT(xs.p_coherent, 1.0f);
}

TEST(CheckCrossSectionTable, RefusesWhatTheLookUpCannotServe) {
  using photrak::testing::FixturePhantomTable;
  struct Case {
    const char* what;
    void (*spoil)(formats::PhantomTable&);
    float max_energy;
    int row;  // 0: accepted
  };
  // Each case spoils a fresh fixture copy. A row of 0 means accepted, and -1 means refused without
  // checking which row the fault names. The last energy must lie above the highest photon energy,
  // energies must rise strictly, and no coefficient may be zero.
  const Case cases[] = {
      {"fixture serves 149.5 keV", [](formats::PhantomTable&) {}, 149.5f, 0},
      {"last energy equal to the highest photon energy",
       [](formats::PhantomTable& t) { t.rows = 6; }, 150.0f, 6},
      {"last energy below the highest photon energy", [](formats::PhantomTable& t) { t.rows = 5; },
       149.5f, 5},
      {"two equal energies", [](formats::PhantomTable& t) { t.cross_sections[3][0] = 10.0f; },
       149.5f, 3},
      {"a zero coefficient", [](formats::PhantomTable& t) { t.cross_sections[4][2] = 0.0f; },
       149.5f, 4},
      {"too many rows", [](formats::PhantomTable& t) { t.rows = 26; }, 149.5f, -1},
  };
  for (const auto& c : cases) {
    formats::PhantomTable t = FixturePhantomTable();
    c.spoil(t);
    const auto fault = CheckCrossSectionTable(t, c.max_energy);
    if (c.row == 0) {
      EXPECT_FALSE(fault.has_value()) << c.what;
    } else {
      ASSERT_TRUE(fault.has_value()) << c.what;
      if (c.row > 0) {
        EXPECT_EQ(fault->row, c.row) << c.what;
      }
    }
  }
}

}  // namespace
}  // namespace photrak

namespace photrak {
namespace {

// The row search starts from a bucket; it must give what a search from row
// 2 gives, at row energies, bucket edges and in between.
TEST(LookupCrossSections, BucketStartGivesTheSameRowsAsASearchFromRowTwo) {
  const formats::PhantomTable raw = photrak::testing::FixturePhantomTable();
  const CrossSectionTable t = MakeCrossSectionTable(raw);
  // The reference walks up from row 2 to the first row whose energy exceeds e. It then
  // interpolates from row r - 1 with row r's log steps, for the incoherent column only.
  auto reference = [&](float e) {
    int r = 2;
    while (t.energy[r] <= e) ++r;
    const float tau = (Log(e) - t.log_energy[r - 1]) / t.log_energy_step[r];
    return Exp(t.log_mu[r - 1][1] + tau * t.log_mu_step[r][1]);
  };
  std::vector<float> energies;
  // Row energies and their float neighbours, where the chosen row flips.
  for (int r = 1; r <= t.rows - 1; ++r)
    for (float e :
         {t.energy[r], std::nextafter(t.energy[r], 0.0f), std::nextafter(t.energy[r], 1e4f)})
      energies.push_back(e);
  // Bucket edges and their float neighbours, where a bucket's start row changes.
  for (int b = 1; b <= CrossSectionTable::kBuckets; ++b) {
    const float edge = static_cast<float>(b) / CrossSectionTable::kBucketsPerKeV;
    for (float e : {edge, std::nextafter(edge, 0.0f), std::nextafter(edge, 1e4f)})
      energies.push_back(e);
  }
  // A geometric sweep in steps of 1.37 %.
  for (float e = 0.3f; e < 199.0f; e *= 1.0137f) energies.push_back(e);
  for (float e : energies)
    ASSERT_EQ(LookupCrossSections(t, e).incoherent, reference(e)) << e << " keV";
}

}  // namespace
}  // namespace photrak
