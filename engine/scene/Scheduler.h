#pragma once
// Timers and per-frame updates, all on the one engine thread.
//
// A timer or update bound to a node counts only while that node runs and is
// not paused, and is dropped at the node's cleanup (or destruction): its
// callback never runs after that. A target of null means global.
//
// Anything scheduled while update() dispatches first runs in a later frame.
// A node-bound callback keeps its node alive until it returns, so it may take
// the node off the stage.
// Every callback runs through the error boundary: a throw is reported and the
// remaining callbacks still run.
//
// Long frames: a repeating timer fires at most once per frame. Its callback
// gets the time since it last fired; fires missed inside one long frame are
// dropped, and the remainder is carried so later fires stay on the interval.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class Scheduler {
 public:
  using Callback = std::function<void(float dt)>;
  static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
  // Priority of the engine's own updates that must run before anything else.
  static constexpr int kPrioritySystem = std::numeric_limits<int>::min();

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Repeating timer: first fire after `delay` (0: after `interval`), then
  // every `interval` seconds (0: every frame); fires repeat+1 times in all.
  // A (target, key) pair already scheduled is replaced. An empty key makes
  // an anonymous timer that replaces nothing and cannot be unscheduled by key.
  void schedule(Callback callback, Node* target, float interval, unsigned repeat, float delay,
                const std::string& key);
  // One call after `delay` seconds (0: the next frame).
  void scheduleOnce(std::function<void()> callback, Node* target, float delay, const std::string& key);
  void unschedule(const std::string& key, Node* target);
  bool isScheduled(const std::string& key, Node* target) const;

  // Per-frame update calling node->update(dt); lower priority runs first,
  // equal priorities in the order scheduled.
  void scheduleUpdate(Node* target, int priority);
  void unscheduleUpdate(Node* target);
  // Global per-frame hook by key (engine services: audio ends, HTTP replies).
  void scheduleUpdate(const std::string& key, int priority, Callback callback);
  void unscheduleUpdate(const std::string& key);

  // Runs fn at the start of the next frame's update.
  void performInNextFrame(std::function<void()> fn);

  // Everything bound to the node: timers and its update.
  void unscheduleAllForTarget(Node* target);
  // All timers, node updates and next-frame calls; keyed global updates
  // (engine services) stay.
  void unscheduleAll();

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(Node* target) const;

  // Order within a frame: next-frame calls queued before it, per-frame
  // updates by priority, then timers in the order they were scheduled.
  void update(float dt);

 private:
  struct Timer;
  struct Update;
  void addUpdate(std::shared_ptr<Update> u);
  void activatePending();
  void prune();
  bool targetActive(Node* target) const;

  std::vector<std::shared_ptr<Timer>> timers_;
  std::vector<std::shared_ptr<Timer>> pendingTimers_;
  std::vector<std::shared_ptr<Update>> updates_;
  std::vector<std::shared_ptr<Update>> pendingUpdates_;
  std::vector<std::function<void()>> nextFrame_;
  std::unordered_map<Node*, bool> paused_;  // target -> paused
  bool dispatching_ = false;
  bool dirty_ = false;
};

}  // namespace engine
