/*
 * Samples two kinds of curve. bezier sums its control points with binomial weights at each
 * parameter value. spline sorts and checks its points, has naturalSlopes build a linear system
 * that solve turns into one slope per point, and then calls splineAt for each sample. The checks
 * must precede the slopes, as the later steps divide by the distance between neighbouring x
 * values.
 */
#include "app/utils/CurveSamplers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace helpers {
namespace {

// b^e with 0^0 = 1.
double power(double base, int exponent) { return exponent == 0 ? 1.0 : std::pow(base, exponent); }

// Solves the n x (n + 1) augmented system by Gaussian elimination with
// partial pivoting and back substitution.
std::vector<double> solve(std::vector<std::vector<double>> rows) {
  const std::size_t n = rows.size();
  for (std::size_t col = 0; col < n; ++col) {
    // Takes the row with the largest entry in this column as divisor, which avoids dividing by a
    // zero or tiny one when a better row exists.
    std::size_t pivot = col;
    for (std::size_t r = col + 1; r < n; ++r) {
      if (std::fabs(rows[r][col]) > std::fabs(rows[pivot][col])) pivot = r;
    }
    std::swap(rows[col], rows[pivot]);
    for (std::size_t r = col + 1; r < n; ++r) {
      const double factor = rows[r][col] / rows[col][col];
      // Column n is the right-hand side, so it is reduced along with the rest.
      for (std::size_t c = col; c <= n; ++c) rows[r][c] -= factor * rows[col][c];
    }
  }
  std::vector<double> k(n);
  // The test decrements after comparing, so i runs from n - 1 down to 0 without the unsigned index
  // wrapping. Each unknown uses those already found to its right.
  for (std::size_t i = n; i-- > 0;) {
    double sum = rows[i][n];
    for (std::size_t c = i + 1; c < n; ++c) sum -= rows[i][c] * k[c];
    k[i] = sum / rows[i][i];
  }
  return k;
}

// Slopes of the natural spline (end second derivatives zero) at each point.
std::vector<double> naturalSlopes(const std::vector<CurvePoint>& p) {
  const std::size_t n = p.size();
  std::vector<std::vector<double>> rows(n, std::vector<double>(n + 1, 0.0));
  auto h = [&](std::size_t i) { return p[i + 1].x - p[i].x; };
  auto rise = [&](std::size_t i) { return (p[i + 1].y - p[i].y) / (h(i) * h(i)); };
  // The first and last rows state that the second derivative is zero at the ends; the rows between
  // make it equal on both sides of a point. With two points only the end rows exist: (0,0) and
  // (2,4) give slopes 2 and 2, a straight line.
  rows[0][0] = 2.0 / h(0);
  rows[0][1] = 1.0 / h(0);
  rows[0][n] = 3.0 * rise(0);
  for (std::size_t i = 1; i + 1 < n; ++i) {
    rows[i][i - 1] = 1.0 / h(i - 1);
    rows[i][i] = 2.0 * (1.0 / h(i - 1) + 1.0 / h(i));
    rows[i][i + 1] = 1.0 / h(i);
    rows[i][n] = 3.0 * (rise(i - 1) + rise(i));
  }
  rows[n - 1][n - 2] = 1.0 / h(n - 2);
  rows[n - 1][n - 1] = 2.0 / h(n - 2);
  rows[n - 1][n] = 3.0 * rise(n - 2);
  return solve(std::move(rows));
}

// Picks the segment whose right end is the first at or beyond x, or the last segment if none is. a
// and b measure how far the end slopes depart from the chord; when both are 0 the result is plain
// linear interpolation, as with y = 2 at x = 1 between (0,0) and (2,4).
double splineAt(const std::vector<CurvePoint>& p, const std::vector<double>& k, double x) {
  std::size_t i = 1;
  while (i + 1 < p.size() && p[i].x < x) ++i;
  const double h = p[i].x - p[i - 1].x;
  const double dy = p[i].y - p[i - 1].y;
  const double t = (x - p[i - 1].x) / h;
  const double a = k[i - 1] * h - dy;
  const double b = -k[i] * h + dy;
  return (1 - t) * p[i - 1].y + t * p[i].y + t * (1 - t) * (a * (1 - t) + b * t);
}

}  // namespace

std::vector<CurvePoint> bezier(const std::vector<CurvePoint>& controls, int segments) {
  if (controls.empty()) return {};
  std::vector<CurvePoint> points{controls.front()};
  const int n = static_cast<int>(controls.size());
  std::vector<double> weights{1.0};
  // Builds the binomial coefficients one from the next: four controls give 1, 3, 3, 1.
  for (int j = 1; j < n; ++j) weights.push_back(weights.back() * (n - j) / j);
  for (int i = 1; i <= segments; ++i) {
    // Computed from i rather than added up, so the last t is exactly 1. There power(0, 0) = 1
    // leaves the last control as the only contributor.
    const double t = static_cast<double>(i) / segments;
    CurvePoint point;
    for (int k = 0; k < n; ++k) {
      const double w = weights[k] * power(1 - t, n - 1 - k) * power(t, k);
      point.x += w * controls[k].x;
      point.y += w * controls[k].y;
    }
    points.push_back(point);
  }
  return points;
}

std::vector<CurvePoint> spline(std::vector<CurvePoint>& points) {
  if (points.size() < 2) throw std::invalid_argument("A minimum of two points");
  std::stable_sort(points.begin(), points.end(), [](const CurvePoint& a, const CurvePoint& b) { return a.x < b.x; });
  for (const CurvePoint& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) throw std::invalid_argument("A point that is not finite");
  }
  // Equal neighbours would make a segment width of 0, by which naturalSlopes divides. After the
  // sort, comparing neighbours finds every duplicate.
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (points[i].x == points[i - 1].x) throw std::invalid_argument("Two points with the same x");
  }
  const std::vector<double> k = naturalSlopes(points);
  std::vector<CurvePoint> samples;
  // The largest x is sampled only if the steps land on it: points from 0 to 2.5 give samples at 0,
  // 1 and 2.
  for (double x = points.front().x; x <= points.back().x; x += 1.0) samples.push_back({x, splineAt(points, k, x)});
  return samples;
}

}  // namespace helpers
