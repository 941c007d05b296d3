#pragma once
// Touches, keys and named custom events.
//
// Touch order: the node drawn on top first, i.e. the reverse of the visit
// order of the running scene (local z-order included); a higher global z
// comes before everything of a lower one. Listeners of nodes that are
// invisible (or under an invisible ancestor), not running or paused are
// skipped. Several listeners on one node go in the order they were added.
//
// Custom events go to listeners of that name by priority (lower first), then
// in the order of registration. Every handler runs through the error
// boundary. Adding or removing listeners during a dispatch is safe: a
// listener removed is not called any more, one added is first called by the
// next dispatch. A handler keeps its listener's node alive until it returns,
// so it may take that node off the stage.
#include <any>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/EventListener.h"

namespace engine {

class EventDispatcher {
 public:
  // Creates the dispatcher on first use.
  static EventDispatcher& instance();
  // Drops every listener and touch in progress (tests).
  static void reset();

  // Touch and key listeners bound to a node (scene-graph order).
  void addTouchListener(TouchListenerPtr listener, Node* node);
  void addKeyboardListener(KeyboardListenerPtr listener, Node* node);
  // Keyboard listener not bound to a node; called after the node-bound ones.
  void addKeyboardListener(KeyboardListenerPtr listener);
  // Custom event listener; `node` (optional) binds its life to the node.
  CustomListenerPtr addCustomListener(const std::string& name,
                                      std::function<void(const CustomEvent&)> fn,
                                      int priority = 1, Node* node = nullptr);

  void removeListener(const std::shared_ptr<EventListener>& listener);
  void removeCustomListeners(const std::string& name);
  void removeListenersForNode(Node* node);
  void removeAllListeners();

  // Touch input in design coordinates.
  void touchBegan(int id, Vec2 location);
  void touchMoved(int id, Vec2 location);
  void touchEnded(int id, Vec2 location);
  void touchCancelled(int id, Vec2 location);
  // Touches currently down.
  std::size_t activeTouchCount() const { return touches_.size(); }

  void keyPressed(KeyCode code);
  void keyReleased(KeyCode code);

  void dispatchCustomEvent(const std::string& name, std::any data = {});

  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

 private:
  EventDispatcher();
  ~EventDispatcher();

  struct ActiveTouch {
    Touch touch;
    std::vector<TouchListenerPtr> claimed;
  };

  void registerListener(EventListener& l, Node* node, int priority);
  void unregister(EventListener& l);
  bool nodeAccepts(const EventListener& l) const;
  // Listeners bound to nodes of the running scene, the top-drawn node first.
  template <typename L>
  std::vector<std::shared_ptr<L>> inSceneOrder(const std::vector<std::shared_ptr<L>>& listeners,
                                               bool visibleOnly) const;
  void finishTouch(int id, Vec2 location, bool cancelled);
  void forgetNode(Node* node);

  std::vector<TouchListenerPtr> touch_;
  std::vector<KeyboardListenerPtr> keyboard_;
  std::unordered_map<std::string, std::vector<CustomListenerPtr>> custom_;
  std::unordered_map<int, ActiveTouch> touches_;
  std::unordered_map<Node*, int> bound_;  // node -> listeners bound to it
  int cleanupObserver_ = 0;
};

}  // namespace engine
