#pragma once
// A system library opened while the program runs rather than linked to it,
// and the functions taken from it by name. Never closed: what it started
// (threads, callbacks, global state) may outlive any owner.
#include <string>

namespace engine {

class RuntimeLibrary {
 public:
  // Opens the library of that file name; on failure isOpen() is false and
  // error() says why.
  explicit RuntimeLibrary(const char* name);

  bool isOpen() const { return handle_ != nullptr; }
  // Empty while everything asked for was found.
  const std::string& error() const { return error_; }

  // Sets `out` to the function named `symbol`; when it is missing (or the
  // library did not open) `out` is null and error() names the first miss.
  template <typename Function>
  void bind(const char* symbol, Function& out) {
    out = reinterpret_cast<Function>(find(symbol));
  }

 private:
  void* find(const char* symbol);

  std::string name_;
  void* handle_ = nullptr;
  std::string error_;
};

// Functions taken from one library, or why not all of them could be.
template <typename Functions>
struct LoadedFunctions {
  Functions functions;
  std::string error;  // empty when every one was found

  // The functions; null, with `why` set, when something was missing.
  const Functions* get(std::string& why) const {
    if (error.empty()) return &functions;
    why = error;
    return nullptr;
  }
};

}  // namespace engine
