#pragma once
// Cubic spline interpolant with the not-a-knot condition at both ends, on
// equally spaced nodes. Built once per line of nodes, then evaluated at as
// many points as needed. Computes in double precision; callers store the
// results in single precision.
#include <span>
#include <vector>

namespace gridfine {

class NotAKnotSpline {
 public:
  // Nodes at x = j * spacing, j = 0..values.size()-1; needs at least 4
  // nodes (fewer throw std::invalid_argument) and spacing > 0.
  NotAKnotSpline(std::span<const float> values, double spacing);

  // s(t). Inside [0, (n-1)*spacing] this is the interpolant; outside it
  // continues the end cubic. At a node it is the node value exactly.
  double operator()(double t) const;

  // Second derivatives at the nodes.
  const std::vector<double>& second_derivatives() const { return m_; }

 private:
  std::vector<double> f_;
  std::vector<double> m_;
  double h_;
};

}  // namespace gridfine
