/*
 * Declares timed actions that move, scale, turn, fade, tint, jump or curve a node. Constructors
 * only store the goal; what depends on the target's current state is left to startWithTarget(),
 * which has to run before the first update(). clone() builds a new action from constructor
 * arguments alone, so a copy carries no progress and can be started on another target. For moves,
 * jumps and curves the absolute action derives from the relative one and keeps its goal in a
 * separate field; for scaling the relative action derives from the absolute one.
 */
#pragma once
// Actions over time that change one property of the target.
// "By" actions are relative and stack with other actions on the same
// property; "To" actions end exactly at their target value.
#include <cstdint>

#include "engine/scene/Action.h"

namespace engine {

// Overrides neither startWithTarget() nor update(), so it takes up time, for example in a chain of
// actions, and touches no property.
class DelayTime : public ActionInterval {
 public:
  explicit DelayTime(float duration) : ActionInterval(duration) {}
  ActionPtr clone() const override { return make<DelayTime>(duration_); }
};

class MoveBy : public ActionInterval {
 public:
  MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
  ActionPtr clone() const override { return make<MoveBy>(duration_, delta_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 delta_;
  // Belongs to one run, so clone() leaves it out.
  Vec2 start_;
  Vec2 previous_;
};

class MoveTo : public MoveBy {
 public:
  // The delta is left at zero because the distance to end_ depends on where the target stands when
  // the action starts.
  MoveTo(float duration, Vec2 end) : MoveBy(duration, {}), end_(end) {}
  // Must pass end_, not the inherited delta_, which is not the goal this action was given.
  ActionPtr clone() const override { return make<MoveTo>(duration_, end_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 end_;
};

class ScaleTo : public ActionInterval {
 public:
  ScaleTo(float duration, float s) : ScaleTo(duration, s, s) {}
  ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
  ActionPtr clone() const override { return make<ScaleTo>(duration_, endX_, endY_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float endX_, endY_;
  // Placeholders until startWithTarget(); the constructor has no target to read a scale from.
  float startX_ = 1.f, startY_ = 1.f;
};

// Multiplies the scale at start by (sx, sy).
class ScaleBy : public ScaleTo {
 public:
  ScaleBy(float duration, float s) : ScaleBy(duration, s, s) {}
  // The factors also go to the base as its end scale, but byX_ and byY_ keep them apart from endX_
  // and endY_. clone() reads the kept pair, so a copy has the same factors whatever the end scale
  // holds by then. A factor of 2 on a target at scale 1.5 means an end scale of 3.
  ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
  ActionPtr clone() const override { return make<ScaleBy>(duration_, byX_, byY_); }
  void startWithTarget(Node* target) override;

 private:
  float byX_, byY_;
};

// Turns the short way round to the target angle (degrees, clockwise).
class RotateTo : public ActionInterval {
 public:
  RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
  ActionPtr clone() const override { return make<RotateTo>(duration_, end_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float end_;
  // From 350 to 10 degrees the short way is +20, not -340.
  float start_ = 0.f, diff_ = 0.f;
};

class RotateBy : public ActionInterval {
 public:
  // The angle is stored as given, without wrapping, so 720 is not reduced to 0.
  RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
  ActionPtr clone() const override { return make<RotateBy>(duration_, delta_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float delta_;
  float start_ = 0.f;
};

class FadeTo : public ActionInterval {
 public:
  // The range is 0 to 255, and a larger int wraps on conversion: 256 arrives as 0.
  FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
  ActionPtr clone() const override { return make<FadeTo>(duration_, end_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  std::uint8_t end_;
  std::uint8_t start_ = 255;
};

// Adds no start of its own, so it begins just as FadeTo does; nothing here first sets the target
// to transparent.
class FadeIn : public FadeTo {
 public:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
  ActionPtr clone() const override { return make<FadeIn>(duration_); }
};

class FadeOut : public FadeTo {
 public:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
  // Each subclass needs its own clone(); the inherited one would return a plain FadeTo.
  ActionPtr clone() const override { return make<FadeOut>(duration_); }
};

class TintTo : public ActionInterval {
 public:
  TintTo(float duration, Color3B color) : ActionInterval(duration), end_(color) {}
  ActionPtr clone() const override { return make<TintTo>(duration_, end_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B end_;
  Color3B start_;
};

// `jumps` parabolic hops of `height` while moving by `delta`.
class JumpBy : public ActionInterval {
 public:
  JumpBy(float duration, Vec2 delta, float height, int jumps)
      : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
  ActionPtr clone() const override { return make<JumpBy>(duration_, delta_, height_, jumps_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 delta_;
  float height_;
  int jumps_;
  Vec2 start_;
  Vec2 previous_;
};

class JumpTo : public JumpBy {
 public:
  JumpTo(float duration, Vec2 end, float height, int jumps)
      : JumpBy(duration, {}, height, jumps), end_(end) {}
  ActionPtr clone() const override { return make<JumpTo>(duration_, end_, height_, jumps_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 end_;
};

// The same struct serves both curve actions. For a target at (100, 0), an end of (50, 0) leads to
// (150, 0) with BezierBy and to (50, 0) with BezierTo.
struct BezierConfig {
  Vec2 control1;
  Vec2 control2;
  Vec2 end;
};

// Cubic Bezier from the start position; the points are relative to it.
class BezierBy : public ActionInterval {
 public:
  BezierBy(float duration, BezierConfig config) : ActionInterval(duration), config_(config) {}
  ActionPtr clone() const override { return make<BezierBy>(duration_, config_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  BezierConfig config_;
  Vec2 start_;
  Vec2 previous_;
};

// The same with absolute points.
class BezierTo : public BezierBy {
 public:
  // Until startWithTarget() runs, the inherited config_ holds absolute points too. absolute_ keeps
  // the caller's points for clone().
  BezierTo(float duration, BezierConfig config) : BezierBy(duration, config), absolute_(config) {}
  ActionPtr clone() const override { return make<BezierTo>(duration_, absolute_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  BezierConfig absolute_;
};

}  // namespace engine
