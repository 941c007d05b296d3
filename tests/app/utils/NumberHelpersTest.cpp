/*
 * Checks conversion of loose Json values to numbers and booleans, and a random number drawn in
 * fixed steps between two bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "app/utils/NumberHelpers.h"
#include "engine/base/Random.h"

namespace {

using engine::codec::Json;

TEST(NumberHelpers, ToNumberFallsBackToTheDefault) {
  // With 7 as the default, a 7 shows that the value was refused: 12a is not read as 12, and true
  // is not read as 1. Spaces around a number are accepted.
  const std::pair<Json, double> cases[] = {{Json(3), 3},    {Json(-2.5), -2.5}, {Json(" 12 "), 12}, {Json("12a"), 7},
                                           {Json(true), 7}, {Json(), 7},        {Json::array(), 7}, {Json("0"), 0}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(helpers::toNumber(value, 7), expected) << value;
  EXPECT_EQ(helpers::toNumber(Json("x"), 0), 0);
}

TEST(NumberHelpers, ToBool) {
  // Words match whole and in any case but are not trimmed. Numbers count as true above zero, so 1
  // is true while the text 1 is false.
  const std::pair<Json, bool> cases[] = {
      {Json(true), true},  {Json(false), false},      {Json("true"), true},   {Json("TRUE"), true},
      {Json("Yes"), true}, {Json("y"), true},         {Json("Y"), true},      {Json("no"), false},
      {Json("1"), false},  {Json(""), false},         {Json("yess"), false},  {Json(" true"), false},
      {Json(1), true},     {Json(0.5), true},         {Json(0), false},       {Json(-1), false},
      {Json(), false},     {Json::array({1}), false}, {Json::object(), false}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(helpers::toBool(value), expected) << value;
}

TEST(NumberHelpers, RandStaysWithinTheBoundsInSteps) {
  engine::random::seed(11);
  std::set<double> seen;
  for (int i = 0; i < 2000; ++i) {
    const double r = helpers::rand(0.0002, 0);  // either order
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 0.0002);
    seen.insert(r);
  }
  // The step is 0.0001, so this range holds three values, both bounds included. The set compares
  // doubles exactly, so a result off by a rounding error would appear as an extra entry.
  EXPECT_EQ(seen, (std::set<double>{0, 0.0001, 0.0002}));
  for (int i = 0; i < 200; ++i) {
    const double r = helpers::rand(-1.5, 2.25);
    EXPECT_GE(r, -1.5);
    EXPECT_LE(r, 2.25);
    // A multiple of the step becomes a whole number when scaled by 10000; the tolerance covers
    // binary rounding.
    EXPECT_NEAR(r * 10000, std::round(r * 10000), 1e-6);
  }
  EXPECT_EQ(helpers::rand(3, 3), 3);
  EXPECT_THROW(helpers::rand(0, std::numeric_limits<double>::infinity()), std::invalid_argument);
  EXPECT_THROW(helpers::rand(std::nan(""), 1), std::invalid_argument);
  // Finite bounds are refused too when the range is too wide.
  EXPECT_THROW(helpers::rand(0, 1e300), std::invalid_argument);
}

}  // namespace
