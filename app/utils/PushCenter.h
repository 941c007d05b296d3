#pragma once
// The app's own publish-and-subscribe channel between managers and screens,
// separate from the engine's events. Listeners are kept per event name, each
// under a tag (any non-null identity, scenes pass themselves) that is
// registered at most once per event name; dispatch runs them in registration
// order over a copy of the list, so listeners added during a dispatch are not
// called by it and listeners removed during it still are. A listener's throw
// ends the dispatch and goes to the caller's error boundary.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using EventArgs = std::vector<std::any>;
using EventListener = std::function<void(const EventArgs&)>;
// Identity of one registration; 0 is never returned for a registration made.
using ListenerId = std::uint64_t;
using ListenerTag = const void*;

class PushCenter {
 public:
  // A null tag throws std::invalid_argument("Tag must not be nil"), here and in
  // the removals by tag; a tag already registered for the event keeps its
  // first function. Returns 0 when nothing was added.
  ListenerId addListener(const std::string& eventName, EventListener func, ListenerTag tag);
  // Removes that one registration.
  void removeListener(ListenerId id);
  void removeListenerByNameAndTag(const std::string& eventName, ListenerTag tag);
  void removeListenersByTag(ListenerTag tag);
  void removeAllListeners();

  void pushEvent(const std::string& eventName, const EventArgs& args = {});

  std::size_t listenerCount(std::string_view eventName) const;

 private:
  struct Entry {
    ListenerId id;
    EventListener func;
    ListenerTag tag;
  };

  std::map<std::string, std::vector<Entry>, std::less<>> listeners_;
  ListenerId nextId_ = 1;
};
