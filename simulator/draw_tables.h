#pragma once
// Functions of one draw that every flight and every scattering take, kept
// for each of the generator's 16384 words: the same expression on the same
// float as the history would evaluate, so the values are the same bits and
// the history saves a logarithm and a sine and cosine per use.
#include <array>
#include <concepts>
#include <cstdint>

#include "lagged_fibonacci_rng.h"

namespace photrak {

struct DrawTables {
  static constexpr int kSize = LaggedFibonacciRng::kModulus;
  std::array<float, kSize> neg_log{};      // -ln U; word 0 (U = 0) is never looked up
  std::array<float, kSize> cos_azimuth{};  // cos(2 pi U)
  std::array<float, kSize> sin_azimuth{};  // sin(2 pi U)
};

// Built on first use, then read only.
const DrawTables& SharedDrawTables();

// A generator that can hand out the word behind a draw; the history then
// looks up functions of it instead of computing them.
template <class Rng>
concept WordDrawing = requires(Rng& rng, std::int32_t& w, float& u) {
  { rng.DrawWord() } -> std::same_as<std::int32_t>;
  rng.DrawWordAndDraw(w, u);
};

}  // namespace photrak
