#pragma once
// Easing curves: functions of progress t in 0..1 with f(0) = 0 and f(1) = 1,
// and the action wrapper that applies one to an interval action.
#include "engine/scene/Action.h"

namespace engine {

enum class EaseType {
  SineIn, SineOut, SineInOut,
  QuadIn, QuadOut, QuadInOut,
  CubicIn, CubicOut, CubicInOut,
  ExponentialIn, ExponentialOut, ExponentialInOut,
  BackIn, BackOut, BackInOut,
  ElasticIn, ElasticOut, ElasticInOut,
  BounceIn, BounceOut, BounceInOut,
  // t^rate curves; `param` is the rate.
  RateIn, RateOut, RateInOut,
};

// `param`: the period of the elastic curves (default 0.3), the rate of the
// rate curves (default 2); other curves ignore it.
float ease(EaseType type, float t, float param = -1.f);

// Wraps an interval action and bends its progress.
class Ease : public ActionInterval {
 public:
  Ease(ActionIntervalPtr inner, EaseType type, float param = -1.f);
  ActionPtr clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  EaseType getType() const { return type_; }

 private:
  ActionIntervalPtr inner_;
  EaseType type_;
  float param_;
};

// Named wrappers: make<EaseBackOut>(make<ScaleTo>(0.5f, 0.f)).
template <EaseType Type>
class EaseOf : public Ease {
 public:
  explicit EaseOf(ActionIntervalPtr inner, float param = -1.f) : Ease(std::move(inner), Type, param) {}
};

using EaseSineIn = EaseOf<EaseType::SineIn>;
using EaseSineOut = EaseOf<EaseType::SineOut>;
using EaseSineInOut = EaseOf<EaseType::SineInOut>;
using EaseQuadIn = EaseOf<EaseType::QuadIn>;
using EaseQuadOut = EaseOf<EaseType::QuadOut>;
using EaseQuadInOut = EaseOf<EaseType::QuadInOut>;
using EaseCubicIn = EaseOf<EaseType::CubicIn>;
using EaseCubicOut = EaseOf<EaseType::CubicOut>;
using EaseCubicInOut = EaseOf<EaseType::CubicInOut>;
using EaseExponentialIn = EaseOf<EaseType::ExponentialIn>;
using EaseExponentialOut = EaseOf<EaseType::ExponentialOut>;
using EaseExponentialInOut = EaseOf<EaseType::ExponentialInOut>;
using EaseBackIn = EaseOf<EaseType::BackIn>;
using EaseBackOut = EaseOf<EaseType::BackOut>;
using EaseBackInOut = EaseOf<EaseType::BackInOut>;
using EaseElasticIn = EaseOf<EaseType::ElasticIn>;
using EaseElasticOut = EaseOf<EaseType::ElasticOut>;
using EaseElasticInOut = EaseOf<EaseType::ElasticInOut>;
using EaseBounceIn = EaseOf<EaseType::BounceIn>;
using EaseBounceOut = EaseOf<EaseType::BounceOut>;
using EaseBounceInOut = EaseOf<EaseType::BounceInOut>;
using EaseIn = EaseOf<EaseType::RateIn>;
using EaseOut = EaseOf<EaseType::RateOut>;
using EaseInOut = EaseOf<EaseType::RateInOut>;

}  // namespace engine
