/*
 * Builds the API base address from the host setting and fills "%s" places in text patterns.
 */
#include "app/mgr/Const.h"

#include "app/app/Services.h"
#include "engine/base/Log.h"
#include "engine/settings/Settings.h"

namespace {

constexpr std::string_view kScheme = "https://";
constexpr std::string_view kPathPrefix = "/v2";

}  // namespace

namespace Const {

std::string HOST_NAME() {
  std::string host = appSettings().text(engine::settings::keys::apiHost);
  while (!host.empty() && host.back() == '/') host.pop_back();
  if (host.empty()) return {};
  // Only a bare host gets the scheme put in front; one that already has it is kept.
  if (!host.starts_with(kScheme)) {
    // Another scheme: unusable (logged once, when the settings are checked).
    if (host.find("://") != std::string::npos) return {};
    host.insert(0, kScheme);
  }
  // A setting that already ends in the prefix does not get it twice.
  if (!host.ends_with(kPathPrefix)) host += kPathPrefix;
  return host;
}

}  // namespace Const

std::string fillFormat(std::string_view format, std::initializer_list<std::string_view> values) {
  std::string out;
  auto next = values.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && next != values.end()) {
      // Inserted text is not scanned again, so a "%s" inside a value stays. "a/%s/%s" with the
      // single value "x" gives "a/x/%s".
      out += *next++;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}
