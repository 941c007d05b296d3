#include "engine/base/ErrorBoundary.h"

#include "engine/base/Log.h"

namespace engine {
namespace {
ErrorHandler g_handler;
}

void setErrorHandler(ErrorHandler handler) { g_handler = std::move(handler); }

void reportError(const std::string& message, std::string_view where) {
  if (g_handler) {
    try {
      g_handler(message, where);
      return;
    } catch (...) {
      // A failing handler must not take the loop down; fall through to the log.
    }
  }
  log::error(std::string(where) + ": " + message);
}

}  // namespace engine
