#pragma once
// Observers of raw SDL events (text input for edit boxes and the like). They
// see every event the window's pump handles, before the engine's own handling.
#include <functional>

union SDL_Event;

namespace engine {

using SdlEventObserver = std::function<void(const SDL_Event&)>;
// Returns an id for removeSdlEventObserver.
int addSdlEventObserver(SdlEventObserver observer);
void removeSdlEventObserver(int id);
void notifySdlEventObservers(const SDL_Event& event);

}  // namespace engine
