#pragma once
// photrak's one random-number generator: an additive lagged Fibonacci
// generator on 14-bit words. Every run produces the same sequence, which is
// what makes two runs with the same inputs give the same result file.
#include <array>
#include <cstdint>

namespace photrak {

class LaggedFibonacciRng {
 public:
  static constexpr std::int32_t kModulus = 16384;
  static constexpr std::int32_t kSeed = 3783;
  static constexpr float kDivisor = 16384.1f;  // held as 16384.099609375
  static constexpr int kWords = 55;
  static constexpr int kWarmUpSteps = 1000;

  LaggedFibonacciRng() { Seed(); }

  using Words = std::array<std::int32_t, kWords + 1>;  // [1..55]

  // Fills the words from the fixed seed and takes the warm-up steps.
  void Seed();
  // The words as the seed fills them, before the warm-up.
  static Words SeedWords();

  // One step; U in [0, 16383/16384.1], 0 when the new word is 0.
  float Draw() {
    const std::int32_t word = Step();
    return static_cast<float>(word) / kDivisor;
  }

  // State, 1-based as the words are numbered: word(1)..word(55).
  std::int32_t word(int i) const { return ix_[i]; }
  int j() const { return j_; }
  int k() const { return k_; }

 private:
  std::int32_t Step() {
    const std::int32_t word = (ix_[j_] + ix_[k_]) & (kModulus - 1);
    ix_[k_] = word;
    j_ = (j_ == 1) ? kWords : j_ - 1;
    k_ = (k_ == 1) ? kWords : k_ - 1;
    return word;
  }

  Words ix_{};
  int j_ = 24;
  int k_ = 55;
};

}  // namespace photrak
