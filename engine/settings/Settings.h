#pragma once
// Deployment settings: one JSON object read from a file, plus values set in
// memory (command line, tests). Secrets are never logged: describe() masks
// them, and load errors name the path and the reason but never the contents.
#include <string>
#include <string_view>

#include "engine/codec/Json.h"

namespace engine::settings {

// Keys the engine and the app look up; any other key (configuration switch
// overrides) is read by its own name.
namespace keys {
inline constexpr std::string_view apiHost = "apiHost";
inline constexpr std::string_view updateBaseUrl = "updateBaseUrl";
inline constexpr std::string_view signSecret = "signSecret";
inline constexpr std::string_view smsSignSecret = "smsSignSecret";
inline constexpr std::string_view guestToken = "guestToken";
inline constexpr std::string_view caFile = "caFile";
inline constexpr std::string_view platform = "platform";
inline constexpr std::string_view writablePath = "writablePath";
inline constexpr std::string_view httpConnectTimeout = "httpConnectTimeout";
inline constexpr std::string_view httpTimeout = "httpTimeout";
inline constexpr std::string_view updateDeadline = "updateDeadline";
inline constexpr std::string_view videoUrl = "videoUrl";
inline constexpr std::string_view pageHost = "pageHost";
inline constexpr std::string_view pageCallScheme = "pageCallScheme";
inline constexpr std::string_view pageCloseMarker = "pageCloseMarker";
}  // namespace keys

inline constexpr std::string_view kDesktopPlatform = "windows";

// $POPOLO_SETTINGS when set, else settings.json in the user's config folder.
std::string defaultSettingsPath();

// signSecret, smsSignSecret, guestToken, and any key containing "secret",
// "token" or "password" in any letter case.
bool isSecretKey(std::string_view key);

class Settings {
 public:
  // Replaces every value with the file's. A missing file gives the defaults
  // (false, nothing logged); a broken one is reported and ignored (false).
  bool loadFile(const std::string& path);
  const std::string& path() const { return path_; }

  bool has(std::string_view key) const;
  // Values of another type convert where it makes sense: numbers and booleans
  // give their text; "true"/"false"/"1"/"0" and numbers give booleans;
  // numeric texts and booleans give numbers. Otherwise the default.
  std::string text(std::string_view key, std::string_view fallback = {}) const;
  bool flag(std::string_view key, bool fallback = false) const;
  double number(std::string_view key, double fallback = 0.0) const;

  void set(std::string_view key, codec::Json value);
  void clear();

  // "android", "ios", "mac" or "windows"; a missing key gives "windows", and
  // an unknown name is reported when set or loaded and gives "windows".
  std::string platform() const;

  // One line per key, sorted, secrets shown as "***" (also those inside
  // objects and lists).
  std::string describe() const;

 private:
  void checkPlatform() const;

  std::string path_;
  codec::Json values_ = codec::Json::object();
};

// The process-wide settings.
Settings& shared();

}  // namespace engine::settings
