#pragma once
// One photon history: entry into the phantom from the focus, free flights,
// interactions, and the hand-over of escaping scattered photons to the
// scoring. Every random number is one `rng.Draw()`, in a fixed order, so
// the same inputs always give the same result.
#include <cmath>

#include "formats/work_files.h"

#include "draw_tables.h"
#include "float_math.h"
#include "interaction.h"
#include "phantom.h"
#include "physics_constants.h"
#include "scoring.h"

namespace photrak {

// Everything a history reads; fixed for the whole run.
struct TransportSetup {
  PhantomGeometry geometry;
  CrossSectionTable cross_sections;
  FormFactorTable form_factor;
  formats::BinArrayF mu_en_air{};        // [1..300]
  float focus_surface_distance = 60.0f;  // cm
  float field_short_axis = 20.0f;        // cm, along x
  float field_long_axis = 20.0f;         // cm, along y
  const DrawTables* draw_tables = &SharedDrawTables();
};

struct PhotonState {
  float energy = 0;           // keV
  float x = 0, y = 0, z = 0;  // start of the current flight, cm
  Direction direction;
  int scattered = 1;  // 1 until the first scattering, 2 after it
};

// The new direction after a scattering by (cos_theta, sin_theta) and an
// azimuth about the flight direction given by its cosine and sine.
inline Direction RotateDirection(const Direction& flight, float cos_theta, float sin_theta,
                                 float cos_phi, float sin_phi) {
  Direction d;
  d.cos_t = sin_theta * cos_phi * flight.sin_t + cos_theta * flight.cos_t;
  if (d.cos_t > 1.0f) d.cos_t = 1.0f;
  // Rounding can also push it below -1, which would leave no sine.
  if (d.cos_t < -1.0f) d.cos_t = -1.0f;
  d.sin_t = std::sqrt(1.0f - d.cos_t * d.cos_t);
  if (d.sin_t == 0.0f) {
    d.sin_p = 0.0f;
    d.cos_p = 1.0f;
    return d;
  }
  const float a = sin_theta * sin_phi / d.sin_t;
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

// The same with the azimuth phi itself.
inline Direction RotateDirection(const Direction& flight, float cos_theta, float sin_theta,
                                 float phi) {
  float sin_phi, cos_phi;
  SinCos(phi, sin_phi, cos_phi);
  return RotateDirection(flight, cos_theta, sin_theta, cos_phi, sin_phi);
}

// Samples the start point in the field and the entry point; false when the
// focal ray misses the side part it aims at (no further draw then).
template <class Rng>
[[gnu::always_inline]] inline bool StartPhoton(const TransportSetup& s, float e, Rng& rng,
                                               PhotonState& state) {
  // The side circle (x -+ h)^2 + (z - a)^2 = r^2, h the slab's half width
  // and a the axis depth; with the ray put in, h^2 - r^2 joins the constant.
  constexpr float kTwiceAxisX = 2.0f * kSlabHalfWidth;
  constexpr float kCircleConstant = kSideRadiusSquared - kSlabHalfWidth * kSlabHalfWidth;
  const float d = s.focus_surface_distance;
  for (;;) {
    const float u1 = rng.Draw();
    const float u2 = rng.Draw();
    const float x0 = (0.5f - u1) * s.field_short_axis;
    const float y0 = (0.5f - u2) * s.field_long_axis;
    float x, y, z;
    if (std::fabs(x0) <= kSlabHalfWidth) {
      x = x0;
      y = y0;
      z = 0.0f;
    } else {
      // Focal ray z = k x - D against the side circle in the x-z plane.
      const float k = d / x0;
      const float a = k * k + 1.0f;
      const float focus_to_axis = d + kSideAxisDepth;
      const float b = x0 > 0.0f ? -(2.0f * k * focus_to_axis + kTwiceAxisX)
                                : kTwiceAxisX - 2.0f * k * focus_to_axis;
      const float c = focus_to_axis * focus_to_axis - kCircleConstant;
      const float delta = b * b - 4.0f * a * c;
      if (delta <= 0.0f) return false;
      // The crossing met first on the way from the focus.
      x = x0 > 0.0f ? (-b - std::sqrt(delta)) / (2.0f * a) : (-b + std::sqrt(delta)) / (2.0f * a);
      z = k * x - d;
      y = (d - z) * y0 / d;
    }
    const float rho2 = x * x + y * y;
    if (rho2 <= 0.0f) continue;  // on the beam axis: no azimuth, draw again
    const float rho = std::sqrt(rho2);
    const float slant = std::sqrt(d * d + rho2);
    state.energy = e;
    state.x = x;
    state.y = y;
    state.z = z;
    state.direction.cos_t = d / slant;
    state.direction.sin_t = rho / slant;
    state.direction.cos_p = x / rho;
    state.direction.sin_p = y / rho;
    state.scattered = 1;
    return true;
  }
}

// One history at energy e keV. `start` must be LookupCrossSections(e): all
// photons of a bin share it, so the run takes it once per bin.
template <class Rng>
void TrackPhoton(const TransportSetup& s, float e, const CrossSections& start, Rng& rng,
                 Tallies& tallies) {
  PhotonState p;
  if (!StartPhoton(s, e, rng, p)) return;
  if (p.energy < kEnergyCutoff) return;
  // Only a Compton scattering changes the energy (and the look-up with it);
  // after it the photon goes on only above the cut-off.
  CrossSections xs = start;
  for (;;) {
    // Two draws, again while the first is 0; the path takes -ln of it.
    float neg_log_u1, u2;
    if constexpr (WordDrawing<Rng>) {
      std::int32_t w1;
      do {
        rng.DrawWordAndDraw(w1, u2);
      } while (w1 == 0);
      neg_log_u1 = s.draw_tables->neg_log[w1];
    } else {
      float u1;
      do {
        u1 = rng.Draw();
        u2 = rng.Draw();
      } while (u1 <= 0.0f);
      neg_log_u1 = -Log(u1);
    }
    const float path = neg_log_u1 / xs.total;
    const Direction flight = p.direction;
    const float x1 = p.x + path * flight.cos_p * flight.sin_t;
    const float y1 = p.y + path * flight.sin_p * flight.sin_t;
    const float z1 = p.z + path * flight.cos_t;
    if (!InsidePhantom(s.geometry, x1, y1, z1)) {
      if (p.scattered == 2)
        ScoreEscape(s.mu_en_air, p.x, p.y, p.z, x1, y1, z1, flight, p.energy, tallies);
      return;
    }
    p.x = x1;
    p.y = y1;
    p.z = z1;
    if (u2 < xs.p_photoelectric) return;
    float cos_theta, sin_theta;
    if (u2 < xs.p_coherent) {
      const ScatterAngle a = SampleCoherent(s.form_factor, p.energy, rng);
      cos_theta = a.cos_theta;
      sin_theta = a.sin_theta;
    } else {
      const ComptonScatter c = SampleCompton(s.form_factor, p.energy, rng);
      cos_theta = c.cos_theta;
      sin_theta = c.sin_theta;
      if (c.energy < kEnergyCutoff) return;
      if (c.energy != p.energy) xs = LookupCrossSections(s.cross_sections, c.energy);
      p.energy = c.energy;
    }
    if constexpr (WordDrawing<Rng>) {
      const std::int32_t w = rng.DrawWord();
      p.direction = RotateDirection(flight, cos_theta, sin_theta, s.draw_tables->cos_azimuth[w],
                                    s.draw_tables->sin_azimuth[w]);
    } else {
      const float phi = 2.0f * kPi * rng.Draw();
      p.direction = RotateDirection(flight, cos_theta, sin_theta, phi);
    }
    p.scattered = 2;
  }
}

template <class Rng>
void TrackPhoton(const TransportSetup& s, float e, Rng& rng, Tallies& tallies) {
  TrackPhoton(s, e, LookupCrossSections(s.cross_sections, e), rng, tallies);
}

}  // namespace photrak
