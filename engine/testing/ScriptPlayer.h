#pragma once
// Plays a walk-through script on the app's clock: frame() is called once
// after every frame with that frame's time; each step starts when the one
// before has ended, and steps that take no time run in the same call.
//
//   tap    press at once, release at the next frame (through normal dispatch)
//   drag   press, one move a frame along the line, release at the end
//   key    press at once, release at the next frame
//   type   each character goes to the focused text field as a typed key
//   shot   through the shot hook (none: nothing happens, as headless)
//
// The player ends after the last step (exit code 0) or at the first failing
// step, which it logs as "play: line N: reason" (exit code 3).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/testing/OpenScreens.h"
#include "engine/testing/PlayScript.h"

namespace engine::testing {

class ScriptPlayer {
 public:
  static constexpr int kExitFailed = 3;
  static constexpr int kTouchId = 0;

  // Writes the current frame as a PNG; false with a message on failure.
  using ShotHook = std::function<bool(const std::string& file, std::string& error)>;

  ScriptPlayer(PlayScript script, std::shared_ptr<const OpenScreens> screens, ShotHook shot = {});

  // After a frame of `dt` seconds.
  void frame(double dt);
  // The run ended (time over, window closed) before the script did: fails
  // the running step with `reason`. Nothing happens once the player ended.
  void stop(const std::string& reason);

  bool ended() const { return failed_ || next_ >= script_.steps.size(); }
  bool failed() const { return failed_; }
  int exitCode() const { return failed_ ? kExitFailed : 0; }
  // The failure line as logged; empty while none.
  const std::string& failure() const { return failure_; }

 private:
  // Runs the step at next_; true when it has ended.
  bool run(const PlayStep& step, double dt);
  void fail(const PlayStep& step, const std::string& reason);
  void release();
  std::string openScreenNames() const;

  PlayScript script_;
  std::shared_ptr<const OpenScreens> screens_;
  ShotHook shot_;
  std::size_t next_ = 0;
  // The running step's state.
  bool started_ = false;
  double stepTime_ = 0.0;
  Vec2 pressedAt_;
  bool failed_ = false;
  std::string failure_;
};

}  // namespace engine::testing
