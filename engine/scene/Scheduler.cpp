/*
 * Runs queued next-frame calls, per-frame updates and timers from update(), in lists where
 * cancelling only marks an entry dead. While dispatching_ is set, new entries go to the pending
 * lists and nothing is erased, so the index loops stay valid; afterwards prune() drops the dead
 * and activatePending() merges the new. The paused_ map ties this together: scheduling for a node
 * gives it an entry, and a node without one counts as inactive.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/ErrorBoundary.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
constexpr double kTolerance = 1e-6;
}

struct Scheduler::Timer {
  Node* target = nullptr;
  std::string key;
  Callback callback;
  float interval = 0.f;
  float delay = 0.f;
  unsigned repeat = 0;  // fires left after the next one (kRepeatForever: endless)
  // Seconds gathered toward the next due time; a fire subtracts that due time and may carry the
  // rest.
  double elapsed = 0.0;
  // Real running time since the last fire, handed to the callback. It includes the time of dropped
  // fires, which elapsed discards, but not time spent paused.
  double sinceFire = 0.0;
  bool firstFire = true;
  bool dead = false;
  // Label for the error boundary. Only the pointer is kept, so it must be a string that outlives
  // the timer.
  const char* where = "timer";
};

// Either target is set and its own update() is called, or target is null and callback runs; a
// node-bound entry has an empty callback.
struct Scheduler::Update {
  Node* target = nullptr;  // null: keyed global update
  std::string key;
  int priority = 0;
  Callback callback;
  bool dead = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

bool Scheduler::targetActive(Node* target) const {
  if (!target) return true;
  // A missing entry means inactive, so a node's timers run only if scheduling put the node in
  // paused_.
  auto it = paused_.find(target);
  return it != paused_.end() && !it->second;
}

void Scheduler::schedule(Callback callback, Node* target, float interval, unsigned repeat, float delay,
                         const std::string& key) {
  if (!callback) return;
  // Replacing kills the old timer and appends a new one, so timing starts again and the timer
  // moves to the end of the firing order.
  if (!key.empty()) unschedule(key, target);
  auto t = std::make_shared<Timer>();
  t->target = target;
  t->key = key;
  t->callback = std::move(callback);
  t->interval = std::max(0.f, interval);
  t->delay = std::max(0.f, delay);
  t->repeat = repeat;
  // Only the first binding reads the state from the node; after that pauseTarget() and
  // resumeTarget() keep the entry current.
  if (target && !paused_.count(target)) paused_[target] = !target->isRunning() || target->isPaused();
  // A timer added by a next-frame call or an update would otherwise be in timers_ before the timer
  // loop starts, and would count this frame's dt.
  if (dispatching_) pendingTimers_.push_back(std::move(t));
  else timers_.push_back(std::move(t));
}

void Scheduler::scheduleOnce(std::function<void()> callback, Node* target, float delay, const std::string& key) {
  if (!callback) return;
  // Repeat 0 makes the first fire the last. With a delay of 0 the interval is 0 too, so the timer
  // is due at the first update that sees it.
  schedule([fn = std::move(callback)](float) { fn(); }, target, delay, 0, delay, key);
  // Must pick the same list as schedule() did: the timer just appended is the last element there.
  auto& list = dispatching_ ? pendingTimers_ : timers_;
  list.back()->where = "delayed call";
}

void Scheduler::unschedule(const std::string& key, Node* target) {
  auto kill = [&](std::vector<std::shared_ptr<Timer>>& list) {
    for (auto& t : list) {
      if (!t->dead && t->target == target && t->key == key) {
        t->dead = true;
        dirty_ = true;
      }
    }
  };
  kill(timers_);
  kill(pendingTimers_);
  // Erasing during dispatch would shift entries under the loops in update(); the dead flag is
  // enough to make them skip the timer.
  if (!dispatching_) prune();
}

bool Scheduler::isScheduled(const std::string& key, Node* target) const {
  auto has = [&](const std::vector<std::shared_ptr<Timer>>& list) {
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& t) { return !t->dead && t->target == target && t->key == key; });
  };
  // Pending timers count too, so a timer scheduled earlier in the same dispatch is already
  // reported.
  return has(timers_) || has(pendingTimers_);
}

void Scheduler::scheduleUpdate(Node* target, int priority) {
  if (!target) return;
  // A node has at most one live update; scheduling again replaces it, possibly with another
  // priority.
  unscheduleUpdate(target);
  auto u = std::make_shared<Update>();
  u->target = target;
  u->priority = priority;
  if (!paused_.count(target)) paused_[target] = !target->isRunning() || target->isPaused();
  addUpdate(std::move(u));
}

void Scheduler::scheduleUpdate(const std::string& key, int priority, Callback callback) {
  if (!callback) return;
  unscheduleUpdate(key);
  auto u = std::make_shared<Update>();
  u->key = key;
  u->priority = priority;
  u->callback = std::move(callback);
  addUpdate(std::move(u));
}

void Scheduler::unscheduleUpdate(Node* target) {
  for (auto* list : {&updates_, &pendingUpdates_}) {
    for (auto& u : *list) {
      // Keyed global updates have a null target, so without the last test a null argument would
      // kill them all.
      if (!u->dead && u->target == target && target) {
        u->dead = true;
        dirty_ = true;
      }
    }
  }
  if (!dispatching_) prune();
}

void Scheduler::unscheduleUpdate(const std::string& key) {
  for (auto* list : {&updates_, &pendingUpdates_}) {
    for (auto& u : *list) {
      // Node-bound updates carry an empty key; testing the target keeps them out of a search by
      // key.
      if (!u->dead && !u->target && u->key == key) {
        u->dead = true;
        dirty_ = true;
      }
    }
  }
  if (!dispatching_) prune();
}

void Scheduler::performInNextFrame(std::function<void()> fn) {
  if (fn) nextFrame_.push_back(std::move(fn));
}

void Scheduler::unscheduleAllForTarget(Node* target) {
  if (!target) return;
  // The erase doubles as the membership test. The entry has to go with the node: the map is keyed
  // by raw pointer, and a later node at the same address would inherit the old pause state.
  if (paused_.erase(target) == 0) return;  // nothing was ever bound to it
  for (auto* list : {&timers_, &pendingTimers_}) {
    for (auto& t : *list) {
      if (t->target == target) t->dead = true;
    }
  }
  for (auto* list : {&updates_, &pendingUpdates_}) {
    for (auto& u : *list) {
      if (u->target == target) u->dead = true;
    }
  }
  dirty_ = true;
  if (!dispatching_) prune();
}

void Scheduler::unscheduleAll() {
  for (auto* list : {&timers_, &pendingTimers_}) {
    for (auto& t : *list) t->dead = true;
  }
  for (auto* list : {&updates_, &pendingUpdates_}) {
    for (auto& u : *list) {
      if (u->target) u->dead = true;
    }
  }
  nextFrame_.clear();
  // Surviving nodes get a fresh entry, read from their current state, when they are next
  // scheduled.
  paused_.clear();
  dirty_ = true;
  if (!dispatching_) prune();
}

void Scheduler::pauseTarget(Node* target) {
  auto it = paused_.find(target);
  // A node with nothing bound gets no entry here; its state is read when something is first
  // scheduled for it.
  if (it != paused_.end()) it->second = true;
}

void Scheduler::resumeTarget(Node* target) {
  auto it = paused_.find(target);
  if (it != paused_.end()) it->second = false;
}

bool Scheduler::isTargetPaused(Node* target) const {
  auto it = paused_.find(target);
  // Not the opposite of targetActive(): a node without an entry is neither paused nor active.
  return it != paused_.end() && it->second;
}

void Scheduler::addUpdate(std::shared_ptr<Update> u) {
  // An insert before the current index would shift the list, so the running update would run twice
  // and the last one would be missed.
  if (dispatching_) {
    pendingUpdates_.push_back(std::move(u));
    return;
  }
  // After every update of the same priority: equal priorities keep their order.
  auto pos = std::upper_bound(updates_.begin(), updates_.end(), u->priority,
                              [](int p, const auto& other) { return p < other->priority; });
  // With priorities 0, 5, 5, 9 a new 5 goes just before the 9.
  updates_.insert(pos, std::move(u));
}

void Scheduler::activatePending() {
  for (auto& t : pendingTimers_) timers_.push_back(std::move(t));
  pendingTimers_.clear();
  // Needs dispatching_ to be false already, or addUpdate() would put each entry straight back into
  // pendingUpdates_.
  auto pending = std::move(pendingUpdates_);
  pendingUpdates_.clear();
  for (auto& u : pending) addUpdate(std::move(u));
}

void Scheduler::prune() {
  if (!dirty_) return;
  std::erase_if(timers_, [](const auto& t) { return t->dead; });
  std::erase_if(pendingTimers_, [](const auto& t) { return t->dead; });
  std::erase_if(updates_, [](const auto& u) { return u->dead; });
  std::erase_if(pendingUpdates_, [](const auto& u) { return u->dead; });
  dirty_ = false;
}

void Scheduler::update(float dt) {
  // Callbacks must not call update() themselves: the inner call would clear this flag and prune
  // the lists under the outer loops.
  dispatching_ = true;

  if (!nextFrame_.empty()) {
    // Taken out first, so a call that queues another one leaves it for the next frame and does not
    // change the vector being walked.
    auto calls = std::move(nextFrame_);
    nextFrame_.clear();
    for (auto& fn : calls) guarded("next-frame call", fn);
  }

  for (std::size_t i = 0, n = updates_.size(); i < n; ++i) {
    Update& u = *updates_[i];
    if (u.dead) continue;
    if (u.target) {
      if (!targetActive(u.target)) continue;
      Node* target = u.target;
      NodePtr hold = target->shared();  // the update may take the node off its parent
      guarded("update", [&] { target->update(dt); });
    } else {
      auto keep = updates_[i];  // the callback may unschedule itself
      guarded("update", [&] { keep->callback(dt); });
    }
  }

  for (std::size_t i = 0, n = timers_.size(); i < n; ++i) {
    std::shared_ptr<Timer> t = timers_[i];
    if (t->dead || !targetActive(t->target)) continue;
    t->elapsed += dt;
    t->sinceFire += dt;
    // With delay 2 and interval 0.5 the due times are 2 for the first fire and 0.5 for each later
    // one.
    double due = t->firstFire ? (t->delay > 0.f ? t->delay : t->interval) : t->interval;
    // The tolerance absorbs rounding in the sum of frame times.
    if (t->elapsed + kTolerance < due) continue;
    // Fire once; keep the remainder on the interval grid, drop missed fires.
    t->elapsed = std::max(0.0, t->elapsed - due);
    // Interval 1 and 3.25 s elapsed: subtracting the due time leaves 2.25, fmod leaves 0.25, so
    // the next fire is 0.75 s away and the callback gets 3.25. The first test also keeps fmod from
    // a zero divisor, which would give NaN.
    if (t->interval > 0.f && t->elapsed + kTolerance >= t->interval) t->elapsed = std::fmod(t->elapsed, t->interval);
    if (t->interval == 0.f) t->elapsed = 0.0;
    t->firstFire = false;
    float since = static_cast<float>(t->sinceFire);
    t->sinceFire = 0.0;
    // Repeat 2 fires with 2, 1 and 0 left, three times in all.
    bool last = t->repeat == 0;
    if (!last && t->repeat != kRepeatForever) --t->repeat;
    if (last) {
      // Marked before the callback runs, so inside it isScheduled() no longer counts this timer
      // and the same key can be scheduled anew.
      t->dead = true;
      dirty_ = true;
    }
    NodePtr hold = t->target ? t->target->shared() : nullptr;  // as for updates
    guarded(t->where, [&] { t->callback(since); });
  }

  dispatching_ = false;
  // Runs before activation, so entries cancelled while still pending never reach the live lists.
  prune();
  activatePending();
}

}  // namespace engine
