#include "transport.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fixture_tables.h"
#include "lagged_fibonacci_rng.h"
#include "scripted_draws.h"

namespace photrak {
namespace {

using photrak::testing::FixturePhantomTable;
using photrak::testing::ScriptedDraws;

TransportSetup FixtureSetup(float short_axis = 20.0f, float long_axis = 20.0f) {
  TransportSetup s;
  const formats::PhantomTable t = FixturePhantomTable();
  s.geometry = MakePhantomGeometry(20.0f);
  s.cross_sections = MakeCrossSectionTable(t);
  s.form_factor = MakeFormFactorTable(t);
  for (int i = 1; i <= formats::kBins; ++i) s.mu_en_air[i] = 0.2f;
  s.focus_surface_distance = 60.0f;
  s.field_short_axis = short_axis;
  s.field_long_axis = long_axis;
  return s;
}

bool TalliesEmpty(const Tallies& t) {
  return t.scatter_count == Tallies{}.scatter_count &&
         t.angle_kerma_sum == Tallies{}.angle_kerma_sum &&
         t.kerma_grid_sum == Tallies{}.kerma_grid_sum;
}

TEST(StartPhoton, EdgeOfTheSlabEntersThroughTheTop) {
  const TransportSetup s = FixtureSetup();
  ScriptedDraws draws{0.25f, 0.75f};  // X0 = 5 exactly, Y0 = -5
  PhotonState p;
  ASSERT_TRUE(StartPhoton(s, 40.0f, draws, p));
  EXPECT_EQ(p.x, 5.0f);
  EXPECT_EQ(p.y, -5.0f);
  EXPECT_EQ(p.z, 0.0f);
  EXPECT_EQ(p.scattered, 1);
  EXPECT_EQ(p.energy, 40.0f);
  // The axial distance is D for every entry point.
  EXPECT_EQ(p.direction.cos_t, 60.0f / std::sqrt(3600.0f + 50.0f));
}

TEST(StartPhoton, JustBeyondTheSlabEntersTheSideCircleOnTheFocalRay) {
  const TransportSetup s = FixtureSetup();
  ScriptedDraws draws{0.2499f, 0.5f};
  PhotonState p;
  ASSERT_TRUE(StartPhoton(s, 40.0f, draws, p));
  const float x0 = (0.5f - 0.2499f) * 20.0f;
  EXPECT_GT(x0, 5.0f);
  EXPECT_NEAR((p.x - 5) * (p.x - 5) + (p.z - 5) * (p.z - 5), 100.0f, 1e-3f);
  EXPECT_NEAR(p.z, 60.0f / x0 * p.x - 60.0f, 1e-4f);
  EXPECT_LT(p.z, 0.0f);  // first crossing, on the circle's inner half
}

TEST(StartPhoton, LeftEntryMirrorsRightEntry) {
  const TransportSetup s = FixtureSetup(30.0f, 20.0f);
  ScriptedDraws right_draws{0.125f, 0.3f};  // X0 = 11.25
  ScriptedDraws left_draws{0.875f, 0.3f};   // X0 = -11.25
  PhotonState right, left;
  ASSERT_TRUE(StartPhoton(s, 40.0f, right_draws, right));
  ASSERT_TRUE(StartPhoton(s, 40.0f, left_draws, left));
  EXPECT_FLOAT_EQ(left.x, -right.x);
  EXPECT_FLOAT_EQ(left.z, right.z);
  EXPECT_FLOAT_EQ(left.y, right.y);
  EXPECT_FLOAT_EQ(left.direction.cos_p, -right.direction.cos_p);
  EXPECT_FLOAT_EQ(left.direction.cos_t, right.direction.cos_t);
  // y is scaled by (D - z) / D along the focal ray.
  EXPECT_FLOAT_EQ(right.y, (60.0f - right.z) * ((0.5f - 0.3f) * 20.0f) / 60.0f);
}

TEST(TrackPhoton, MissedSideCircleEndsWithoutFurtherDraws) {
  const TransportSetup s = FixtureSetup(30.0f, 20.0f);
  for (float u1 : {0.0f, 1.0f}) {  // X0 = 15 and -15: the focal ray passes beside
    ScriptedDraws draws{u1, 0.5f};
    Tallies t;
    TrackPhoton(s, 40.0f, draws, t);
    EXPECT_TRUE(draws.all_used()) << "U1 " << u1 << " used " << draws.used();
    EXPECT_TRUE(TalliesEmpty(t));
  }
}

TEST(TrackPhoton, DrawOrderOfAHistory) {
  const TransportSetup s = FixtureSetup();
  struct Case {
    const char* what;
    float energy;
    ScriptedDraws draws;
  };
  Case cases[] = {
      {"absorbed at the first interaction", 40.0f, {0.5f, 0.25f, 0.9f, 0.0f}},
      {"start on the axis and a flight U1 of 0 are drawn again; Compton; azimuth; escape",
       40.0f,
       {0.5f, 0.5f,              // on the axis: again
        0.5f, 0.25f,             // entry (0, 5, 0)
        0.0f, 0.3f,              // U1 = 0: again
        0.9f, 0.99999f,          // short flight, Compton
        0.9f, 0.0f, 0.5f, 0.0f,  // Compton trial with its S test
        0.25f,                   // azimuth
        1e-30f, 0.5f}},          // long flight out of the phantom
      {"5 keV left after a scattering goes on",
       5.0f,
       {0.5f, 0.25f, 0.9f, 0.99999f, 0.9f, 0.0f, 0.5f, 0.0f, 0.25f, 0.9f, 0.0f}},
      {"below 5 keV after a scattering ends before the azimuth",
       5.0f,
       {0.5f, 0.25f, 0.9f, 0.99999f, 0.9f, 0.5f, 0.1f, 0.0f}},
      {"unscattered photon leaving the phantom", 40.0f, {0.5f, 0.25f, 1e-30f, 0.5f}},
  };
  for (auto& c : cases) {
    Tallies t;
    TrackPhoton(s, c.energy, c.draws, t);
    EXPECT_TRUE(c.draws.all_used())
        << c.what << ": used " << c.draws.used() << ", overrun " << c.draws.overrun();
  }
}

TEST(RotateDirection, EdgeCases) {
  const Direction slanted{0.6f, 0.8f, 0.28f, 0.96f};
  // theta = 0 keeps the direction.
  const Direction same = RotateDirection(slanted, 1.0f, 0.0f, 1.0f);
  EXPECT_FLOAT_EQ(same.cos_t, 0.6f);
  EXPECT_NEAR(same.cos_p, 0.28f, 1e-6f);
  EXPECT_NEAR(same.sin_p, 0.96f, 1e-6f);
  // theta = 180 degrees reverses it.
  const Direction back = RotateDirection(slanted, -1.0f, 0.0f, 2.0f);
  EXPECT_FLOAT_EQ(back.cos_t, -0.6f);
  EXPECT_NEAR(back.cos_p, -0.28f, 1e-6f);
  EXPECT_NEAR(back.sin_p, -0.96f, 1e-6f);
  // Flight along the beam axis: the azimuth comes from phi directly.
  const Direction axial{1.0f, 0.0f, 1.0f, 0.0f};
  const Direction turned = RotateDirection(axial, 0.5f, std::sqrt(0.75f), 1.0f);
  EXPECT_FLOAT_EQ(turned.cos_t, 0.5f);
  EXPECT_EQ(turned.sin_p, Sin(1.0f));
  EXPECT_EQ(turned.cos_p, -Cos(1.0f));
  // Straight on along the axis: no azimuth left.
  const Direction straight = RotateDirection(axial, 1.0f, 0.0f, 1.0f);
  EXPECT_EQ(straight.cos_t, 1.0f);
  EXPECT_EQ(straight.sin_t, 0.0f);
  EXPECT_EQ(straight.cos_p, 1.0f);
  EXPECT_EQ(straight.sin_p, 0.0f);
  // A cosine rounded past -1 is held at -1 instead of leaving a NaN sine.
  const Direction past{1.0f, 0.1f, 1.0f, 0.0f};
  const Direction held = RotateDirection(past, -1.0f, 0.1f, 3.141592f);
  EXPECT_EQ(held.cos_t, -1.0f);
  EXPECT_EQ(held.sin_t, 0.0f);
}

TEST(RotateDirection, TurnsByThetaWhateverPhi) {
  const Direction d0{0.6f, 0.8f, 0.28f, 0.96f};
  const float v0[3] = {d0.sin_t * d0.cos_p, d0.sin_t * d0.sin_p, d0.cos_t};
  for (float cos_theta : {0.9f, 0.3f, -0.2f, -0.8f}) {
    const float sin_theta = std::sqrt(1 - cos_theta * cos_theta);
    for (float phi : {0.1f, 1.5f, 3.0f, 4.5f, 6.0f}) {
      const Direction d = RotateDirection(d0, cos_theta, sin_theta, phi);
      const float v[3] = {d.sin_t * d.cos_p, d.sin_t * d.sin_p, d.cos_t};
      EXPECT_NEAR(v[0] * v[0] + v[1] * v[1] + v[2] * v[2], 1.0f, 1e-5f);
      EXPECT_NEAR(v[0] * v0[0] + v[1] * v0[1] + v[2] * v0[2], cos_theta, 1e-5f)
          << "cos theta " << cos_theta << ", phi " << phi;
    }
  }
}

// Photons entering the +x half of the field and those entering the -x half
// see mirror images of one phantom, and both scoring planes add into the
// same tallies: the two halves must agree within their statistics. (The
// phantom is not symmetric in depth, so 45 and 135 degrees need not agree.)
TEST(TransportPhysics, LeftAndRightHalvesOfTheFieldScoreAlike) {
  TransportSetup s = FixtureSetup(30.0f, 20.0f);
  struct HalfField {
    LaggedFibonacciRng* rng;
    bool right;
    bool first = true;
    float Draw() {
      const float u = rng->Draw();
      if (!first) return u;
      first = false;
      return right ? 0.5f * u : 1.0f - 0.5f * u;
    }
  };
  LaggedFibonacciRng rng;
  Tallies halves[2];
  for (int n = 0; n < 400000; ++n) {
    for (int side = 0; side < 2; ++side) {
      HalfField half{&rng, side == 0};
      TrackPhoton(s, 50.0f, half, halves[side]);
    }
  }
  double grid[2] = {0, 0};
  double counts[2] = {0, 0};
  for (int side = 0; side < 2; ++side) {
    for (int j = 1; j <= kGrid; ++j)
      for (int l = 1; l <= kGrid; ++l) grid[side] += halves[side].kerma_grid_sum[j][l];
    for (int k = 1; k <= kAngles; ++k)
      for (int i = 1; i <= kBins; ++i) counts[side] += halves[side].scatter_count[k][i];
  }
  ASSERT_GT(counts[0], 1000);
  EXPECT_NEAR(counts[1] / counts[0], 1.0, 5.0 / std::sqrt(counts[0]));
  EXPECT_NEAR(grid[1] / grid[0], 1.0, 0.05);
}

}  // namespace
}  // namespace photrak
