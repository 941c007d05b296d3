#pragma once
// The native host the app runs in, as the app calls it: Android-style static
// methods (class, method, type signature, argument list) or iOS-style class
// methods (class, method, one record of named parameters). The host answers
// synchronously with ok and a value, and calls back into the app later: into
// global functions the app registered by name, or into callbacks the app
// passed in a call. Callbacks are queued and delivered only by poll(), which
// the frame loop calls on the main thread.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::host {

// A callback the app passes to the host inside a call.
struct CallbackId {
  int id = 0;
  friend bool operator==(CallbackId, CallbackId) = default;
};

using Argument = std::variant<std::string, long long, bool, CallbackId>;
using Arguments = std::vector<Argument>;
using Record = std::map<std::string, Argument, std::less<>>;

// What a call returns: none, a boolean, a whole number, a number or a text.
using Value = std::variant<std::monostate, bool, long long, double, std::string>;

struct Reply {
  bool ok = false;
  Value value;
};

using Callback = std::function<void(const std::string& argument)>;

class NativeHost {
 public:
  virtual ~NativeHost() = default;

  virtual Reply callStatic(std::string_view className, std::string_view method,
                           std::string_view signature, const Arguments& arguments) = 0;
  virtual Reply callWithRecord(std::string_view className, std::string_view method,
                               const Record& parameters) = 0;

  // App side. A global registered again replaces the earlier function.
  void registerGlobal(std::string name, Callback function);
  bool hasGlobal(std::string_view name) const;
  CallbackId registerCallback(Callback function);
  void releaseCallback(CallbackId id);

  // Host side; safe from any thread. Delivered at the next poll().
  void postGlobalCall(std::string name, std::string argument = {});
  void postCallback(CallbackId id, std::string argument = {});

  // Delivers, in the order posted, what was queued before this call; what a
  // delivered function posts waits for the next poll. Each delivery runs in
  // the error boundary; a name or id nobody registered is logged and dropped.
  // Returns the number delivered.
  std::size_t poll();

 private:
  struct Pending {
    std::string global;  // empty for a callback
    CallbackId callback;
    std::string argument;
  };

  std::map<std::string, Callback, std::less<>> globals_;
  std::map<int, Callback> callbacks_;
  int nextCallbackId_ = 1;
  mutable std::mutex queueMutex_;
  std::deque<Pending> queue_;
};

// The host the app talks to; a DesktopHost for "windows" until one is set.
NativeHost& current();
void setCurrent(std::shared_ptr<NativeHost> host);

}  // namespace engine::host
