/*
 * Adds repeating long presses to buttons and touch callbacks to nodes, and switches touch
 * swallowing for a tree. A long press is a shared LongPress whose delays are actions of the
 * button, stopped by the touch ending or the button leaving the stage. Node listeners are
 * registered with the EventDispatcher and also noted in a node property, which removal prunes and
 * the swallow switch walks.
 */
#include "app/utils/UiUtilTouch.h"

#include <memory>
#include <vector>

#include "app/utils/UiUtilHitTests.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace UiUtil {

namespace {

// The list holds weak pointers, so noting a listener here does not keep it alive.
constexpr const char* kListenersKey = "UiUtil.touchListeners";
using ListenerList = std::vector<std::weak_ptr<TouchListener>>;

// Tells when the node it is added to leaves the stage.
class StageWatcher : public Node {
 public:
  explicit StageWatcher(std::function<void()> onLeave) : onLeave_(std::move(onLeave)) {}
  std::string_view className() const override { return "StageWatcher"; }
  void onExit() override {
    Node::onExit();
    if (onLeave_) onLeave_();
  }

 private:
  std::function<void()> onLeave_;
};

// The callback gets count 1 at once, and repeating starts after firstDelay with another wait of
// repeatDelay. With delays 0.5 and 0.1, count 2 comes at about 0.6 s and count 3 at 0.7 s. A false
// result ends the press.
struct LongPress {
  std::weak_ptr<Node> button;
  std::function<bool(int)> callback;
  float firstDelay = 0.f, repeatDelay = 0.f;
  int count = 0;
  ActionPtr running;

  void stop() {
    if (!running) return;
    if (auto b = button.lock()) b->stopAction(running);
    // Clearing the pointer makes a second stop() do nothing, so the touch end and the stage exit
    // may both call it.
    running.reset();
  }

  // The next call; false ends the press.
  bool call() { return callback && callback(++count); }

  void press(const std::shared_ptr<LongPress>& self) {
    // Timers of an earlier press are stopped first, or two chains would raise the same count.
    stop();
    count = 0;
    if (!call()) return;
    auto b = button.lock();
    if (!b) return;
    // The action is held in running, so capturing self strongly would make a cycle that keeps the
    // press alive.
    std::weak_ptr<LongPress> weak = self;
    running = b->runAction(make<Sequence>(make<DelayTime>(firstDelay), make<CallFunc>([weak] {
      if (auto press = weak.lock()) press->repeat(press);
    })));
  }

  void repeat(const std::shared_ptr<LongPress>& self) {
    auto b = button.lock();
    if (!b) return;
    std::weak_ptr<LongPress> weak = self;
    // running now names the repeating action in place of the finished first delay, so stop() can
    // reach it.
    running = b->runAction(make<RepeatForever>(make<Sequence>(make<DelayTime>(repeatDelay), make<CallFunc>([weak] {
      auto press = weak.lock();
      if (press && !press->call()) press->stop();
    }))));
  }
};

ListenerList listenersOf(const Node& node) { return node.getPropertyOr<ListenerList>(kListenersKey, {}); }

}  // namespace

void buttonLongClick(ui::Button* button, std::function<bool(int count)> callback, float firstDelay,
                     float repeatDelay) {
  if (!button) return;
  auto press = std::make_shared<LongPress>();
  press->button = button->weak_from_this();
  press->callback = std::move(callback);
  press->firstDelay = firstDelay;
  press->repeatDelay = repeatDelay;
  button->setTouchEnabled(true);
  // This listener owns the press through its capture; the actions and the watcher hold it weakly.
  button->addTouchEventListener([press](ui::Widget*, ui::TouchEventType type) {
    if (type == ui::TouchEventType::Began)
      press->press(press);
    else if (type == ui::TouchEventType::Ended || type == ui::TouchEventType::Canceled)
      press->stop();
  });
  std::weak_ptr<LongPress> weak = press;
  // The watcher is a child of the button, so leaving the stage stops the timers without waiting
  // for an ended or canceled event.
  button->addChild(make<StageWatcher>([weak] {
    if (auto p = weak.lock()) p->stop();
  }));
}

TouchListenerPtr nodeTouchEvent(Node* node, NodeTouchCallback callback, NodeTouchOptions options) {
  if (!node) return nullptr;
  struct State {
    Vec2 start;
    int moves = 0;
  };
  // The lambdas share one State, so the start and move count set in one are seen by the others;
  // onBegan resets both for each touch.
  auto state = std::make_shared<State>();
  auto listener = make<TouchListener>();
  listener->swallowTouches = true;
  auto pass = [callback, options](const char* name, const Touch& touch) {
    if (!options.click_only && callback) callback({name, touch.location});
  };
  listener->onBegan = [node, state, pass](const Touch& touch) {
    // Returning false turns the touch down before any state changes or callback.
    if (!checkNodeByPoint(node, touch.location)) return false;
    state->start = touch.location;
    state->moves = 0;
    pass("began", touch);
    return true;
  };
  listener->onMoved = [state, pass](const Touch& touch) {
    // Moves are counted even with click_only, because the click test may need them.
    ++state->moves;
    pass("moved", touch);
  };
  listener->onEnded = [node, state, pass, callback, options](const Touch& touch) {
    // A click must end inside the node and pass whichever checks are switched on. The callback
    // then gets "clicked" instead of "ended", bypassing pass so that click_only does not silence
    // it.
    const bool click = checkNodeByPoint(node, touch.location) &&
                       (!options.distance_check || distance(state->start, touch.location) < kClickDistance) &&
                       (!options.move_check || state->moves < kClickMoves);
    if (!click) return pass("ended", touch);
    if (callback) callback({"clicked", touch.location});
  };
  listener->onCancelled = [pass](const Touch& touch) { pass("cancelled", touch); };
  EventDispatcher::instance().addTouchListener(listener, node);
  // listenersOf returns the list by value, so the changed copy has to be set back on the node.
  ListenerList listeners = listenersOf(*node);
  listeners.push_back(listener);
  node->setProperty(kListenersKey, std::move(listeners));
  return listener;
}

bool removeNodeTouchEvent(Node* node, const TouchListenerPtr& handle) {
  if (!node || !handle) return false;
  EventDispatcher::instance().removeListener(handle);
  ListenerList listeners = listenersOf(*node);
  // Entries whose listener is already gone are dropped along with the handle.
  std::erase_if(listeners, [&](const auto& weak) {
    auto l = weak.lock();
    return !l || l == handle;
  });
  node->setProperty(kListenersKey, std::move(listeners));
  return true;
}

void setTouchSwallowEnabledRec(Node* node, bool swallow) {
  if (!node) return;
  if (auto* widget = dynamic_cast<ui::Widget*>(node)) widget->setSwallowTouches(swallow);
  // Only listeners present now are changed; one added later by nodeTouchEvent starts out
  // swallowing.
  for (const auto& weak : listenersOf(*node))
    if (auto l = weak.lock()) l->swallowTouches = swallow;
  for (const NodePtr& child : node->getChildren()) setTouchSwallowEnabledRec(child.get(), swallow);
}

}  // namespace UiUtil
