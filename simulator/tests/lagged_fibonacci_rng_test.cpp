/*
 * Pins the lagged Fibonacci generator to fixed numbers: the seed words, both lag indices after
 * warm-up, the first draws and their range, that Seed restarts the same sequence, and that the
 * grouped calls Draw3 and DrawWordAndDraw give exactly what as many single Draw calls give.
 */
#include "lagged_fibonacci_rng.h"

#include <gtest/gtest.h>

namespace photrak {
namespace {

TEST(LaggedFibonacciRng, SeedFillsTheWordsFromTheFixedSeed) {
  const auto words = LaggedFibonacciRng::SeedWords();
  EXPECT_EQ(words[1], 3783);
  EXPECT_EQ(words[2], 7568);
  EXPECT_EQ(words[3], 15139);
  EXPECT_EQ(words[55], 16327);
}

TEST(LaggedFibonacciRng, WarmUpLeavesTheIndicesAt14And45) {
  LaggedFibonacciRng rng;
  EXPECT_EQ(rng.j(), 14);
  EXPECT_EQ(rng.k(), 45);
}

TEST(LaggedFibonacciRng, FirstThreeDraws) {
  LaggedFibonacciRng rng;
  struct Expected {
    int index;
    int word;
    float u;
  };
  // Each draw overwrites one word, going down from index 45, and returns that word divided by
  // 16384.1, e.g. 11314 / 16384.1 = 0.6905476.
  const Expected expected[] = {
      {45, 11314, 0.6905476f}, {44, 1077, 0.06573446f}, {43, 7144, 0.4360325f}};
  for (const auto& e : expected) {
    const float u = rng.Draw();
    EXPECT_EQ(rng.word(e.index), e.word);
    EXPECT_FLOAT_EQ(u, e.u);
    EXPECT_EQ(u, static_cast<float>(e.word) / 16384.1f);
  }
}

TEST(LaggedFibonacciRng, SeedStartsTheSameSequenceAgainAndStaysInRange) {
  LaggedFibonacciRng a;
  float first[100];
  for (float& u : first) u = a.Draw();
  float lowest = 1, highest = 0;
  for (int n = 0; n < 200000; ++n) {
    const float u = a.Draw();
    lowest = std::min(lowest, u);
    highest = std::max(highest, u);
  }
  EXPECT_GE(lowest, 0.0f);
  // A word of at most 16383 gives the largest draw this bound allows, so every draw stays below 1.
  EXPECT_LE(highest, 16383.0f / 16384.1f);
  a.Seed();
  // After 200100 draws, Seed must replay the first hundred bit for bit.
  for (float u : first) EXPECT_EQ(a.Draw(), u);
}

TEST(LaggedFibonacciRng, GroupedDrawsFollowTheSingleDraws) {
  // Started at every offset, so that groups cross the end of a sweep.
  for (int offset = 0; offset < 2 * LaggedFibonacciRng::kWords; ++offset) {
    LaggedFibonacciRng single, grouped;
    for (int n = 0; n < offset; ++n) {
      single.Draw();
      grouped.Draw();
    }
    for (int n = 0; n < 40; ++n) {
      float u1, u2, u3;
      grouped.Draw3(u1, u2, u3);
      ASSERT_EQ(u1, single.Draw()) << offset;
      ASSERT_EQ(u2, single.Draw()) << offset;
      ASSERT_EQ(u3, single.Draw()) << offset;
      std::int32_t w;
      grouped.DrawWordAndDraw(w, u1);
      // The word belongs to the draw before the float, and scaled as Draw scales it, it must equal
      // that single draw.
      ASSERT_EQ(static_cast<float>(w) / 16384.1f, single.Draw()) << offset;
      ASSERT_EQ(u1, single.Draw()) << offset;
    }
  }
}

}  // namespace
}  // namespace photrak
