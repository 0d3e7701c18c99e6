/*
 * Tests for PrepareRun, NormaliseResult and IsPlainFileName. The fixture fills RunInputs with the
 * fixture phantom table, a flat air mu_en of 0.2 and a spectrum that has edge-case weights.
 * PrepareRun turns those inputs into bin weights, history counts and an entrance kerma.
 * NormaliseResult then uses that prepared run to turn hand-set tallies into a ScatterResult.
 */
#include "run.h"

#include <gtest/gtest.h>

#include "fixture_tables.h"

namespace photrak {
namespace {

class PrepareRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    in.phantom = photrak::testing::FixturePhantomTable();
    for (int i = 1; i <= kBins; ++i) in.mu_en_air[i] = 0.2f;
    in.conditions.phantom_thickness = 20.0f;
    in.conditions.focus_surface_distance = 60.0f;
    in.conditions.field_long_axis = 20.0f;
    in.conditions.field_short_axis = 10.0f;
    in.conditions.history_count = 1000.0f;
    in.conditions.result_file_name = "r.data";
    in.spectrum.tube = {80.0f, 12.0f, 2.5f, 1.5f, 0.1f};
    // Weight below 5 keV, two equal largest weights, a bin too light for a
    // history at 1000 histories.
    in.spectrum.relative_fluence[5] = 0.5f;
    in.spectrum.relative_fluence[20] = 1.0f;
    in.spectrum.relative_fluence[30] = 0.001f;
    in.spectrum.relative_fluence[40] = 1.0f;
  }
  RunInputs in;
};

TEST_F(PrepareRunTest, SpectrumBinsAndEntranceKerma) {
  const PreparedRun run = PrepareRun(in);
  EXPECT_EQ(run.last_bin, 40);
  EXPECT_EQ(run.peak_bin, 20);  // the lower of two equal maxima
  const float sum = 0.5f + 1.0f + 0.001f + 1.0f;
  EXPECT_EQ(run.weights[5], 0.5f / sum);  // bins 1..9 share the normalisation
  EXPECT_EQ(run.weights[20], 1.0f / sum);
  // Histories per bin are the truncated weight times the history count: 1/2.501*1000 = 399.84
  // gives 399 for bin 20, while bin 30 gets 0.3998 and so 0.
  EXPECT_EQ(run.photons[20], static_cast<int>(1.0f / sum * 1000.0f));
  EXPECT_EQ(run.photons[30], 0);
  EXPECT_EQ(run.photons[5], 0);
  // Bin 30 starts no history but counts in the entrance kerma; bin 5 never does.
  float kerma = 0;
  for (int ie : {20, 30, 40})
    kerma += 0.2f * run.weights[ie] * static_cast<float>(ie) * 1000.0f * 0.5f;
  EXPECT_FLOAT_EQ(run.entrance_kerma, kerma / 200.0f);
  // The expected order is a leading 0, then thickness, focus distance, long and short axes, the
  // five tube values and the history count.
  const std::array<float, 11> items = {0, 20, 60, 20, 10, 80, 12, 2.5f, 1.5f, 0.1f, 1000};
  EXPECT_EQ(run.conditions, items);
}

TEST_F(PrepareRunTest, NormalisationOfTheTallies) {
  const PreparedRun run = PrepareRun(in);
  Tallies t;
  t.scatter_count[3][50] = 2.0f;
  t.scatter_count[3][60] = 6.0f;
  t.angle_kerma_sum[3] = 4.0f;
  t.kerma_grid_sum[2][7] = 1.0f;  // plane j = 2, axial position l = 7
  std::vector<int> empty;
  const formats::ScatterResult r = NormaliseResult(run, t, &empty);
  // Each angle's counts are divided by that angle's own total: 2/(2+6) and 6/(2+6).
  EXPECT_EQ(r.scatter[3][50], 0.25f);
  EXPECT_EQ(r.scatter[3][60], 0.75f);
  EXPECT_EQ(r.peak_count[3], 3.0f);
  const float raw = 0.5f / (3.141592f * 25.0f) * 4.0f;
  EXPECT_EQ(r.raw_angle_kerma[3], raw);
  EXPECT_EQ(r.angle_kerma[3], raw / run.entrance_kerma);
  EXPECT_EQ(r.grid[7][2], 1.0f * (0.5f / (3.141592f * 4.0f)) / run.entrance_kerma);
  EXPECT_EQ(r.grid[2][7], 0.0f);
  EXPECT_EQ(r.peak_bin_photons, run.weights[20] * 1000.0f);
  // The vector receives every angle index from 1 to 9 with no counts, here all but 3.
  EXPECT_EQ(empty, (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9}));
  for (int i = 1; i <= kBins; ++i) EXPECT_EQ(r.scatter[1][i], 0.0f);
}

TEST(IsPlainFileName, Cases) {
  struct Case {
    const char* name;
    bool plain;
  };
  // Spaces and a leading dot are accepted. Empty names, "." and "..", either slash and a tab are
  // refused.
  const Case cases[] = {{"result.data", true}, {".data", true},      {"a b.data", true},
                        {"", false},           {".", false},         {"..", false},
                        {"x/y.data", false},   {"x\\y.data", false}, {"/abs.data", false},
                        {"tab\t.data", false}};
  for (const auto& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}

}  // namespace
}  // namespace photrak
