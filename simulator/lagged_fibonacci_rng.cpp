#include "lagged_fibonacci_rng.h"

namespace photrak {

LaggedFibonacciRng::Words LaggedFibonacciRng::SeedWords() {
  Words words{};
  words[1] = kSeed;
  for (int i = 2; i <= kWords; ++i)
    words[i] = (2 * words[i - 1] + i) % kModulus;
  return words;
}

void LaggedFibonacciRng::Seed() {
  ix_ = SeedWords();
  j_ = 24;
  k_ = 55;
  for (int n = 0; n < kWarmUpSteps; ++n) Step();
}

}  // namespace photrak
