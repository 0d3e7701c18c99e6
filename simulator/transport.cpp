/*
 * Computes the new direction after a scattering from the polar angle's cosine and sine and an
 * azimuth phi, whose cosine and sine come from the standard library.
 */
#include "transport.h"

#include <cmath>

namespace photrak {

Direction RotateDirection(const Direction& flight, float cos_theta, float sin_theta, float phi) {
  const float cos_phi = std::cos(phi);
  const float sin_phi = std::sin(phi);
  Direction d;
  d.cos_t = sin_theta * cos_phi * flight.sin_t + cos_theta * flight.cos_t;
  // Clamping keeps 1 - cos² non-negative, so the square root never yields NaN.
  if (d.cos_t > 1.0f) d.cos_t = 1.0f;
  // Rounding can also push it below -1, which would leave no sine.
  if (d.cos_t < -1.0f) d.cos_t = -1.0f;
  d.sin_t = std::sqrt(1.0f - d.cos_t * d.cos_t);
  // Along the axis the azimuth is undefined; a fixed (cos 1, sin 0) is returned.
  if (d.sin_t == 0.0f) {
    d.sin_p = 0.0f;
    d.cos_p = 1.0f;
    return d;
  }
  const float a = sin_theta * sin_phi / d.sin_t;
  // An old flight along the axis gives b no divisor; phi alone sets the azimuth.
  if (flight.sin_t == 0.0f) {
    d.sin_p = sin_phi;
    d.cos_p = -cos_phi;
    return d;
  }
  const float b = (cos_theta - flight.cos_t * d.cos_t) / (flight.sin_t * d.sin_t);
  d.sin_p = a * flight.cos_p + flight.sin_p * b;
  d.cos_p = flight.cos_p * b - a * flight.sin_p;
  return d;
}

}  // namespace photrak
