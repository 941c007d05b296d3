/*
 * Keeps observers in a map by id and passes an event to them in order of registration, since ids
 * rise and the map is sorted.
 */
#include "engine/platform/SdlEvents.h"

#include <map>

#include "engine/base/ErrorBoundary.h"

namespace engine {

namespace {
std::map<int, SdlEventObserver>& observers() {
  static std::map<int, SdlEventObserver> o;
  return o;
}
int nextId = 1;
}  // namespace

int addSdlEventObserver(SdlEventObserver observer) {
  observers().emplace(nextId, std::move(observer));
  return nextId++;
}

void removeSdlEventObserver(int id) { observers().erase(id); }

void notifySdlEventObservers(const SDL_Event& event) {
  // The copy keeps the loop valid while observers change the map. The lookup before the call skips
  // those removed meanwhile; those added wait for the next event.
  auto copy = observers();  // observers may remove themselves
  for (auto& [id, fn] : copy) {
    auto& observer = fn;
    if (observers().count(id)) guarded("SDL event observer", [&] { observer(event); });
  }
}

}  // namespace engine
