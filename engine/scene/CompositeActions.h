#pragma once
// Actions made of other actions. The children are cloned when the composite
// is cloned. Built with make<Sequence>(a, b, c) or from a vector.
#include <type_traits>
#include <vector>

#include "engine/scene/Action.h"

namespace engine {

// One after another; zero-length children all complete in the same step.
class Sequence : public ActionInterval {
 public:
  explicit Sequence(std::vector<FiniteTimeActionPtr> actions);
  template <typename... A>
    requires(sizeof...(A) > 0 && (std::is_convertible_v<A, FiniteTimeActionPtr> && ...))
  explicit Sequence(A... actions) : Sequence(std::vector<FiniteTimeActionPtr>{std::move(actions)...}) {}
  ActionPtr clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::vector<FiniteTimeActionPtr> actions_;
  std::vector<float> ends_;  // end time of each child
  std::size_t current_ = 0;
  bool currentStarted_ = false;
};

// All at once; lasts as long as the longest child.
class Spawn : public ActionInterval {
 public:
  explicit Spawn(std::vector<FiniteTimeActionPtr> actions);
  template <typename... A>
    requires(sizeof...(A) > 0 && (std::is_convertible_v<A, FiniteTimeActionPtr> && ...))
  explicit Spawn(A... actions) : Spawn(std::vector<FiniteTimeActionPtr>{std::move(actions)...}) {}
  ActionPtr clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::vector<FiniteTimeActionPtr> actions_;
  std::vector<bool> finished_;
};

// Runs the inner action `times` times.
class Repeat : public ActionInterval {
 public:
  Repeat(FiniteTimeActionPtr inner, unsigned times);
  ActionPtr clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  FiniteTimeActionPtr inner_;
  unsigned times_;
  unsigned done_ = 0;
  bool innerStarted_ = false;
};

// Restarts the inner action whenever it ends; never done. Leftover time of a
// cycle carries into the next one.
class RepeatForever : public Action {
 public:
  explicit RepeatForever(ActionIntervalPtr inner);
  ActionPtr clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return false; }
  void step(float dt) override;

 private:
  ActionIntervalPtr inner_;
};

// Runs the inner action at `speed` times the normal rate.
class Speed : public Action {
 public:
  Speed(ActionPtr inner, float speed);
  ActionPtr clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override;
  void step(float dt) override;
  float getSpeed() const { return speed_; }
  void setSpeed(float s) { speed_ = s; }

 private:
  ActionPtr inner_;
  float speed_;
};

}  // namespace engine
