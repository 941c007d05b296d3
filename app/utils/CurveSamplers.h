#pragma once
// Points along smooth curves: a Bezier curve of any degree at evenly spaced
// parameter values, and the natural cubic spline through points at x steps
// of 1.
#include <vector>

namespace helpers {

struct CurvePoint {
  double x = 0.0;
  double y = 0.0;
  bool operator==(const CurvePoint&) const = default;
};

// segments + 1 points: the first control point, then the curve at
// t = 1 / segments, 2 / segments, ... 1. No control point gives none; 0 or
// fewer segments give the first point alone.
std::vector<CurvePoint> bezier(const std::vector<CurvePoint>& controls, int segments);

// Sorts `points` by x in place, then samples the natural cubic spline through
// them at x = smallest x, + 1, + 2 ... up to the largest x. Fewer than two
// points raise std::invalid_argument("A minimum of two points"); two points
// with the same x, or a coordinate that is not finite, raise
// std::invalid_argument too.
std::vector<CurvePoint> spline(std::vector<CurvePoint>& points);

}  // namespace helpers
