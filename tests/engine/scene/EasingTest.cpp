/*
 * Checks the single-precision ease() against reference curves computed in double precision.
 * curves() pairs each tested EaseType with a name for failure messages and a closed form, and two
 * tests walk that table: one for the exact ends and the clamping outside 0..1, one for sampled
 * points in between. A last test looks at shapes and at the optional parameter, which the table
 * leaves at its default.
 */
#include "engine/scene/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace engine {
namespace {

constexpr double pi = std::numbers::pi;

// Closed forms, written out independently in double precision.
double bounceOut(double t) {
  // 7.5625 is 2.75 squared, so the first arc reaches exactly 1 at t = 1/2.75. The later arcs are
  // the same parabola moved sideways and lifted so that they meet at 1: at t = 2/2.75 the second
  // gives 7.5625 * (0.5/2.75)^2 + 0.75 = 0.25 + 0.75.
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
  if (t < 2.5 / 2.75) return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
  return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}

struct Curve {
  EaseType type;
  const char* name;
  std::function<double(double)> f;
};

std::vector<Curve> curves() {
  // Locals of this function, so the lambdas that use them capture by value; a reference would
  // dangle once the table is returned. pi has namespace scope and needs no capture.
  const double s = 1.70158, s2 = s * 1.525, p = 0.3;
  return {
      {EaseType::SineIn, "SineIn", [](double t) { return 1 - std::cos(t * pi / 2); }},
      {EaseType::SineOut, "SineOut", [](double t) { return std::sin(t * pi / 2); }},
      {EaseType::SineInOut, "SineInOut", [](double t) { return (1 - std::cos(pi * t)) / 2; }},
      {EaseType::QuadIn, "QuadIn", [](double t) { return t * t; }},
      {EaseType::QuadOut, "QuadOut", [](double t) { return t * (2 - t); }},
      {EaseType::QuadInOut, "QuadInOut", [](double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }},
      {EaseType::CubicIn, "CubicIn", [](double t) { return t * t * t; }},
      {EaseType::CubicOut, "CubicOut", [](double t) { return (t - 1) * (t - 1) * (t - 1) + 1; }},
      {EaseType::CubicInOut, "CubicInOut",
       [](double t) { return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }},
      {EaseType::ExponentialIn, "ExponentialIn", [](double t) { return std::pow(2, 10 * t - 10); }},
      {EaseType::ExponentialOut, "ExponentialOut", [](double t) { return 1 - std::pow(2, -10 * t); }},
      {EaseType::ExponentialInOut, "ExponentialInOut",
       [](double t) { return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, 10 - 20 * t)) / 2; }},
      {EaseType::BackIn, "BackIn", [=](double t) { return t * t * ((s + 1) * t - s); }},
      {EaseType::BackOut, "BackOut", [=](double t) { double u = t - 1; return u * u * ((s + 1) * u + s) + 1; }},
      {EaseType::BackInOut, "BackInOut",
       [=](double t) {
         // Doubling t lets each half run its own back curve. At t = 0.5, u is 1 and takes the
         // second branch as -1, giving 0.5 * (-1 + 2) = 0.5, so the halves join without a jump.
         double u = 2 * t;
         if (u < 1) return 0.5 * u * u * ((s2 + 1) * u - s2);
         u -= 2;
         return 0.5 * (u * u * ((s2 + 1) * u + s2) + 2);
       }},
      {EaseType::ElasticIn, "ElasticIn",
       [=](double t) { return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - p / 4) * 2 * pi / p); }},
      {EaseType::ElasticOut, "ElasticOut",
       [=](double t) { return std::pow(2, -10 * t) * std::sin((t - p / 4) * 2 * pi / p) + 1; }},
      {EaseType::ElasticInOut, "ElasticInOut",
       [=](double t) {
         double u = 2 * t - 1;
         double w = std::sin((u - p / 4) * 2 * pi / p);
         // At t = 0.5, u is 0 and w is sin(-pi/2) = -1, so the second branch gives -0.5 + 1 = 0.5.
         return u < 0 ? -0.5 * std::pow(2, 10 * u) * w : 0.5 * std::pow(2, -10 * u) * w + 1;
       }},
      {EaseType::BounceIn, "BounceIn", [](double t) { return 1 - bounceOut(1 - t); }},
      {EaseType::BounceOut, "BounceOut", bounceOut},
      {EaseType::BounceInOut, "BounceInOut",
       [](double t) { return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2; }},
      {EaseType::RateIn, "RateIn", [](double t) { return t * t; }},
      {EaseType::RateOut, "RateOut", [](double t) { return std::sqrt(t); }},
      {EaseType::RateInOut, "RateInOut",
       [](double t) { return t < 0.5 ? 0.5 * (2 * t) * (2 * t) : 1 - 0.5 * (2 - 2 * t) * (2 - 2 * t); }},
  };
}

TEST(Easing, EndsAreExact) {
  for (const auto& c : curves()) {
    // Exact equality needs the ends pinned in ease() itself: the plain formula for ExponentialIn
    // gives 2^-10, about 0.001, at t = 0.
    EXPECT_EQ(ease(c.type, 0.f), 0.f) << c.name;
    EXPECT_EQ(ease(c.type, 1.f), 1.f) << c.name;
    EXPECT_EQ(ease(c.type, -0.5f), 0.f) << c.name;
    EXPECT_EQ(ease(c.type, 1.5f), 1.f) << c.name;
  }
}

TEST(Easing, SampledPointsMatchClosedForms) {
  // The samples stay strictly between 0 and 1, since at the ends some closed forms miss the exact
  // value by about 0.001, far more than the tolerance below.
  const float samples[] = {0.05f, 0.1f, 0.2f, 0.25f, 0.3f, 0.4f, 0.45f, 0.5f,
                           0.55f, 0.6f, 0.7f, 0.75f, 0.8f, 0.9f, 0.95f};
  for (const auto& c : curves()) {
    for (float t : samples) {
      EXPECT_NEAR(ease(c.type, t), c.f(t), 2e-5) << c.name << " at " << t;
    }
  }
}

TEST(Easing, KnownShapes) {
  // Back overshoots below 0 at the start of BackIn and above 1 in BackOut.
  EXPECT_LT(ease(EaseType::BackIn, 0.2f), 0.f);
  EXPECT_GT(ease(EaseType::BackOut, 0.8f), 1.f);
  // Bounce touches 1 at the end of its first arc.
  EXPECT_NEAR(ease(EaseType::BounceOut, 1 / 2.75f), 1.f, 1e-5);
  // Every in-out curve passes the middle.
  for (EaseType t : {EaseType::SineInOut, EaseType::QuadInOut, EaseType::CubicInOut, EaseType::ExponentialInOut,
                     EaseType::BackInOut, EaseType::BounceInOut, EaseType::RateInOut}) {
    EXPECT_NEAR(ease(t, 0.5f), 0.5f, 1e-5);
  }
  // Parameters: elastic period and rate.
  EXPECT_NEAR(ease(EaseType::RateIn, 0.5f, 3.f), 0.125f, 1e-6);
  // By the closed form, period 0.3 gives 1 - 0.125 = 0.875 at t = 0.3, while period 0.45 gives 1 +
  // 0.125 * 0.5 = 1.0625.
  EXPECT_NE(ease(EaseType::ElasticOut, 0.3f, 0.45f), ease(EaseType::ElasticOut, 0.3f));
}

}  // namespace
}  // namespace engine
