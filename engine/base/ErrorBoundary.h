#pragma once
// The error boundary: every dispatch point (timers, delayed and next-frame
// calls, action callbacks, touch/key handlers, custom events, sound and HTTP
// completions) runs its handler through guarded(); whatever the handler throws
// goes to the installed error handler and the loop goes on.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Receives the error message and the name of the dispatch point.
using ErrorHandler = std::function<void(const std::string& message, std::string_view where)>;

// Replaces the handler; an empty function restores the default (log::error).
void setErrorHandler(ErrorHandler handler);
void reportError(const std::string& message, std::string_view where);

// Runs fn; returns false when it threw (the error was reported).
template <typename Fn>
bool guarded(std::string_view where, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    reportError(e.what(), where);
  } catch (...) {
    reportError("unknown error", where);
  }
  return false;
}

}  // namespace engine
