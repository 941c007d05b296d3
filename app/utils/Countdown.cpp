/*
 * Runs a countdown on one State shared by the static methods. scheduleFunc registers a one-second
 * timer, and each tick borrows through the three parts, stores them padded, updates the label and,
 * at the end, stops the timer before calling the end function. The parts change between numbers
 * and texts, so arithmetic goes through numberOf. A reset replaces the scheduler and owner only:
 * time, label and end function stay until they are set again.
 */
#include "app/utils/Countdown.h"

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Text.h"

namespace {

struct State {
  Countdown::Part hour = 0;
  Countdown::Part minute = 0;
  Countdown::Part second = 0;
  std::function<void()> func;
  std::weak_ptr<engine::ui::Text> label;
  engine::Scheduler* scheduler = nullptr;
  bool globalTimer = false;  // the timer runs without an owner
  std::weak_ptr<engine::Node> owner;
  bool running = false;
};

State& state() {
  static State s;
  return s;
}

// Reads a part in either form, so "07" gives 7. Text that std::stoi rejects or finds out of range
// counts as 0, as does any other kind of value.
int numberOf(const Countdown::Part& part) {
  if (part.is_number()) return part.get<int>();
  if (part.is_string()) {
    try {
      return std::stoi(part.get<std::string>());
    } catch (const std::exception&) {
      return 0;
    }
  }
  return 0;
}

// Pads to two characters: 5 becomes "05", while "12" and 100 keep their digits. A second call
// changes nothing.
Countdown::Part padded(const Countdown::Part& part) {
  std::string text = part.is_string() ? part.get<std::string>() : std::to_string(numberOf(part));
  if (text.size() == 1) text = "0" + text;
  return text;
}

}  // namespace

bool Countdown::showtype = true;

std::shared_ptr<Countdown> Countdown::create() {
  ctor();
  return engine::make<Countdown>();
}

void Countdown::ctor(engine::Node* owner) {
  // Must come first, since finding the old timer needs the old owner and globalTimer values, which
  // are overwritten below.
  remove_scheduler();
  State& s = state();
  s.scheduler = &engine::Director::instance().getScheduler();
  s.owner = owner ? owner->weak_from_this() : std::weak_ptr<engine::Node>{};
  s.globalTimer = owner == nullptr;
  s.running = false;
}

void Countdown::function_(std::function<void()> func) { state().func = std::move(func); }

void Countdown::settime(int hour, int minute, int second) {
  State& s = state();
  s.hour = hour;
  s.minute = minute;
  s.second = second;
}

std::tuple<Countdown::Part, Countdown::Part, Countdown::Part> Countdown::gettime() {
  const State& s = state();
  return {s.hour, s.minute, s.second};
}

void Countdown::add_0() {
  State& s = state();
  s.hour = padded(s.hour);
  s.minute = padded(s.minute);
  s.second = padded(s.second);
}

engine::ui::Text* Countdown::Showlabel(engine::ui::Text* label) {
  state().label = label ? std::static_pointer_cast<engine::ui::Text>(label->shared()) : std::weak_ptr<engine::ui::Text>{};
  if (label) label->setString(kStartText);
  return label;
}

void Countdown::scheduleFunc() {
  State& s = state();
  // No scheduler means that no reset has happened yet, so the countdown falls back to an ownerless
  // timer.
  if (!s.scheduler) ctor();
  engine::Node* target = nullptr;
  if (!s.globalTimer) {
    auto owner = s.owner.lock();
    if (!owner) return;  // the owner has gone: nothing to count for
    target = owner.get();
  }
  s.scheduler->schedule([](float dt) { anticlockwiseUpdate(dt); }, target, 1.f, engine::Scheduler::kRepeatForever,
                        0.f, kTimerKey);
  s.running = true;
}

void Countdown::anticlockwiseUpdate(float) {
  State& s = state();
  int hour = numberOf(s.hour);
  int minute = numberOf(s.minute);
  // Borrowing works as in subtraction: 1:00:00 becomes 0:59:59. Only a step taken from 0:00:00
  // drives the hour to -1 and ends the countdown, so a start of 0:00:03 shows 02, 01 and 00 and
  // ends on the fourth tick.
  int second = numberOf(s.second) - 1;
  bool ended = false;
  if (second == -1) {
    --minute;
    second = 59;
    if (minute == -1) {
      --hour;
      minute = 59;
      if (hour == -1) {
        hour = minute = second = 0;
        ended = true;
      }
    }
  }
  s.hour = hour;
  s.minute = minute;
  s.second = second;
  // Stops before the end function runs; stopping afterwards would cancel a countdown started
  // inside it.
  if (ended) remove_scheduler();

  auto label = s.label.lock();
  if (label) label->setColor(kRunningColor);
  // Turns the parts back into texts, which the string read on the next line relies on; 5 seconds
  // appear as "05s".
  add_0();
  if (label && showtype) label->setString(s.second.get<std::string>() + "s");
  if (ended && s.func) {
    auto func = s.func;  // the end function may start a new countdown
    func();
  }
}

void Countdown::remove_scheduler() {
  State& s = state();
  if (s.running && s.scheduler) {
    if (s.globalTimer) {
      s.scheduler->unschedule(kTimerKey, nullptr);
    } else if (auto owner = s.owner.lock()) {
      s.scheduler->unschedule(kTimerKey, owner.get());
    }
  }
  s.running = false;
}

bool Countdown::isRunning() {
  const State& s = state();
  if (!s.running) return false;
  if (s.globalTimer) return true;
  auto owner = s.owner.lock();
  // The flag alone is not enough, because an owner can take its timer away without
  // remove_scheduler being called.
  return owner && s.scheduler && s.scheduler->isScheduled(kTimerKey, owner.get());
}

bool Countdown::ownedBy(const engine::Node* owner) {
  const State& s = state();
  return owner && !s.globalTimer && s.owner.lock().get() == owner;
}
