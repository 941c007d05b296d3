/*
 * Answers native calls from a fixed table, searched by platform and method name. Both call styles
 * end in answer(), which sees neither class name nor arguments, so a method gets the same reply
 * either way.
 */
#include "engine/host/DesktopHost.h"

#include <array>

namespace engine::host {
namespace {

struct FixedAnswer {
  std::string_view platform;
  std::string_view method;
  Value value;
};

// The one table of desktop answers.
const std::array<FixedAnswer, 7> kAnswers = {{
    {"windows", "getVersion", std::string("1.1.1")},
    {"windows", "getChannel", 29LL},
    {"windows", "isNetworkConnected", true},
    {"windows", "jumpToBrowserForKXM", std::string("windows")},
    {"mac", "getVersion", std::string("1.0.0")},
    {"mac", "getChannel", 1LL},
    {"mac", "isNetworkConnected", true},
}};

}  // namespace

DesktopHost::DesktopHost(std::string platform)
    : platform_(platform == "mac" ? std::move(platform) : std::string("windows")) {}

Reply DesktopHost::callStatic(std::string_view, std::string_view method, std::string_view,
                              const Arguments&) {
  return answer(method);
}

Reply DesktopHost::callWithRecord(std::string_view, std::string_view method, const Record&) {
  return answer(method);
}

Reply DesktopHost::answer(std::string_view method) const {
  for (const FixedAnswer& fixed : kAnswers) {
    if (fixed.platform == platform_ && fixed.method == method) return {true, fixed.value};
  }
  // A method missing from the table still succeeds, with an empty value: on "mac", "getChannel"
  // gives 1 but "jumpToBrowserForKXM" gives none.
  return {true, {}};
}

}  // namespace engine::host
