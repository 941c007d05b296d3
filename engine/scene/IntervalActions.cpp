/*
 * Interval actions read the target's starting state in startWithTarget() and then, on each
 * update(t), compute a value from that state and write it to the node. Because the state is read
 * at every start, the same action can be run again from wherever the node then is. The "To"
 * variants of move, jump and curve turn their absolute end into an offset at the start and reuse
 * the "By" code for the way there. Updates without a target are ignored.
 */
#include "engine/scene/IntervalActions.h"

#include <cmath>

namespace engine {
namespace {
float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Bernstein form: t = 0 gives a and t = 1 gives d, with b and c pulling the path between them.
float cubicBezier(float a, float b, float c, float d, float t) {
  float u = 1.f - t;
  return u * u * u * a + 3.f * t * u * u * b + 3.f * t * t * u * c + t * t * t * d;
}
}  // namespace

// Relative moves stack: what other actions moved the target since the last
// step is carried along.
void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
  if (!target_) return;
  Vec2 current = target_->getPosition();
  // Whatever moved the node since the last step shifts the start too. For a move of 100 from 0, t
  // = 0.5 writes 50; if another action pushes the node to 60, start_ becomes 10 and t = 0.6 writes
  // 70.
  start_ += current - previous_;
  Vec2 next = t >= 1.f ? start_ + delta_ : start_ + delta_ * t;
  target_->setPosition(next);
  previous_ = next;
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  delta_ = end_ - target->getPosition();
}

void MoveTo::update(float t) {
  if (!target_) return;
  // Writes the end itself, because start_ may have shifted with other movements and start plus
  // offset would then land elsewhere.
  if (t >= 1.f) {
    target_->setPosition(end_);
    return;
  }
  MoveBy::update(t);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  if (t >= 1.f) target_->setScale(endX_, endY_);
  else target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  endX_ = startX_ * byX_;
  endY_ = startY_ * byY_;
}

// Picks the shorter way round. From 350 to 10 the raw difference is -340, which becomes +20, so
// the rotation ends at 370: the same direction as 10, but not the same number.
void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  start_ = std::fmod(start_, 360.f);
  diff_ = end_ - start_;
  diff_ = std::fmod(diff_, 360.f);
  if (diff_ > 180.f) diff_ -= 360.f;
  if (diff_ < -180.f) diff_ += 360.f;
}

void RotateTo::update(float t) {
  if (!target_) return;
  target_->setRotation(t >= 1.f ? start_ + diff_ : start_ + diff_ * t);
}

// The angle is not reduced, so 720 makes two full turns. Unlike the moves, rotation changes made
// by others meanwhile are overwritten.
void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  if (t >= 1.f) {
    target_->setOpacity(end_);
    return;
  }
  // Interpolated in float so that a fade can go down as well as up, then rounded: 255 to 0 at t =
  // 0.25 is 191.25, stored as 191.
  float v = lerp(static_cast<float>(start_), static_cast<float>(end_), t);
  target_->setOpacity(static_cast<std::uint8_t>(std::lround(v)));
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getColor();
}

void TintTo::update(float t) {
  if (!target_) return;
  if (t >= 1.f) {
    target_->setColor(end_);
    return;
  }
  // Each colour channel is interpolated and rounded by itself.
  auto ch = [t](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(lerp(a, b, t)));
  };
  target_->setColor({ch(start_.r, end_.r), ch(start_.g, end_.g), ch(start_.b, end_.b)});
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
  if (!target_) return;
  Vec2 current = target_->getPosition();
  start_ += current - previous_;
  Vec2 next;
  if (t >= 1.f) {
    next = start_ + delta_;
  } else {
    // frac is the position within the current jump, and 4 * frac * (1 - frac) is a parabola that
    // is 0 at both ends and 1 in the middle. With two jumps, height 50 and t = 0.25, frac is 0.5,
    // so y is 50 plus a quarter of delta_.y.
    float frac = std::fmod(t * jumps_, 1.f);
    float y = height_ * 4.f * frac * (1.f - frac) + delta_.y * t;
    next = start_ + Vec2{delta_.x * t, y};
  }
  target_->setPosition(next);
  previous_ = next;
}

// JumpBy must start first, as it sets start_ and previous_; only the offset differs here.
void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  delta_ = end_ - target->getPosition();
}

void JumpTo::update(float t) {
  if (!target_) return;
  if (t >= 1.f) {
    target_->setPosition(end_);
    return;
  }
  JumpBy::update(t);
}

void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t) {
  if (!target_) return;
  Vec2 current = target_->getPosition();
  start_ += current - previous_;
  const BezierConfig& c = config_;
  // The curve is computed as an offset from the start, hence the first control value of 0.
  Vec2 offset = t >= 1.f ? c.end
                         : Vec2{cubicBezier(0.f, c.control1.x, c.control2.x, c.end.x, t),
                                cubicBezier(0.f, c.control1.y, c.control2.y, c.end.y, t)};
  Vec2 next = start_ + offset;
  target_->setPosition(next);
  previous_ = next;
}

// absolute_ stays untouched and config_ is rebuilt at each start. From x = 10 with an end at x =
// 110 the offset is 100; a later start from x = 50 gets 60 and still ends at the same point.
void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  Vec2 s = target->getPosition();
  config_ = {absolute_.control1 - s, absolute_.control2 - s, absolute_.end - s};
}

void BezierTo::update(float t) {
  if (!target_) return;
  if (t >= 1.f) {
    target_->setPosition(absolute_.end);
    return;
  }
  BezierBy::update(t);
}

}  // namespace engine
