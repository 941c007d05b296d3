#pragma once
// Listeners held by the event dispatcher. Keep the shared pointer as the
// handle to remove a listener; a listener bound to a node dies with the
// node's cleanup and is skipped while the node is not running, paused or
// not visible (touches).
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

class EventListener {
 public:
  virtual ~EventListener() = default;
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  // The node it is bound to, or null (fixed priority).
  Node* getNode() const { return node_; }
  bool isRegistered() const { return registered_; }

 private:
  friend class EventDispatcher;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;
  int priority_ = 0;
};

// One-by-one touch listener. Returning true from onBegan claims the touch:
// the listener then gets its moved/ended/cancelled. A swallowing listener
// that claims keeps `began` from reaching the listeners below it.
class TouchListener : public EventListener {
 public:
  std::function<bool(const Touch&)> onBegan;
  std::function<void(const Touch&)> onMoved;
  std::function<void(const Touch&)> onEnded;
  std::function<void(const Touch&)> onCancelled;
  bool swallowTouches = false;
};

class KeyboardListener : public EventListener {
 public:
  std::function<void(KeyCode)> onPressed;
  std::function<void(KeyCode)> onReleased;
};

struct CustomEvent {
  std::string name;
  std::any data;
};

class CustomListener : public EventListener {
 public:
  explicit CustomListener(std::function<void(const CustomEvent&)> fn) : onEvent(std::move(fn)) {}
  std::function<void(const CustomEvent&)> onEvent;

 private:
  friend class EventDispatcher;
  std::string name_;
};

using TouchListenerPtr = std::shared_ptr<TouchListener>;
using KeyboardListenerPtr = std::shared_ptr<KeyboardListener>;
using CustomListenerPtr = std::shared_ptr<CustomListener>;

}  // namespace engine
