/*
 * Records log lines and reported errors through callbacks that append to this object's own lists.
 * They hold `this`, so the destructor must unhook them before those lists are destroyed.
 */
#include "engine/testing/Capture.h"

#include "engine/base/ErrorBoundary.h"

namespace engine::testing {

Capture::Capture() {
  log::setSink([this](log::Level level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
  setErrorHandler([this](const std::string& message, std::string_view where) {
    errors_.push_back({message, std::string(where)});
  });
}

Capture::~Capture() {
  log::setSink({});
  setErrorHandler({});
}

bool Capture::logged(std::string_view text) const {
  for (const auto& l : lines_) {
    if (l.text.find(text) != std::string::npos) return true;
  }
  return false;
}

void Capture::clear() {
  lines_.clear();
  errors_.clear();
}

}  // namespace engine::testing
