/*
 * Routes touches, keys and named events to registered listeners. Registration marks a listener and
 * counts it in bound_ under its node; when that node is cleaned up, the observer set in the
 * constructor drops its listeners. A dispatch works on a copied list, asks nodeAccepts() or
 * registered_ again just before a handler runs, and holds the listener's node during the call. For
 * touches, touchBegan() stores the listeners that claimed the id in touches_, and the later moves
 * and the end go to those alone, without another search of the scene.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/base/ErrorBoundary.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

EventDispatcher* g_dispatcher = nullptr;

// Visit order: children with z < 0, the node, the other children.
void collectVisitOrder(Node* node, bool visibleOnly, std::vector<Node*>& out) {
  if (visibleOnly && !node->isVisible()) return;
  const auto& children = node->getChildren();
  std::size_t i = 0;
  // Relies on the children being sorted by local z, since it stops at the first one not below 0.
  // With children at -1, 0 and 2 the order is -1, the node, 0, 2; read backwards by
  // inSceneOrder(), the child at 2 comes first.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    collectVisitOrder(children[i].get(), visibleOnly, out);
  }
  out.push_back(node);
  for (; i < children.size(); ++i) collectVisitOrder(children[i].get(), visibleOnly, out);
}

// Keeps a listener's node alive while its handler runs: a handler may take
// its own node off the stage.
NodePtr holdNode(const EventListener& l) { return l.getNode() ? l.getNode()->shared() : nullptr; }

template <typename L>
void eraseListener(std::vector<std::shared_ptr<L>>& list, const EventListener* l) {
  std::erase_if(list, [l](const auto& p) { return p.get() == l; });
}

}  // namespace

EventDispatcher& EventDispatcher::instance() {
  if (!g_dispatcher) g_dispatcher = new EventDispatcher();
  return *g_dispatcher;
}

void EventDispatcher::reset() {
  delete g_dispatcher;
  g_dispatcher = nullptr;
}

EventDispatcher::EventDispatcher() {
  cleanupObserver_ = Node::addCleanupObserver([this](Node* node) { forgetNode(node); });
}

EventDispatcher::~EventDispatcher() {
  // Taken off first: the observer captured this and must not be called once the dispatcher is
  // gone.
  Node::removeCleanupObserver(cleanupObserver_);
  removeAllListeners();
}

// --- registration -----------------------------------------------------------

void EventDispatcher::registerListener(EventListener& l, Node* node, int priority) {
  if (l.registered_) unregister(l);
  l.registered_ = true;
  l.node_ = node;
  l.priority_ = priority;
  if (node) ++bound_[node];
}

void EventDispatcher::unregister(EventListener& l) {
  if (!l.registered_) return;
  l.registered_ = false;
  if (l.node_) {
    auto it = bound_.find(l.node_);
    // Two listeners on a node give a count of 2; the second removal brings it to 0 and drops the
    // key, which lets forgetNode() return early for that node. node_ itself is left set, so
    // registered_ has to be checked before node_ is used.
    if (it != bound_.end() && --it->second <= 0) bound_.erase(it);
  }
}

void EventDispatcher::addTouchListener(TouchListenerPtr listener, Node* node) {
  if (!listener || !node) return;
  // Adding a listener again moves it to the end of the list and to the new node instead of
  // entering it twice.
  removeListener(listener);
  registerListener(*listener, node, 0);
  touch_.push_back(std::move(listener));
}

void EventDispatcher::addKeyboardListener(KeyboardListenerPtr listener, Node* node) {
  if (!listener || !node) return;
  removeListener(listener);
  registerListener(*listener, node, 0);
  keyboard_.push_back(std::move(listener));
}

void EventDispatcher::addKeyboardListener(KeyboardListenerPtr listener) {
  if (!listener) return;
  removeListener(listener);
  // A null node makes keyPressed() and keyReleased() append it after the ordered ones. The
  // priority 1 is only stored: key dispatch doesn't compare priorities.
  registerListener(*listener, nullptr, 1);
  keyboard_.push_back(std::move(listener));
}

CustomListenerPtr EventDispatcher::addCustomListener(const std::string& name,
                                                     std::function<void(const CustomEvent&)> fn, int priority,
                                                     Node* node) {
  auto listener = make<CustomListener>(std::move(fn));
  registerListener(*listener, node, priority);
  listener->name_ = name;
  auto& list = custom_[name];
  // Lower priority first; equal priorities in the order of registration.
  auto pos = std::upper_bound(list.begin(), list.end(), priority,
                              [](int p, const CustomListenerPtr& other) { return p < other->priority_; });
  // upper_bound passes over equal priorities: with 1, 1, 3 in the list, a new 1 goes in at index
  // 2, before the 3.
  list.insert(pos, listener);
  return listener;
}

void EventDispatcher::removeListener(const std::shared_ptr<EventListener>& listener) {
  if (!listener || !listener->registered_) return;
  EventListener* l = listener.get();
  unregister(*l);
  eraseListener(touch_, l);
  eraseListener(keyboard_, l);
  if (auto* c = dynamic_cast<CustomListener*>(l)) {
    auto it = custom_.find(c->name_);
    if (it != custom_.end()) {
      eraseListener(it->second, l);
      if (it->second.empty()) custom_.erase(it);
    }
  }
}

void EventDispatcher::removeCustomListeners(const std::string& name) {
  auto it = custom_.find(name);
  if (it == custom_.end()) return;
  // Clearing registered_ matters beyond this list: a dispatch in progress still holds the
  // listeners in its snapshot and skips them by that flag.
  for (auto& l : it->second) unregister(*l);
  custom_.erase(it);
}

void EventDispatcher::removeListenersForNode(Node* node) { forgetNode(node); }

void EventDispatcher::forgetNode(Node* node) {
  if (!node || !bound_.count(node)) return;
  auto drop = [&](auto& list) {
    std::erase_if(list, [&](const auto& l) {
      if (l->node_ != node) return false;
      unregister(*l);
      return true;
    });
  };
  drop(touch_);
  drop(keyboard_);
  for (auto it = custom_.begin(); it != custom_.end();) {
    drop(it->second);
    it = it->second.empty() ? custom_.erase(it) : std::next(it);
  }
  bound_.erase(node);
}

void EventDispatcher::removeAllListeners() {
  for (auto& l : touch_) unregister(*l);
  for (auto& l : keyboard_) unregister(*l);
  for (auto& [name, list] : custom_) {
    for (auto& l : list) unregister(*l);
  }
  touch_.clear();
  keyboard_.clear();
  custom_.clear();
  // Touches in progress are forgotten without calling onCancelled.
  touches_.clear();
  bound_.clear();
}

// --- ordering ---------------------------------------------------------------

bool EventDispatcher::nodeAccepts(const EventListener& l) const {
  // Tested before node_ is touched: a listener dropped by its node's cleanup keeps the old
  // pointer, which may no longer be valid.
  if (!l.registered_ || !l.enabled_) return false;
  return !l.node_ || (l.node_->isRunning() && !l.node_->isPaused());
}

template <typename L>
std::vector<std::shared_ptr<L>> EventDispatcher::inSceneOrder(const std::vector<std::shared_ptr<L>>& listeners,
                                                              bool visibleOnly) const {
  std::vector<std::shared_ptr<L>> out;
  Director* director = Director::current();
  if (!director || !director->getRunningScene() || listeners.empty()) return out;
  std::unordered_map<Node*, std::vector<std::shared_ptr<L>>> byNode;
  for (const auto& l : listeners) {
    // Grouping by node keeps the order of adding within a node. A node outside the running scene
    // gets a group too, but is never met in the visit order below, so its listeners drop out.
    if (l->node_ && nodeAccepts(*l)) byNode[l->node_].push_back(l);
  }
  if (byNode.empty()) return out;
  std::vector<Node*> order;
  collectVisitOrder(director->getRunningScene().get(), visibleOnly, order);
  std::vector<Node*> hits;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (byNode.count(*it)) hits.push_back(*it);
  }
  // Stable, so nodes with the same global z keep their reversed visit order. Hits A, B, C with
  // global z 0, 5, 0 come out as B, A, C.
  std::stable_sort(hits.begin(), hits.end(),
                   [](Node* a, Node* b) { return a->getGlobalZOrder() > b->getGlobalZOrder(); });
  for (Node* n : hits) {
    auto& ls = byNode[n];
    out.insert(out.end(), ls.begin(), ls.end());
  }
  return out;
}

// --- touches ----------------------------------------------------------------

void EventDispatcher::touchBegan(int id, Vec2 location) {
  // A second began for an id still down cancels the first touch, so its claimers get an ending
  // before the id is reused.
  if (touches_.count(id)) finishTouch(id, location, true);
  ActiveTouch active;
  active.touch = Touch{id, location, location, location};
  for (auto& l : inSceneOrder(touch_, true)) {
    if (!nodeAccepts(*l) || !l->onBegan) continue;
    bool claimed = false;
    NodePtr hold = holdNode(*l);
    guarded("touch began", [&] { claimed = l->onBegan(active.touch); });
    if (!claimed) continue;
    active.claimed.push_back(l);
    if (l->swallowTouches) break;
  }
  if (!active.claimed.empty()) touches_[id] = std::move(active);
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  // Shifted before location is overwritten, so getDelta() gives this step alone: after x = 10, 14,
  // 20 the delta is 6, while startLocation stays at 10.
  it->second.touch.previousLocation = it->second.touch.location;
  it->second.touch.location = location;
  Touch touch = it->second.touch;
  auto claimed = it->second.claimed;  // handlers may end the touch
  for (auto& l : claimed) {
    // Only registration is checked, so a claimer that was disabled or whose node was paused after
    // the began still gets its moves.
    if (!l->registered_ || !l->onMoved) continue;
    NodePtr hold = holdNode(*l);
    guarded("touch moved", [&] { l->onMoved(touch); });
  }
}

void EventDispatcher::touchEnded(int id, Vec2 location) { finishTouch(id, location, false); }

void EventDispatcher::touchCancelled(int id, Vec2 location) { finishTouch(id, location, true); }

void EventDispatcher::finishTouch(int id, Vec2 location, bool cancelled) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  ActiveTouch active = std::move(it->second);
  // Erased before the handlers run: one that ends the same id again finds nothing, and one that
  // begins it anew doesn't have its entry removed here.
  touches_.erase(it);
  active.touch.previousLocation = active.touch.location;
  active.touch.location = location;
  for (auto& l : active.claimed) {
    if (!l->registered_) continue;
    auto& fn = cancelled ? l->onCancelled : l->onEnded;
    NodePtr hold = holdNode(*l);
    if (fn) guarded(cancelled ? "touch cancelled" : "touch ended", [&] { fn(active.touch); });
  }
}

// --- keys -------------------------------------------------------------------

void EventDispatcher::keyPressed(KeyCode code) {
  // Visibility isn't asked for here, so a listener on a hidden but running node still gets keys.
  auto ordered = inSceneOrder(keyboard_, false);
  for (auto& l : keyboard_) {
    if (!l->node_) ordered.push_back(l);
  }
  for (auto& l : ordered) {
    if (!nodeAccepts(*l) || !l->onPressed) continue;
    NodePtr hold = holdNode(*l);
    guarded("key pressed", [&] { l->onPressed(code); });
  }
}

void EventDispatcher::keyReleased(KeyCode code) {
  // Ordered afresh, with no record of who got the press, so a press and its release can reach
  // different listeners.
  auto ordered = inSceneOrder(keyboard_, false);
  for (auto& l : keyboard_) {
    if (!l->node_) ordered.push_back(l);
  }
  for (auto& l : ordered) {
    if (!nodeAccepts(*l) || !l->onReleased) continue;
    NodePtr hold = holdNode(*l);
    guarded("key released", [&] { l->onReleased(code); });
  }
}

// --- custom events ----------------------------------------------------------

void EventDispatcher::dispatchCustomEvent(const std::string& name, std::any data) {
  auto it = custom_.find(name);
  if (it == custom_.end()) return;
  // A copy, because a handler may add or remove listeners of this name, which would invalidate the
  // iteration over the stored list.
  auto snapshot = it->second;
  CustomEvent event{name, std::move(data)};
  for (auto& l : snapshot) {
    if (!nodeAccepts(*l) || !l->onEvent) continue;
    NodePtr hold = holdNode(*l);
    guarded("custom event", [&] { l->onEvent(event); });
  }
}

}  // namespace engine
