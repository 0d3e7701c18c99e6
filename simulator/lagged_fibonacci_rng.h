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
  static constexpr int kLag = 31;  // k - j, modulo 55
  static constexpr int kWarmUpSteps = 1000;

  LaggedFibonacciRng() { Seed(); }

  using Words = std::array<std::int32_t, kWords + 1>;  // [1..55]

  // Fills the words from the fixed seed and takes the warm-up steps.
  void Seed();
  // The words as the seed fills them, before the warm-up.
  static Words SeedWords();

  // U of a word, as Draw() gives it.
  static float UniformOfWord(std::int32_t w) { return static_cast<float>(w) / kDivisor; }

  // One step; U in [0, 16383/16384.1], 0 when the new word is 0.
  float Draw() {
    if (k_ == 0) NextSweep();
    return u_[k_--];
  }
  // One step as its 14-bit word; Draw() would give word / 16384.1f.
  std::int32_t DrawWord() {
    if (k_ == 0) NextSweep();
    return ix_[k_--];
  }

  // Several steps in a row, in the order single draws would take them:
  // one look at the sweep instead of one per draw.
  void DrawWordAndDraw(std::int32_t& w, float& u) {
    if (k_ >= 2) {
      w = ix_[k_];
      u = u_[k_ - 1];
      k_ -= 2;
    } else {
      w = DrawWord();
      u = Draw();
    }
  }
  void Draw3(float& u1, float& u2, float& u3) {
    if (k_ >= 3) {
      u1 = u_[k_];
      u2 = u_[k_ - 1];
      u3 = u_[k_ - 2];
      k_ -= 3;
    } else {
      u1 = Draw();
      u2 = Draw();
      u3 = Draw();
    }
  }

  // The indices of the next step, 1-based as the words are numbered.
  int j() const { return k() > kLag ? k() - kLag : k() + kWords - kLag; }
  int k() const { return k_ == 0 ? kWords : k_; }
  // Word i (1..55) once the step that writes it has been drawn. The steps
  // of a sweep (k = 55 down to 1) are taken ahead, all at once, so a word
  // not yet drawn in this sweep already holds its new value.
  std::int32_t word(int i) const { return ix_[i]; }

 private:
  // A whole sweep, k = 55 .. 1, with the uniforms of its words.
  void NextSweep();

  Words ix_{};
  std::array<float, kWords + 1> u_{};  // [k] = ix_[k] / kDivisor
  int k_ = 0;                          // the next word to hand out; 0: the sweep is used up
};

}  // namespace photrak
