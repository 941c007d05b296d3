#pragma once
// Base classes of actions. Run one with node->runAction(make<MoveTo>(...));
// clone() gives a fresh copy to run on another node. Interval actions map
// elapsed time to update(t) with t in 0..1; the last step always calls
// update(1), so end values are exact.
#include <memory>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Action {
 public:
  static constexpr int kInvalidTag = -1;
  virtual ~Action() = default;

  virtual ActionPtr clone() const = 0;
  virtual void startWithTarget(Node* target);
  // Ends the action early or after its last step; the target is forgotten.
  virtual void stop();
  virtual bool isDone() const { return true; }
  // Advances by dt seconds (called once per frame by the action manager).
  virtual void step(float dt) = 0;
  // Applies progress t (0..1) to the target.
  virtual void update(float t) { (void)t; }

  Node* getTarget() const { return target_; }
  // The node the action was started with (kept after stop()).
  Node* getOriginalTarget() const { return originalTarget_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }

 protected:
  explicit FiniteTimeAction(float duration) : duration_(duration < 0.f ? 0.f : duration) {}
  float duration_;
};
using FiniteTimeActionPtr = std::shared_ptr<FiniteTimeAction>;

// Takes no time: its whole effect happens at the first step.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  bool isDone() const override { return done_; }
  void step(float dt) override;

 protected:
  ActionInstant() : FiniteTimeAction(0.f) {}

 private:
  bool done_ = false;
};

class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  bool isDone() const override { return elapsed_ >= duration_ && started_; }
  void step(float dt) override;
  float getElapsed() const { return elapsed_; }

 protected:
  explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

 private:
  float elapsed_ = 0.f;
  bool started_ = false;
};
using ActionIntervalPtr = std::shared_ptr<ActionInterval>;

}  // namespace engine
