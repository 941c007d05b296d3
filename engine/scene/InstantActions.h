#pragma once
// Actions that act once, at their first step.
#include <functional>

#include "engine/scene/Action.h"

namespace engine {

// Runs the function through the error boundary.
class CallFunc : public ActionInstant {
 public:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  ActionPtr clone() const override { return make<CallFunc>(fn_); }
  void update(float t) override;

 private:
  std::function<void()> fn_;
};

class Show : public ActionInstant {
 public:
  ActionPtr clone() const override { return make<Show>(); }
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  ActionPtr clone() const override { return make<Hide>(); }
  void update(float t) override;
};

class Place : public ActionInstant {
 public:
  explicit Place(Vec2 position) : position_(position) {}
  ActionPtr clone() const override { return make<Place>(position_); }
  void update(float t) override;

 private:
  Vec2 position_;
};

// Removes the target from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
 public:
  explicit RemoveSelf(bool cleanup = true) : cleanup_(cleanup) {}
  ActionPtr clone() const override { return make<RemoveSelf>(cleanup_); }
  void update(float t) override;

 private:
  bool cleanup_;
};

}  // namespace engine
