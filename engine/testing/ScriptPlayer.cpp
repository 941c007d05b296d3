/*
 * Drives the app through a parsed script, one frame() call after each frame. frame() loops over
 * run(), which starts or continues the step at next_ and tells whether it has ended; started_ and
 * stepTime_ carry that step's progress between calls and are reset for the next one. Steps that
 * press a key or a touch stay open until a later call, so press and release never fall in the same
 * run(). A failure leaves next_ on the failing step and makes ended() true, after which frame()
 * and stop() do nothing.
 */
#include "engine/testing/ScriptPlayer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/testing/TapTarget.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Utf8.h"

namespace engine::testing {
namespace {

// Frame times add up with rounding; a step due within this has ended.
constexpr double kTimeSlack = 1e-6;

}  // namespace

ScriptPlayer::ScriptPlayer(PlayScript script, std::shared_ptr<const OpenScreens> screens, ShotHook shot)
    : script_(std::move(script)), screens_(std::move(screens)), shot_(std::move(shot)) {}

void ScriptPlayer::frame(double dt) {
  bool carried = started_;  // the frame's time counts only for a step begun earlier
  while (!ended()) {
    // A step begun in this call gets no time, as the frame came before it. With frames of 0.1 s, a
    // wait of 0.25 s ends in the third call after the one that began it, at 0.3 s; the extra 0.05
    // s is not passed on to the next step.
    if (!run(script_.steps[next_], carried ? dt : 0.0)) return;
    // A failing step also returns true from run(), so this check has to come before next_ moves
    // on.
    if (failed_) return;
    ++next_;
    started_ = false;
    stepTime_ = 0.0;
    carried = false;
  }
}

void ScriptPlayer::stop(const std::string& reason) {
  // Also keeps the index below in range, since next_ equals the step count once the script is
  // through.
  if (ended()) return;
  if (started_) release();
  fail(script_.steps[next_], reason);
}

void ScriptPlayer::fail(const PlayStep& step, const std::string& reason) {
  failed_ = true;
  failure_ = playFailureLine(step.line, reason);
  log::info(failure_);
}

// Looks up the step at next_, so it must run before frame() advances. Touches end at pressedAt_,
// the last point sent.
void ScriptPlayer::release() {
  const PlayStep& step = script_.steps[next_];
  auto& input = EventDispatcher::instance();
  if (step.kind == PlayStep::Kind::Key) {
    input.keyReleased(step.key);
  } else {
    input.touchEnded(kTouchId, pressedAt_);
  }
}

std::string ScriptPlayer::openScreenNames() const {
  std::string names;
  for (const auto& screen : screens_ ? screens_->openScreens() : std::vector<OpenScreen>{}) {
    names += names.empty() ? "" : ", ";
    names += screen.name;
  }
  return names.empty() ? "nothing" : names;
}

bool ScriptPlayer::run(const PlayStep& step, double dt) {
  using Kind = PlayStep::Kind;
  auto& input = EventDispatcher::instance();
  stepTime_ += dt;
  switch (step.kind) {
    case Kind::Wait:
      started_ = true;
      return stepTime_ >= step.seconds - kTimeSlack;

    case Kind::TapName:
    case Kind::TapPoint:
      // The second call for a tap: the press went out in an earlier one, so only the release is
      // left.
      if (started_) {
        release();
        return true;
      }
      if (step.kind == Kind::TapName) {
        auto target = findTapTarget(screens_ ? screens_->openScreens() : std::vector<OpenScreen>{}, step.text);
        if (!target) {
          fail(step, "no visible, touchable node named \"" + step.text + "\" (open: " + openScreenNames() + ")");
          return true;
        }
        pressedAt_ = *target;
      } else {
        pressedAt_ = step.from;
      }
      started_ = true;
      input.touchBegan(kTouchId, pressedAt_);
      return false;

    case Kind::Drag: {
      if (!started_) {
        started_ = true;
        pressedAt_ = step.from;
        input.touchBegan(kTouchId, step.from);
        return false;
      }
      // A drag of 0 seconds is done on its first move, which also keeps the division below from
      // dividing by zero. The last move uses exactly 1, so the touch ends on the target point even
      // when the frame overshoots.
      const bool done = stepTime_ >= step.seconds - kTimeSlack;
      const float f = done ? 1.f : float(stepTime_ / step.seconds);
      pressedAt_ = Vec2::lerp(step.from, step.to, f);
      input.touchMoved(kTouchId, pressedAt_);
      if (done) release();
      return done;
    }

    case Kind::Key:
      if (started_) {
        release();
        return true;
      }
      started_ = true;
      input.keyPressed(step.key);
      return false;

    case Kind::Type: {
      auto& text = ui::TextInput::instance();
      if (!text.attached()) {
        fail(step, "no text field has the focus");
        return true;
      }
      // One key at a time; a field that lets go of the focus takes no more.
      for (std::string_view ch : ui::utf8::splitChars(step.text)) {
        if (!text.attached()) break;
        text.insertText(ch);
      }
      return true;
    }

    case Kind::Shot: {
      std::string error;
      // Without a hook the step passes.
      if (shot_ && !shot_(step.text, error)) fail(step, "shot " + step.text + " not written: " + error);
      return true;
    }

    case Kind::Expect: {
      const auto screens = screens_ ? screens_->openScreens() : std::vector<OpenScreen>{};
      const bool open = std::any_of(screens.begin(), screens.end(),
                                    [&](const OpenScreen& s) { return s.name == step.text; });
      if (!open) fail(step, "expected \"" + step.text + "\" (open: " + openScreenNames() + ")");
      return true;
    }
  }
  return true;
}

}  // namespace engine::testing
