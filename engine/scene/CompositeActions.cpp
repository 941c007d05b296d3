/*
 * Composites own child actions and pass time on to them in one of two ways. Sequence, Spawn and
 * Repeat receive their own progress in update(), turn it into a progress for each child, and start
 * and stop the children themselves. RepeatForever and Speed work one level lower and forward
 * step(), so the inner action measures its own time. A child may stop the whole composite from
 * inside its step, which is why target_ and the started flags are tested again after a child has
 * run.
 */
#include "engine/scene/CompositeActions.h"

#include <algorithm>

namespace engine {
namespace {

float totalDuration(const std::vector<FiniteTimeActionPtr>& actions) {
  float sum = 0.f;
  for (const auto& a : actions) sum += a->getDuration();
  return sum;
}

float longestDuration(const std::vector<FiniteTimeActionPtr>& actions) {
  float most = 0.f;
  for (const auto& a : actions) most = std::max(most, a->getDuration());
  return most;
}

// Taken by value so that a constructor can filter a copy to compute the base class duration and
// then move the original into its member; bases are initialised before members.
std::vector<FiniteTimeActionPtr> withoutNulls(std::vector<FiniteTimeActionPtr> actions) {
  std::erase(actions, nullptr);
  return actions;
}

// Children carry running state, so a cloned composite needs children of its own.
std::vector<FiniteTimeActionPtr> cloneAll(const std::vector<FiniteTimeActionPtr>& actions) {
  std::vector<FiniteTimeActionPtr> out;
  out.reserve(actions.size());
  for (const auto& a : actions) out.push_back(std::static_pointer_cast<FiniteTimeAction>(a->clone()));
  return out;
}

}  // namespace

// --- Sequence ---------------------------------------------------------------

Sequence::Sequence(std::vector<FiniteTimeActionPtr> actions)
    : ActionInterval(totalDuration(withoutNulls(actions))), actions_(withoutNulls(std::move(actions))) {
  // Running sums: children of 1, 2 and 0.5 seconds give ends of 1, 3 and 3.5.
  float end = 0.f;
  for (const auto& a : actions_) ends_.push_back(end += a->getDuration());
}

ActionPtr Sequence::clone() const { return make<Sequence>(cloneAll(actions_)); }

// No child starts here. Each is started by update() when its turn comes, so it reads the target as
// the previous child left it.
void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

// Only the child in progress needs stopping, as finished ones were stopped in update(). Clearing
// currentStarted_ is also how update() notices that a child stopped the sequence.
void Sequence::stop() {
  if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

// Completes as many children as the elapsed time covers, then advances the one it lands in. With
// children of 1 and 2 seconds and t = 0.5, now is 1.5: the first gets update(1) and stop(), the
// second starts and gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t) {
  float now = t * duration_;
  while (target_ && current_ < actions_.size()) {
    FiniteTimeAction& a = *actions_[current_];
    if (!currentStarted_) {
      a.startWithTarget(target_);
      currentStarted_ = true;
    }
    // The test on t finishes the remaining children at the end even if rounding leaves now just
    // below the last end time. The >= lets a zero-length child complete as soon as its turn comes.
    if (t >= 1.f || now >= ends_[current_]) {
      a.update(1.f);
      if (!currentStarted_) return;  // stopped from inside the step
      a.stop();
      currentStarted_ = false;
      ++current_;
      continue;
    }
    float begin = current_ == 0 ? 0.f : ends_[current_ - 1];
    a.update((now - begin) / a.getDuration());
    break;
  }
}

// --- Spawn ------------------------------------------------------------------

Spawn::Spawn(std::vector<FiniteTimeActionPtr> actions)
    : ActionInterval(longestDuration(withoutNulls(actions))), actions_(withoutNulls(std::move(actions))) {}

ActionPtr Spawn::clone() const { return make<Spawn>(cloneAll(actions_)); }

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  for (auto& a : actions_) a->startWithTarget(target);
}

// Children that already finished are not stopped twice. The size check covers a stop before the
// first start, when finished_ is still empty; marking everything finished makes a second stop
// harmless to the children.
void Spawn::stop() {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
  }
  finished_.assign(actions_.size(), true);
  ActionInterval::stop();
}

