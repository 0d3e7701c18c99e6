#include "lagged_fibonacci_rng.h"

namespace photrak {

LaggedFibonacciRng::Words LaggedFibonacciRng::SeedWords() {
  Words words{};
  words[1] = kSeed;
  for (int i = 2; i <= kWords; ++i) words[i] = (2 * words[i - 1] + i) % kModulus;
  return words;
}

void LaggedFibonacciRng::NextSweep() {
  // Steps k = 55 .. 1 in order, word k += word j with j = k - 31 modulo 55.
  // Cut where j reaches words written earlier in the sweep: no loop reads
  // what it writes itself, so each may run in any order (here upwards,
  // which vectorises without reversing).
  constexpr int mask = kModulus - 1;
  constexpr int back = kWords - kLag;                                                 // 24
  for (int k = kLag + 1; k <= kWords; ++k) ix_[k] = (ix_[k - kLag] + ix_[k]) & mask;  // j 1..24
  for (int k = kLag - back + 1; k <= kLag; ++k)
    ix_[k] = (ix_[k + back] + ix_[k]) & mask;                                       // j 32..55
  for (int k = 1; k <= kLag - back; ++k) ix_[k] = (ix_[k + back] + ix_[k]) & mask;  // j 25..31
  for (int k = 1; k <= kWords; ++k) u_[k] = UniformOfWord(ix_[k]);
  k_ = kWords;
}

void LaggedFibonacciRng::Seed() {
  ix_ = SeedWords();
  // The warm-up starts at k = 55; the sweep it stops in is finished ahead
  // like every later one, and the draws go on where the warm-up stopped.
  for (int n = 0; n < kWarmUpSteps / kWords; ++n) NextSweep();
  k_ = 0;
  if (kWarmUpSteps % kWords != 0) {
    NextSweep();
    k_ = kWords - kWarmUpSteps % kWords;
  }
}

}  // namespace photrak
