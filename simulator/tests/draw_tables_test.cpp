/*
 * Checks that the precomputed draw tables and the generator's word path give, bit for bit, what a
 * history computes from plain uniform draws. The first test ties DrawWord followed by
 * UniformOfWord to Draw. The second compares every table entry with Log and with RotateDirection
 * at azimuth 2 pi u. The third runs TrackPhoton with a generator that draws words and with one
 * that only draws floats, and requires identical tallies and generator states afterwards.
 */
#include "draw_tables.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "fixture_tables.h"
#include "lagged_fibonacci_rng.h"
#include "physics_constants.h"
#include "transport.h"

namespace photrak {
namespace {

// Bitwise, so that -0, +0 and NaN payloads count too.
std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

TEST(DrawTables, WordsGiveTheDrawsOfTheGenerator) {
  LaggedFibonacciRng by_word, by_draw;
  // Both generators start from the same default state, so they stay in step only if each word,
  // turned into a uniform, equals the twin's next Draw.
  for (int n = 0; n < 200000; ++n) {
    const std::int32_t w = by_word.DrawWord();
    ASSERT_EQ(Bits(LaggedFibonacciRng::UniformOfWord(w)), Bits(by_draw.Draw())) << "draw " << n;
  }
}

TEST(DrawTables, EveryWordHoldsTheValueTheHistoryWouldCompute) {
  const DrawTables& t = SharedDrawTables();
  // A slanted flight and one along the beam axis, at two scattering angles.
  const Direction flights[] = {{0.6f, 0.8f, 0.28f, 0.96f}, {1.0f, 0.0f, 1.0f, 0.0f}};
  const float cos_thetas[] = {0.3f, -0.9f};
  // Words run from 1 up to kSize - 1. Each entry must match -Log of the word's uniform, and its
  // cosine and sine must rotate both flights exactly as the angle 2 pi u does.
  for (std::int32_t w = 1; w < DrawTables::kSize; ++w) {
    const float u = LaggedFibonacciRng::UniformOfWord(w);
    ASSERT_EQ(Bits(t.neg_log[w]), Bits(-Log(u))) << "word " << w;
    const float phi = 2.0f * kPi * u;
    for (const Direction& f : flights) {
      for (float ct : cos_thetas) {
        const float st = std::sqrt(1.0f - ct * ct);
        const Direction a = RotateDirection(f, ct, st, phi);
        const Direction b = RotateDirection(f, ct, st, t.cos_azimuth[w], t.sin_azimuth[w]);
        ASSERT_EQ(Bits(a.cos_t), Bits(b.cos_t)) << "word " << w;
        ASSERT_EQ(Bits(a.sin_t), Bits(b.sin_t)) << "word " << w;
        ASSERT_EQ(Bits(a.cos_p), Bits(b.cos_p)) << "word " << w;
        ASSERT_EQ(Bits(a.sin_p), Bits(b.sin_p)) << "word " << w;
      }
    }
  }
}

// The generator seen only through Draw(): the history computes every
// function of a draw itself.
struct DrawOnly {
  LaggedFibonacciRng rng;
  float Draw() { return rng.Draw(); }
};

TEST(DrawTables, HistoriesWithAndWithoutTheTablesScoreTheSameBits) {
  TransportSetup s;
  const formats::PhantomTable table = photrak::testing::FixturePhantomTable();
  s.geometry = MakePhantomGeometry(20.0f);
  s.cross_sections = MakeCrossSectionTable(table);
  s.form_factor = MakeFormFactorTable(table);
  for (int i = 1; i <= formats::kBins; ++i) s.mu_en_air[i] = 0.01f * static_cast<float>(i);
  // These asserts fix which path each history takes: LaggedFibonacciRng satisfies WordDrawing and
  // DrawOnly does not.
  static_assert(WordDrawing<LaggedFibonacciRng>);
  static_assert(!WordDrawing<DrawOnly>);
  LaggedFibonacciRng with;
  DrawOnly without;
  static Tallies a, b;
  a.Clear();
  b.Clear();
  for (float e : {20.0f, 60.0f, 120.0f}) {
    const CrossSections xs = LookupCrossSections(s.cross_sections, e);
    for (int h = 0; h < 20000; ++h) {
      TrackPhoton(s, e, xs, with, a);
      TrackPhoton(s, e, xs, without, b);
    }
  }
  // A positive kerma sum shows that photons reached the detectors, so the byte comparison is not
  // between two empty tallies.
  float scored = 0.0f;
  for (float v : a.angle_kerma_sum) scored += v;
  EXPECT_GT(scored, 0.0f);
  // memcmp covers every byte, including the unused index 0 of each dimension.
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
  // Equal next words show that both generators consumed the same number of draws.
  EXPECT_EQ(with.DrawWord(), without.rng.DrawWord());
}

}  // namespace
}  // namespace photrak