// Each child runs on its own share of the time. With children of 1 and 4 seconds and t = 0.5, now
// is 2: the first is capped at 1 and finishes, the second gets 0.5.
void Spawn::update(float t) {
  float now = t * duration_;
  for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
    if (finished_[i]) continue;
    float d = actions_[i]->getDuration();
    float local = (t >= 1.f || d <= 0.f) ? 1.f : std::min(1.f, now / d);
    actions_[i]->update(local);
    if (local >= 1.f && target_) {
      // Marked before the call, so a stop() of the whole spawn from inside it skips this child.
      finished_[i] = true;
      actions_[i]->stop();
    }
  }
}

// --- Repeat -----------------------------------------------------------------

Repeat::Repeat(FiniteTimeActionPtr inner, unsigned times)
    : ActionInterval(inner ? inner->getDuration() * static_cast<float>(times) : 0.f),
      inner_(std::move(inner)),
      times_(inner_ ? times : 0) {}

ActionPtr Repeat::clone() const {
  return make<Repeat>(inner_ ? std::static_pointer_cast<FiniteTimeAction>(inner_->clone()) : nullptr, times_);
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  done_ = 0;
  innerStarted_ = false;
}

// innerStarted_ is set only after inner_ was used, so it also stands for a non-null inner action.
void Repeat::stop() {
  if (innerStarted_) inner_->stop();
  innerStarted_ = false;
  ActionInterval::stop();
}

// Progress is measured in runs: with three runs and t = 0.5, cycles is 1.5, so run one completes
// and run two gets 0.5. A zero-length inner action performs all its runs in one call. A null inner
// action had times_ forced to 0 by the constructor, so the loop is not entered.
void Repeat::update(float t) {
  float d = inner_ ? inner_->getDuration() : 0.f;
  float cycles = d > 0.f ? t * static_cast<float>(times_) : static_cast<float>(times_);
  while (target_ && done_ < times_) {
    if (!innerStarted_) {
      inner_->startWithTarget(target_);
      innerStarted_ = true;
    }
    if (t >= 1.f || d <= 0.f || cycles >= static_cast<float>(done_ + 1)) {
      inner_->update(1.f);
      if (!innerStarted_) return;  // stopped from inside the step
      inner_->stop();
      innerStarted_ = false;
      ++done_;
      continue;
    }
    inner_->update(cycles - static_cast<float>(done_));
    break;
  }
}

// --- RepeatForever ----------------------------------------------------------

RepeatForever::RepeatForever(ActionIntervalPtr inner) : inner_(std::move(inner)) {}

ActionPtr RepeatForever::clone() const {
  return make<RepeatForever>(inner_ ? std::static_pointer_cast<ActionInterval>(inner_->clone()) : nullptr);
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  if (inner_ && target_) inner_->stop();
  Action::stop();
}

// Restarts at most once per call. With a duration of 1 and 1.2 elapsed, the new cycle is stepped
// by the 0.2 left over, which keeps long loops from drifting.
void RepeatForever::step(float dt) {
  if (!inner_) return;
  inner_->step(dt);
  if (target_ && inner_->isDone()) {
    // Read before the restart, since it belongs to the cycle that just ended.
    float over = inner_->getElapsed() - inner_->getDuration();
    inner_->startWithTarget(target_);
    // A zero-length inner action runs once per frame.
    if (inner_->getDuration() > 0.f) inner_->step(std::max(0.f, over));
  }
}

// --- Speed ------------------------------------------------------------------

Speed::Speed(ActionPtr inner, float speed) : inner_(std::move(inner)), speed_(speed) {}

ActionPtr Speed::clone() const { return make<Speed>(inner_ ? inner_->clone() : nullptr, speed_); }

void Speed::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  if (inner_) inner_->startWithTarget(target);
}

void Speed::stop() {
  if (inner_ && target_) inner_->stop();
  Action::stop();
}

// A missing inner action counts as done, so the action manager drops the wrapper instead of
// keeping it for good.
bool Speed::isDone() const { return !inner_ || inner_->isDone(); }

// The scaling applies to each step, so a speed set midway affects only the time still to come; a
// speed of 0 freezes the inner action.
void Speed::step(float dt) {
  if (inner_) inner_->step(dt * speed_);
}

}  // namespace engine
