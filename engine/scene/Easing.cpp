/*
 * Maps linear progress to curved progress and feeds the result to a wrapped action. Ease owns the
 * timing: its duration is copied from the inner action, and on each update() it bends t through
 * ease() and calls the inner update() directly, so the inner action's own clock is not stepped.
 * Start and stop are passed on so that the inner action can capture and release its target.
 */
#include "engine/scene/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabolas of equal curvature, each touching 1 where it meets the next. As n equals d
// squared, the first reaches 1 at t = 1/d. The added constants are the low points of the later
// arcs: t = 0.5 falls in the second and gives about 0.7656.
float bounceOut(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The shift of a quarter period puts the sine at -1 when t is 1, so the curve ends at exactly the
// peak of its growing wave, 1.
float elasticIn(float t, float p) {
  float s = p / 4.f;
  t -= 1.f;
  return -std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / p);
}

float elasticOut(float t, float p) {
  float s = p / 4.f;
  return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / p) + 1.f;
}

}  // namespace

float ease(EaseType type, float t, float param) {
  // The ends are fixed here because some formulas miss them: ExponentialIn would give 2^-10 at 0.
  // Between the ends, the Back and Elastic curves can leave the range 0..1.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  // Zero or a negative param, such as the default -1, selects the default value.
  const float period = param > 0.f ? param : 0.3f;
  const float rate = param > 0.f ? param : 2.f;
  switch (type) {
    case EaseType::SineIn: return 1.f - std::cos(t * kPi / 2.f);
    case EaseType::SineOut: return std::sin(t * kPi / 2.f);
    case EaseType::SineInOut: return -0.5f * (std::cos(kPi * t) - 1.f);
    case EaseType::QuadIn: return t * t;
    case EaseType::QuadOut: return 1.f - (1.f - t) * (1.f - t);
    case EaseType::QuadInOut: return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
    case EaseType::CubicIn: return t * t * t;
    case EaseType::CubicOut: return 1.f - std::pow(1.f - t, 3.f);
    case EaseType::CubicInOut: return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
    case EaseType::ExponentialIn: return std::pow(2.f, 10.f * (t - 1.f));
    case EaseType::ExponentialOut: return 1.f - std::pow(2.f, -10.f * t);
    case EaseType::ExponentialInOut:
      return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
    case EaseType::BackIn: return (kBack + 1.f) * t * t * t - kBack * t * t;
    case EaseType::BackOut: {
      float u = t - 1.f;
      return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
    }
    case EaseType::BackInOut: {
      constexpr float c = kBack * 1.525f;
      float u = 2.f * t;
      // The first half dips below zero before rising: t = 0.25 gives about -0.1.
      if (t < 0.5f) return u * u * ((c + 1.f) * u - c) / 2.f;
      u -= 2.f;
      return (u * u * ((c + 1.f) * u + c) + 2.f) / 2.f;
    }
    case EaseType::ElasticIn: return elasticIn(t, period);
    case EaseType::ElasticOut: return elasticOut(t, period);
    case EaseType::ElasticInOut: {
      // u runs from -1 to 1, and at u = 0 the wave is -1, so both branches meet at 0.5.
      float u = 2.f * t - 1.f;
      float s = period / 4.f;
      float wave = std::sin((u - s) * 2.f * kPi / period);
      return u < 0.f ? -0.5f * std::pow(2.f, 10.f * u) * wave : 0.5f * std::pow(2.f, -10.f * u) * wave + 1.f;
    }
    // The In form is the Out form turned around: time runs backwards and the result is subtracted
    // from 1.
    case EaseType::BounceIn: return 1.f - bounceOut(1.f - t);
    case EaseType::BounceOut: return bounceOut(t);
    case EaseType::BounceInOut:
      return t < 0.5f ? (1.f - bounceOut(1.f - 2.f * t)) / 2.f : (1.f + bounceOut(2.f * t - 1.f)) / 2.f;
    case EaseType::RateIn: return std::pow(t, rate);
    // The inverse power of RateIn: with rate 2, t = 0.25 gives 0.5.
    case EaseType::RateOut: return std::pow(t, 1.f / rate);
    case EaseType::RateInOut: {
      float u = 2.f * t;
      return u < 1.f ? 0.5f * std::pow(u, rate) : 1.f - 0.5f * std::pow(2.f - u, rate);
    }
  }
  // Reached only by a value outside the enumerators, which then runs linearly.
  return t;
}

// The base is initialised first, so the duration is read before inner is moved away.
Ease::Ease(ActionIntervalPtr inner, EaseType type, float param)
    : ActionInterval(inner ? inner->getDuration() : 0.f), inner_(std::move(inner)), type_(type), param_(param) {}

ActionPtr Ease::clone() const {
  return make<Ease>(inner_ ? std::static_pointer_cast<ActionInterval>(inner_->clone()) : nullptr, type_, param_);
}

void Ease::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (inner_) inner_->startWithTarget(target);
}

void Ease::stop() {
  if (inner_ && target_) inner_->stop();
  ActionInterval::stop();
}

void Ease::update(float t) {
  if (inner_ && target_) inner_->update(ease(type_, t, param_));
}

}  // namespace engine
