#include "scoring.h"

#include <gtest/gtest.h>

#include <cmath>

namespace photrak {
namespace {

class ScoreEscapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 1; i <= kBins; ++i) mu_en[i] = 0.01f * static_cast<float>(i);
  }
  // A flight of length `length` from (x, y, z) in direction d.
  void Score(float x, float y, float z, const Direction& d, float e, float length = 30.0f) {
    ScoreEscape(mu_en, x, y, z, x + length * d.cos_p * d.sin_t, y + length * d.sin_p * d.sin_t,
                z + length * d.cos_t, d, e, tallies);
  }
  float GridTotal() const {
    float sum = 0;
    for (const auto& plane : tallies.kerma_grid_sum)
      for (float v : plane) sum += v;
    return sum;
  }
  float CountTotal() const {
    float sum = 0;
    for (const auto& angle : tallies.scatter_count)
      for (float v : angle) sum += v;
    return sum;
  }
  formats::BinArrayF mu_en{};
  Tallies tallies;
};

TEST_F(ScoreEscapeTest, DirectionsThatAreNotScored) {
  const Direction cases[] = {
      {0.0f, 1.0f, 1.0f, 0.0f},  // parallel to the entrance plane, toward the 90 degree disc
      {1.0f, 0.0f, 1.0f, 0.0f},  // along the beam
      {0.5f, 0.866f, 0.0f, 1.0f},  // parallel to the planes
  };
  for (const auto& d : cases) Score(15.0f, 0.0f, 0.0f, d, 40.0f);
  EXPECT_EQ(CountTotal(), 0.0f);
  EXPECT_EQ(GridTotal(), 0.0f);
  EXPECT_EQ(tallies.angle_kerma_sum, Tallies{}.angle_kerma_sum);
}

TEST_F(ScoreEscapeTest, NinetyDegreeDiscAndGridLineAtDepthZero) {
  const float cos_t = 0.01f;
  const float sin_t = std::sqrt(1.0f - cos_t * cos_t);
  Score(15.0f, 0.0f, 0.0f, {cos_t, sin_t, 1.0f, 0.0f}, 30.0f);
  // E = 30 keV exactly: bin 61, MuEnE = MuEnAir(60).
  EXPECT_EQ(tallies.scatter_count[5][61], 1.0f);
  EXPECT_EQ(CountTotal(), 1.0f);
  const float weight = 0.6f * 30.0f / sin_t;
  EXPECT_FLOAT_EQ(tallies.angle_kerma_sum[5], weight);
  for (int j = 1; j <= kGrid; ++j) EXPECT_FLOAT_EQ(tallies.kerma_grid_sum[j][11], weight) << j;
  EXPECT_FLOAT_EQ(GridTotal(), 21 * weight);
}

TEST_F(ScoreEscapeTest, EnergyBetweenBinsInterpolatesMuEn) {
  Score(15.0f, 0.0f, 0.0f, {0.01f, std::sqrt(1.0f - 1e-4f), 1.0f, 0.0f}, 30.25f);
  EXPECT_EQ(tallies.scatter_count[5][61], 1.0f);
  const float mu = 0.6f + 0.25f * (0.61f - 0.6f) / 0.5f;
  EXPECT_NEAR(tallies.angle_kerma_sum[5], mu * 30.25f / std::sqrt(1.0f - 1e-4f), 1e-4f);
}

TEST_F(ScoreEscapeTest, MinusXSideAddsToTheSameElementsAsItsMirror) {
  const float cos_t = 0.25f, sin_t = std::sqrt(1.0f - 0.0625f);
  Tallies right;
  Score(10.0f, 0.5f, 3.0f, {cos_t, sin_t, 1.0f, 0.0f}, 45.0f);
  right = tallies;
  tallies.Clear();
  Score(-10.0f, 0.5f, 3.0f, {cos_t, sin_t, -1.0f, 0.0f}, 45.0f);
  EXPECT_EQ(tallies.scatter_count, right.scatter_count);
  EXPECT_EQ(tallies.angle_kerma_sum, right.angle_kerma_sum);
  EXPECT_EQ(tallies.kerma_grid_sum, right.kerma_grid_sum);
  EXPECT_EQ(tallies.scatter_count[4][91], 1.0f);
  EXPECT_GT(GridTotal(), 0.0f);
}

TEST_F(ScoreEscapeTest, DiscRimsAreInside) {
  // cos t = sin t = 0.5 (not a unit vector, but exact): the flight reaches
  // x = 100 at z0 + 100 and grid plane x = Xg at z0 + Xg.
  const Direction d{0.5f, 0.5f, 1.0f, 0.0f};
  struct Case {
    float y, z;
    float count;  // expected at the 45 degree disc (Zd = 100)
    const char* what;
  };
  const Case cases[] = {
      {5.0f, 0.0f, 1.0f, "|yd| = 5 passes the y test and lies on the rim"},
      {3.0f, 4.0f, 1.0f, "(zd - Zd)^2 + yd^2 = 25"},
      {5.001f, 0.0f, 0.0f, "just beyond in y"},
      {3.0f, 4.001f, 0.0f, "just beyond in z"},
  };
  for (const auto& c : cases) {
    tallies.Clear();
    Score(0.0f, c.y, c.z, d, 40.0f);
    EXPECT_EQ(tallies.scatter_count[2][81], c.count) << c.what;
  }
  // z0 = -100 puts the crossing of plane j at Zg(j): the diagonal discs,
  // here with yd = 2 on their rims.
  tallies.Clear();
  Score(0.0f, 2.0f, -100.0f, d, 40.0f);
  for (int j = 1; j <= kGrid; ++j) {
    EXPECT_GT(tallies.kerma_grid_sum[j][j], 0.0f) << j;
    float others = 0;
    for (int l = 1; l <= kGrid; ++l)
      if (l != j) others += tallies.kerma_grid_sum[j][l];
    EXPECT_EQ(others, 0.0f) << j;
  }
  tallies.Clear();
  Score(0.0f, 2.001f, -100.0f, d, 40.0f);
  EXPECT_EQ(GridTotal(), 0.0f);
}

}  // namespace
}  // namespace photrak
