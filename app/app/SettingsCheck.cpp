/*
 * Checks the API host, the CA file and the two HTTP time-outs, and logs a warning for each that
 * cannot be used. It only reports: the settings are not changed, and the fallbacks are applied
 * where the values are read.
 */
#include "app/app/SettingsCheck.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/fs/Files.h"
#include "engine/settings/Settings.h"

namespace {

namespace keys = engine::settings::keys;

void problem(std::string_view key, const std::string& value, const std::string& why) {
  // The value is replaced before the text is put together, so a secret does not reach the log.
  const std::string shown = engine::settings::isSecretKey(key) ? "(hidden)" : "\"" + value + "\"";
  engine::log::warn("setting " + std::string(key) + " " + shown + " " + why);
}

bool isHttps(const std::string& address) { return address.rfind("https://", 0) == 0; }

// A bare host name gets https:// put before it; another scheme is refused.
void checkApiHost(const engine::settings::Settings& settings) {
  const std::string value = settings.text(keys::apiHost);
  // Three cases pass without a warning: no value, an https address, and a bare name without "://".
  // What remains names some other scheme.
  if (value.empty() || isHttps(value) || value.find("://") == std::string::npos) return;
  problem(keys::apiHost, value, "is not used: the API host must use https");
}

void checkSeconds(const engine::settings::Settings& settings, std::string_view key) {
  if (!settings.has(key)) return;
  // The fallback of -1 makes a value that cannot be read as a number fail the same test as zero or
  // a negative one. An unset key has already returned above, since using the default is then
  // normal.
  if (settings.number(key, -1.0) > 0.0) return;
  problem(key, settings.text(key, "?"), "is not a number of seconds above 0; the default is used");
}

}  // namespace

void logSettingProblems(const engine::settings::Settings& settings) {
  checkApiHost(settings);
  if (const std::string ca = settings.text(keys::caFile); !ca.empty() && !engine::fs::exists(ca))
    problem(keys::caFile, ca, "names no file; HTTPS requests will fail");
  checkSeconds(settings, keys::httpConnectTimeout);
  checkSeconds(settings, keys::httpTimeout);
}
