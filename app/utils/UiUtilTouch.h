#pragma once
// Touch helpers for scene code: a long-press repeater on buttons, a click
// recogniser on any node, and swallowing over a whole tree.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/EventListener.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
}

namespace UiUtil {

// Long press: the callback gets 1 when the button goes down; if it answers
// true, it gets 2 once the first delay plus one repeat delay have passed,
// then 3, 4 ... one repeat delay apart, for as long as it answers true and
// the button stays down. Release, cancel, and the button leaving the stage
// end it. Takes over the button's touch callback (its click callback stays).
void buttonLongClick(engine::ui::Button* button, std::function<bool(int count)> callback,
                     float firstDelay = 0.5f, float repeatDelay = 0.1f);

// What the click recogniser passes on: "began", "moved", "ended",
// "cancelled", or "clicked", with the touch position (world coordinates).
struct NodeTouchEvent {
  std::string name;
  engine::Vec2 point;
};
using NodeTouchCallback = std::function<void(const NodeTouchEvent& event)>;

struct NodeTouchOptions {
  // A click ends less than kClickDistance from where it began...
  bool distance_check = false;
  // ...after fewer than kClickMoves moves.
  bool move_check = false;
  // Pass on nothing but clicks.
  bool click_only = false;
};
inline constexpr float kClickDistance = 15.f;
inline constexpr int kClickMoves = 6;

// Takes every touch that begins on the node (by the hit-test size rule) and
// reports clicks: a touch that ends on the node (and passes the checks
// asked for) is a "clicked" in place of its "ended". The listener swallows
// touches until setTouchSwallowEnabledRec says otherwise. Returns the
// listener, the handle to remove it with; null for a null node.
engine::TouchListenerPtr nodeTouchEvent(engine::Node* node, NodeTouchCallback callback,
                                        NodeTouchOptions options = {});
// False when either is null; else removes the listener and answers true.
bool removeNodeTouchEvent(engine::Node* node, const engine::TouchListenerPtr& handle);
// Whether touches are swallowed, on the node and every descendant: widgets
// and the listeners of nodeTouchEvent.
void setTouchSwallowEnabledRec(engine::Node* node, bool swallow);

}  // namespace UiUtil
