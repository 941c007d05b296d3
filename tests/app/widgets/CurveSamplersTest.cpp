// Bezier and natural cubic spline sampling, as tables of control points and
// the points expected.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/utils/CurveSamplers.h"

using helpers::CurvePoint;
using Points = std::vector<CurvePoint>;

namespace {

// The sizes are compared with ASSERT so that the loop cannot read past a shorter result. A failed
// ASSERT leaves just this helper, so a calling loop still goes on to its next case.
void expectPoints(const Points& actual, const Points& expected, const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << what << " point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << what << " point " << i;
  }
}

std::vector<double> ys(const Points& points) {
  std::vector<double> out;
  for (const auto& p : points) out.push_back(p.y);
  return out;
}

}  // namespace

// Asking for n segments gives n + 1 points, at the parameter values i / n. For the cubic at 1/4, y
// is 3·0.75²·0.25 + 3·0.75·0.25² = 0.5625 and x is 3·0.75·0.25² + 0.25³ = 0.15625. Zero segments
// still give the starting point.
TEST(Bezier, SamplesEvenlySpacedParameterValues) {
  struct Case {
    const char* what;
    Points controls;
    int segments;
    Points expected;
  } cases[] = {
      {"zero segments", {{1, 2}, {3, 4}}, 0, {{1, 2}}},
      {"one control point", {{5, 7}}, 3, {{5, 7}, {5, 7}, {5, 7}, {5, 7}}},
      {"straight line", {{0, 0}, {4, 8}}, 4, {{0, 0}, {1, 2}, {2, 4}, {3, 6}, {4, 8}}},
      {"quadratic", {{0, 0}, {1, 2}, {2, 0}}, 2, {{0, 0}, {1, 1}, {2, 0}}},
      {"cubic", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 4,
       {{0, 0}, {0.15625, 0.5625}, {0.5, 0.75}, {0.84375, 0.5625}, {1, 0}}},
  };
  for (const auto& c : cases) expectPoints(helpers::bezier(c.controls, c.segments), c.expected, c.what);
}

TEST(Bezier, StartsWithTheFirstControlPointItselfAndEndsOnTheLast) {
  const Points controls{{0.3, 0.7}, {9, -4}, {2.5, 6}};
  const Points points = helpers::bezier(controls, 7);
  ASSERT_EQ(points.size(), 8u);
  // The first point is compared exactly, while the last is the outcome of arithmetic and may
  // differ by rounding.
  EXPECT_EQ(points.front(), controls.front());
  EXPECT_NEAR(points.back().x, 2.5, 1e-12);
  EXPECT_NEAR(points.back().y, 6, 1e-12);
  EXPECT_TRUE(helpers::bezier({}, 3).empty());
}

// The samples start at the smallest x and go up by one, so a start at 0.5 gives 0.5, 1.5, 2.5 and
// 3.5. For the symmetric case the second derivative is 0 at both ends and -1.5 at the middle knot,
// which lifts the value at x = 1 from 1 on the straight line to 1.375.
TEST(Spline, SamplesTheNaturalSplineAtStepsOfOne) {
  struct Case {
    const char* what;
    Points points;
    std::vector<double> xs, ys;
  } cases[] = {
      {"two points: the straight line", {{0, 0}, {3, 3}}, {0, 1, 2, 3}, {0, 1, 2, 3}},
      {"symmetric", {{0, 0}, {2, 2}, {4, 0}}, {0, 1, 2, 3, 4}, {0, 1.375, 2, 1.375, 0}},
      {"four points", {{0, 0}, {2, 1}, {3, 3}, {6, 0}}, {0, 1, 2, 3, 4, 5, 6},
       {0, 1.0 / 47, 1, 3, 159.0 / 47, 99.0 / 47, 0}},
      {"from a smallest x of 0.5", {{0.5, 0}, {1.5, 1}, {3.5, 0}}, {0.5, 1.5, 2.5, 3.5}, {0, 1, 0.875, 0}},
      {"unsorted input", {{4, 0}, {0, 0}, {2, 2}}, {0, 1, 2, 3, 4}, {0, 1.375, 2, 1.375, 0}},
  };
  // The cases are taken by non-const reference because spline sorts the vector it is handed.
  for (auto& c : cases) {
    const Points samples = helpers::spline(c.points);
    ASSERT_EQ(samples.size(), c.xs.size()) << c.what;
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      EXPECT_NEAR(samples[i].x, c.xs[i], 1e-9) << c.what << " at " << i;
      EXPECT_NEAR(samples[i].y, c.ys[i], 1e-9) << c.what << " at " << i;
    }
  }
}

TEST(Spline, SortsTheCallersPointsInPlaceAndPassesThroughEachOfThem) {
  Points points{{6, 0}, {2, 1}, {0, 0}, {3, 3}};
  const Points samples = helpers::spline(points);
  expectPoints(points, {{0, 0}, {2, 1}, {3, 3}, {6, 0}}, "sorted in place");
  // With x starting at 0 and steps of one, sample i lies at x = i, so a whole-numbered x can serve
  // as the index.
  for (const auto& p : points) EXPECT_NEAR(samples[static_cast<std::size_t>(p.x)].y, p.y, 1e-9) << p.x;
  EXPECT_EQ(ys(samples).size(), 7u);
}

TEST(Spline, RaisesOnTooFewPointsEqualXAndValuesThatAreNotFinite) {
  struct Case {
    const char* what;
    Points points;
    std::string message;
  } cases[] = {
      {"none", {}, "A minimum of two points"},
      {"one", {{1, 1}}, "A minimum of two points"},
      {"equal x", {{0, 0}, {1, 1}, {1, 2}}, "Two points with the same x"},
      {"infinite x", {{0, 0}, {std::numeric_limits<double>::infinity(), 1}}, "A point that is not finite"},
  };
  for (auto& c : cases) {
    try {
      helpers::spline(c.points);
      // Reached only if nothing was thrown. The failure is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.what;
    }
  }
}
