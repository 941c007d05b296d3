#include "engine/scene/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  done_ = true;
  update(1.f);
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0.f;
  started_ = false;
}

void ActionInterval::step(float dt) {
  started_ = true;
  elapsed_ += dt;
  // The tolerance absorbs rounding in the sum of frame times, so an action
  // of a whole number of frames ends on its last frame.
  if (elapsed_ + 1e-6f >= duration_) elapsed_ = std::max(elapsed_, duration_);
  float t = duration_ > 0.f ? std::clamp(elapsed_ / duration_, 0.f, 1.f) : 1.f;
  update(t);
}

}  // namespace engine
