/*
 * Keeps a map from event name to listeners and calls a name's listeners when it is pushed. Adding
 * creates a name's list on demand, and a removal that empties a list drops its map entry, so a
 * name in the map has at least one listener. Removal by tag goes through the removal by name and
 * tag, while removal by id searches the lists in turn because an id does not carry its event name.
 */
#include "app/utils/PushCenter.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr const char* kNilTag = "Tag must not be nil";

// A missing tag is the caller's error: it goes up to the dispatch point's
// error handler and abandons the caller.
void requireTag(ListenerTag tag) {
  if (!tag) throw std::invalid_argument(kNilTag);
}

}  // namespace

ListenerId PushCenter::addListener(const std::string& eventName, EventListener func, ListenerTag tag) {
  requireTag(tag);
  auto& list = listeners_[eventName];
  if (std::any_of(list.begin(), list.end(), [tag](const Entry& e) { return e.tag == tag; })) return 0;
  // Taken only after the duplicate check, so a refused tag uses up no id.
  const ListenerId id = nextId_++;
  list.push_back(Entry{id, std::move(func), tag});
  return id;
}

void PushCenter::removeListener(ListenerId id) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    auto& list = it->second;
    auto found = std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
    if (found == list.end()) continue;
    list.erase(found);
    if (list.empty()) listeners_.erase(it);
    return;
  }
}

void PushCenter::removeListenerByNameAndTag(const std::string& eventName, ListenerTag tag) {
  requireTag(tag);
  auto it = listeners_.find(eventName);
  if (it == listeners_.end()) return;
  auto& list = it->second;
  auto found = std::find_if(list.rbegin(), list.rend(), [tag](const Entry& e) { return e.tag == tag; });
  // base() of a reverse iterator points one past its entry; stepping on by one first makes it land
  // on the found entry.
  if (found != list.rend()) list.erase(std::next(found).base());
  if (list.empty()) listeners_.erase(it);
}

void PushCenter::removeListenersByTag(ListenerTag tag) {
  requireTag(tag);
  std::vector<std::string> names;
  // The names are copied first because the removal may erase map entries, which would break a walk
  // over the map itself.
  for (const auto& [name, list] : listeners_) names.push_back(name);
  for (const auto& name : names) removeListenerByNameAndTag(name, tag);
}

void PushCenter::removeAllListeners() { listeners_.clear(); }

void PushCenter::pushEvent(const std::string& eventName, const EventArgs& args) {
  auto it = listeners_.find(eventName);
  if (it == listeners_.end()) return;
  // The copy keeps the dispatch independent of changes made by the listeners,
  // including the bus itself being replaced.
  const std::vector<Entry> copy = it->second;
  for (const auto& entry : copy) entry.func(args);
}

std::size_t PushCenter::listenerCount(std::string_view eventName) const {
  auto it = listeners_.find(eventName);
  return it == listeners_.end() ? 0 : it->second.size();
}
