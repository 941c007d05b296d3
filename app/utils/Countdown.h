#pragma once
// A label counting down hours, minutes and seconds, one step a second,
// showing the seconds part followed by "s", then calling the end function.
// All state lives in the class: the app has one countdown at a time, driven
// through the static operations in this order: ctor(owner), settime, add_0,
// Showlabel, scheduleFunc, function_.
//
// Making (create) or resetting (ctor) stops the running countdown. The timer
// is bound to the owner node, so it stops when the owner leaves the stage;
// the label is held weakly and a label that has gone is left alone.
#include <functional>
#include <memory>
#include <tuple>

#include "engine/codec/Json.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class Text;
}

class Countdown : public engine::Node {
 public:
  using Part = engine::codec::Json;  // a number when set, a text after add_0 and each step
  static constexpr engine::Color3B kRunningColor{255, 39, 39};
  static constexpr const char* kStartText = "60s";
  static constexpr const char* kTimerKey = "countdown";

  static std::shared_ptr<Countdown> create();
  std::string_view className() const override { return "Countdown"; }

  // Stops a running countdown and takes `owner` as the node that carries the
  // timer (none: the engine's global timers).
  static void ctor(engine::Node* owner = nullptr);
  static void function_(std::function<void()> func);
  static void settime(int hour, int minute, int second);
  static std::tuple<Part, Part, Part> gettime();
  static void add_0();
  // Writes "60s" on the label and keeps it as the one to drive.
  static engine::ui::Text* Showlabel(engine::ui::Text* label);
  static void scheduleFunc();
  static void anticlockwiseUpdate(float dt);
  static void remove_scheduler();
  static bool isRunning();
  // The countdown was last reset with this owner.
  static bool ownedBy(const engine::Node* owner);

  static bool showtype;
};
