#include "scoring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "physics_constants.h"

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
      {0.0f, 1.0f, 1.0f, 0.0f},    // parallel to the entrance plane, toward the 90 degree disc
      {1.0f, 0.0f, 1.0f, 0.0f},    // along the beam
      {0.5f, 0.866f, 0.0f, 1.0f},  // parallel to the planes
  };
  for (const auto& d : cases) Score(15.0f, 0.0f, 0.0f, d, 40.0f);
  EXPECT_EQ(CountTotal(), 0.0f);
  EXPECT_EQ(GridTotal(), 0.0f);
  EXPECT_EQ(tallies.angle_kerma_sum, Tallies{}.angle_kerma_sum);
}

TEST_F(ScoreEscapeTest, AFlightTooShortToMoveSidewaysStillWeighsFinite) {
  const float cos_t = 0.01f;
  const float sin_t = std::sqrt(1.0f - cos_t * cos_t);
  const Direction d{cos_t, sin_t, 1.0f, 0.0f};
  // End point equal to the start in x and y: the lengths give no ratio.
  ScoreEscape(mu_en, 15.0f, 0.0f, 0.0f, 15.0f, 0.0f, 1.0e-6f, d, 30.0f, tallies);
  EXPECT_EQ(tallies.scatter_count[5][61], 1.0f);
  EXPECT_FLOAT_EQ(tallies.angle_kerma_sum[5], 0.6f * 30.0f / sin_t);
  EXPECT_TRUE(std::isfinite(GridTotal()));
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

// Every plane and every disc tried, as the scoring is defined; the scoring
// itself skips what cannot be hit and must add the very same bits.
void ScoreEscapeEverywhere(const formats::BinArrayF& mu_en_air, float x, float y, float z, float x1,
                           float y1, float z1, const Direction& flight, float e, Tallies& tallies) {
  if (flight.cos_t == 0.0f || flight.cos_t == 1.0f) return;
  const float toward_planes = flight.cos_p * flight.sin_t;
  if (toward_planes == 0.0f) return;
  const int bin = static_cast<int>(2.0f * e) + 1;
  if (bin < 2 || bin > kBins) return;
  const float lower_energy = kKeVPerBin * static_cast<float>(bin - 1);
  const float mu_en =
      mu_en_air[bin - 1] + (e - lower_energy) * (mu_en_air[bin] - mu_en_air[bin - 1]) / kKeVPerBin;
  const float side = flight.cos_p >= 0.0f ? 1.0f : -1.0f;
  const float dx = x - x1;
  const float dy = y - y1;
  const float dz = z - z1;
  const float ratio = std::sqrt(dx * dx + dy * dy) / std::sqrt(dz * dz + dx * dx + dy * dy);
  const float weight = mu_en * e / ratio;
  {
    const float t = (side * kDetectorPlane - x) / toward_planes;
    const float yd = y + t * flight.sin_p * flight.sin_t;
    if (!(std::fabs(yd) > kDetectorRadius)) {
      const float zd = z + t * flight.cos_t;
      for (int k = 1; k <= kAngles; ++k) {
        const float dzk = zd - kDetectorDepth[k];
        if (dzk * dzk + yd * yd <= kDetectorRadiusSquared) {
          tallies.scatter_count[k][bin] += 1.0f;
          tallies.angle_kerma_sum[k] += weight;
        }
      }
    }
  }
  for (int j = 1; j <= kGrid; ++j) {
    const float t = (side * GridPlane(j) - x) / toward_planes;
    const float yd = y + t * flight.sin_p * flight.sin_t;
    if (std::fabs(yd) > kGridRadius) continue;
    const float zd = z + t * flight.cos_t;
    for (int l = 1; l <= kGrid; ++l) {
      const float dzl = zd - GridDepth(l);
      if (dzl * dzl + yd * yd <= kGridRadiusSquared) tallies.kerma_grid_sum[j][l] += weight;
    }
  }
}

TEST(ScoreEscapeSkipping, AddsTheSameBitsAsTryingEveryPlaneAndDisc) {
  formats::BinArrayF mu_en{};
  for (int i = 1; i <= kBins; ++i) mu_en[i] = 0.01f * static_cast<float>(i);
  std::mt19937 gen(20240611);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  static Tallies fast, full;
  fast.Clear();
  full.Clear();
  int hits = 0;
  for (int n = 0; n < 400000; ++n) {
    // Start points in and around the phantom; directions of every kind,
    // a share of them nearly along y or nearly parallel to the planes, and
    // some aimed at a disc rim on a chosen plane.
    const float x = 30.0f * unit(gen) - 15.0f;
    const float y = 50.0f * unit(gen) - 25.0f;
    const float z = 25.0f * unit(gen) - 2.5f;
    Direction d;
    d.cos_t = 2.0f * unit(gen) - 1.0f;
    d.sin_t = std::sqrt(1.0f - d.cos_t * d.cos_t);
    float phi = 2.0f * 3.1415927f * unit(gen);
    if (n % 4 == 1) phi = 1.5707964f + 1e-3f * (unit(gen) - 0.5f);
    if (n % 4 == 2) phi = 1e-2f * (unit(gen) - 0.5f);
    d.cos_p = std::cos(phi);
    d.sin_p = std::sin(phi);
    if (n % 4 == 3) {
      // Through the rim of disc (j, l) on the +x or -x side.
      const int j = 1 + static_cast<int>(unit(gen) * kGrid) % kGrid;
      const int l = 1 + static_cast<int>(unit(gen) * kGrid) % kGrid;
      const float side = unit(gen) < 0.5f ? 1.0f : -1.0f;
      const float a = 2.0f * 3.1415927f * unit(gen);
      const float tx = side * GridPlane(j) - x;
      const float ty = 2.0f * std::sin(a) - y;
      const float tz = GridDepth(l) + 2.0f * std::cos(a) - z;
      const float len = std::sqrt(tx * tx + ty * ty + tz * tz);
      d.cos_t = tz / len;
      d.sin_t = std::sqrt(1.0f - d.cos_t * d.cos_t);
      const float rho = std::sqrt(tx * tx + ty * ty);
      d.cos_p = tx / rho;
      d.sin_p = ty / rho;
    }
    const float length = 40.0f * unit(gen) + 0.1f;
    const float e = 5.0f + 140.0f * unit(gen);
    const float x1 = x + length * d.cos_p * d.sin_t;
    const float y1 = y + length * d.sin_p * d.sin_t;
    const float z1 = z + length * d.cos_t;
    ScoreEscape(mu_en, x, y, z, x1, y1, z1, d, e, fast);
    ScoreEscapeEverywhere(mu_en, x, y, z, x1, y1, z1, d, e, full);
    if (std::memcmp(&fast, &full, sizeof fast) != 0) {
      ADD_FAILURE() << "escape " << n << " from (" << x << ", " << y << ", " << z << ")";
      return;
    }
  }
  for (const auto& plane : full.kerma_grid_sum)
    for (float v : plane) hits += v > 0.0f;
  EXPECT_GT(hits, 300);  // most discs were reached
}

}  // namespace
}  // namespace photrak
