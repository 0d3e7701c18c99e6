#include "not_a_knot_spline.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace gridfine {

// With equal spacing h the second derivatives M_0..M_{n-1} solve
//   M_{j-1} + 4 M_j + M_{j+1} = d_j = 6 (f_{j+1} - 2 f_j + f_{j-1}) / h^2,
//   j = 1..n-2, together with the not-a-knot conditions
//   M_0 - 2 M_1 + M_2 = 0 and M_{n-3} - 2 M_{n-2} + M_{n-1} = 0.
// Putting M_0 = 2 M_1 - M_2 into the first row leaves 6 M_1 = d_1, and the
// same at the other end gives 6 M_{n-2} = d_{n-2}. What remains for
// M_2..M_{n-3} is tridiagonal (1, 4, 1), strictly diagonally dominant, so
// elimination without pivoting is stable.
NotAKnotSpline::NotAKnotSpline(std::span<const float> values, double spacing)
    : f_(values.begin(), values.end()), m_(values.size(), 0.0), h_(spacing) {
  const std::size_t n = f_.size();
  if (n < 4) throw std::invalid_argument("not-a-knot spline needs 4 nodes");
  if (!(spacing > 0)) throw std::invalid_argument("spline spacing must be > 0");

  std::vector<double> d(n, 0.0);
  for (std::size_t j = 1; j + 1 < n; ++j)
    d[j] = 6.0 * (f_[j + 1] - 2.0 * f_[j] + f_[j - 1]) / (h_ * h_);

  m_[1] = d[1] / 6.0;
  m_[n - 2] = d[n - 2] / 6.0;

  // Rows j = 2..n-3, with M_1 and M_{n-2} known, by forward elimination.
  if (n > 4) {
    const std::size_t first = 2, last = n - 3;
    std::vector<double> diag(n, 0.0), rhs(n, 0.0);
    for (std::size_t j = first; j <= last; ++j) {
      diag[j] = 4.0;
      rhs[j] = d[j];
    }
    rhs[first] -= m_[1];
    rhs[last] -= m_[n - 2];
    for (std::size_t j = first + 1; j <= last; ++j) {
      const double factor = 1.0 / diag[j - 1];
      diag[j] -= factor;
      rhs[j] -= factor * rhs[j - 1];
    }
    m_[last] = rhs[last] / diag[last];
    for (std::size_t j = last; j-- > first;) m_[j] = (rhs[j] - m_[j + 1]) / diag[j];
  }

  m_[0] = 2.0 * m_[1] - m_[2];
  m_[n - 1] = 2.0 * m_[n - 2] - m_[n - 3];
}

double NotAKnotSpline::operator()(double t) const {
  const std::size_t intervals = f_.size() - 1;
  const double position = t / h_;
  const double cell = std::floor(position);
  // Clamped so that no point outside the nodes reads past them.
  const std::size_t j = cell <= 0                                ? 0
                        : cell >= static_cast<double>(intervals) ? intervals - 1
                                                                 : static_cast<std::size_t>(cell);
  const double u = position - static_cast<double>(j);
  const double v = 1.0 - u;
  return v * f_[j] + u * f_[j + 1] +
         (h_ * h_ / 6.0) * ((v * v * v - v) * m_[j] + (u * u * u - u) * m_[j + 1]);
}

}  // namespace gridfine
