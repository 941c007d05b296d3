/*
 * Keeps the functions the app registers, queues the calls the host posts, and runs them when
 * poll() is called. The mutex guards only the queue; the function maps are used without it, so
 * registering, releasing and polling belong on one thread.
 */
#include "engine/host/NativeHost.h"

#include <memory>

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/host/DesktopHost.h"

namespace engine::host {
namespace {

std::shared_ptr<NativeHost>& currentHost() {
  static std::shared_ptr<NativeHost> host = std::make_shared<DesktopHost>("windows");
  return host;
}

}  // namespace

void NativeHost::registerGlobal(std::string name, Callback function) {
  globals_[std::move(name)] = std::move(function);
}

bool NativeHost::hasGlobal(std::string_view name) const { return globals_.find(name) != globals_.end(); }

CallbackId NativeHost::registerCallback(Callback function) {
  // Ids count up from 1 and are not handed out again after a release, so a late call for a
  // released id cannot reach a newer callback.
  const CallbackId id{nextCallbackId_++};
  callbacks_[id.id] = std::move(function);
  return id;
}

void NativeHost::releaseCallback(CallbackId id) { callbacks_.erase(id.id); }

void NativeHost::postGlobalCall(std::string name, std::string argument) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back({std::move(name), {}, std::move(argument)});
}

void NativeHost::postCallback(CallbackId id, std::string argument) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back({{}, id, std::move(argument)});
}

std::size_t NativeHost::poll() {
  std::deque<Pending> due;
  {
    std::lock_guard lock(queueMutex_);
    // Taking the whole queue under the lock and running it afterwards lets a delivered function
    // post again without deadlock.
    due.swap(queue_);
  }
  std::size_t delivered = 0;
  for (const Pending& call : due) {
    // Copied so that a function may replace or release itself while it runs.
    Callback function;
    if (!call.global.empty()) {
      const auto it = globals_.find(call.global);
      if (it != globals_.end()) function = it->second;
    } else if (const auto it = callbacks_.find(call.callback.id); it != callbacks_.end()) {
      function = it->second;
    }
    if (!function) {
      log::warn(call.global.empty() ? "host called unknown callback " + std::to_string(call.callback.id)
                                    : "host called unknown global " + call.global);
      continue;
    }
    guarded("host callback", [&] { function(call.argument); });
    ++delivered;
  }
  return delivered;
}

NativeHost& current() { return *currentHost(); }

void setCurrent(std::shared_ptr<NativeHost> host) {
  // A null host is ignored, so current() keeps a valid target. The replaced host is destroyed once
  // nobody else shares it, so don't hold a reference from current() across this call.
  if (host) currentHost() = std::move(host);
}

}  // namespace engine::host
