// The spline checked against what defines it: it passes through the
// nodes, has a continuous slope, and is one cubic over the first two and
// the last two intervals; and it reproduces every cubic.
#include "not_a_knot_spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using gridfine::NotAKnotSpline;

std::vector<float> sample(int n, double h, const std::function<double(double)>& f) {
  std::vector<float> v(n);
  for (int j = 0; j < n; ++j) v[j] = static_cast<float>(f(j * h));
  return v;
}

// Value at x of the cubic through (x_i, y_i), i = 0..3.
double lagrange(const double (&xs)[4], const double (&ys)[4], double x) {
  double sum = 0;
  for (int i = 0; i < 4; ++i) {
    double term = ys[i];
    for (int k = 0; k < 4; ++k)
      if (k != i) term *= (x - xs[k]) / (xs[i] - xs[k]);
    sum += term;
  }
  return sum;
}

struct CubicCase {
  int nodes;
  double spacing;
  double a, b, c, d;  // a + b x + c x^2 + d x^3
};

// Printed by value: the padding bytes of a case would otherwise make the
// test's name change from build to build.
void PrintTo(const CubicCase& c, std::ostream* os) {
  *os << c.nodes << " nodes " << c.spacing << " apart: " << c.a << " + " << c.b << " x + " << c.c
      << " x^2 + " << c.d << " x^3";
}

class ReproducesCubics : public testing::TestWithParam<CubicCase> {};

TEST_P(ReproducesCubics, EverywhereInsideTheNodes) {
  const CubicCase p = GetParam();
  auto cubic = [&](double x) { return p.a + x * (p.b + x * (p.c + x * p.d)); };
  // Values exactly representable in single precision, so the only error
  // is the spline's own rounding.
  const NotAKnotSpline s(sample(p.nodes, p.spacing, cubic), p.spacing);
  const double end = (p.nodes - 1) * p.spacing;
  double scale = 0;
  for (int j = 0; j < p.nodes; ++j) scale = std::max(scale, std::abs(cubic(j * p.spacing)));
  for (double t = 0; t <= end; t += p.spacing / 7)
    EXPECT_NEAR(s(t), cubic(t), 1e-12 * scale + 1e-12) << "t = " << t;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReproducesCubics,
                         testing::Values(CubicCase{4, 1.0, 1, -2, 3, 1},
                                         CubicCase{5, 10.0, 0, 0, 0, 1},
                                         CubicCase{6, 10.0, 2, 1, -1, 0.5},
                                         CubicCase{21, 10.0, 3, 0, 0, 0},
                                         CubicCase{21, 10.0, 1, 0.5, 0.25, 0.125},
                                         CubicCase{21, 10.0, 0, 0, -1, 0.0625}));

TEST(NotAKnotSpline, DefiningPropertiesOnRoughData) {
  const double h = 10.0;
  for (int n : {5, 8, 21}) {
    SCOPED_TRACE(testing::Message() << n << " nodes");
    const std::vector<float> f = sample(
        n, h, [](double x) { return std::sin(x / 7.0) + std::exp(-x / 30.0) * (x > 45 ? 3 : 0); });
    const NotAKnotSpline s(f, h);

    for (int j = 0; j < n; ++j) EXPECT_EQ(s(j * h), static_cast<double>(f[j])) << "node " << j;

    // Slope continuous at the inner nodes: one-sided difference quotients
    // agree to O(delta).
    const double delta = 1e-5;
    for (int j = 1; j + 1 < n; ++j) {
      const double x = j * h;
      const double left = (s(x) - s(x - delta)) / delta;
      const double right = (s(x + delta) - s(x)) / delta;
      EXPECT_NEAR(left, right, 1e-4) << "node " << j;
    }

    // Not-a-knot: the cubic of the first interval runs on through the
    // second, and that of the last interval back through the one before.
    const double first_xs[4] = {1, 3, 6, 9};
    double first_ys[4];
    for (int i = 0; i < 4; ++i) first_ys[i] = s(first_xs[i]);
    EXPECT_NEAR(lagrange(first_xs, first_ys, 1.5 * h), s(1.5 * h), 1e-9);
    EXPECT_NEAR(lagrange(first_xs, first_ys, 2 * h), f[2], 1e-6);

    const double end = (n - 1) * h;
    const double last_xs[4] = {end - 9, end - 6, end - 3, end - 1};
    double last_ys[4];
    for (int i = 0; i < 4; ++i) last_ys[i] = s(last_xs[i]);
    EXPECT_NEAR(lagrange(last_xs, last_ys, end - 1.5 * h), s(end - 1.5 * h), 1e-9);
    EXPECT_NEAR(lagrange(last_xs, last_ys, end - 2 * h), f[n - 3], 1e-6);
  }
}

TEST(NotAKnotSpline, RefusesTooFewNodes) {
  const std::vector<float> three = {1, 2, 3};
  EXPECT_THROW(NotAKnotSpline(three, 1.0), std::invalid_argument);
  const std::vector<float> four = {1, 2, 3, 4};
  EXPECT_THROW(NotAKnotSpline(four, 0.0), std::invalid_argument);
}

}  // namespace
