/*
 * Keeps one JSON object of settings, filled by loadFile() or set(), and answers typed lookups with
 * the caller's fallback when a key is missing or its value does not convert. Loading empties the
 * object first, so a failed load leaves only defaults. An unknown platform name stays stored and
 * is logged once by checkPlatform(); platform() substitutes the default on each read. describe()
 * builds the printable form, with secrets masked by key name.
 */
#include "engine/settings/Settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/fs/Files.h"
#include "engine/fs/UserFolders.h"
#include "engine/storage/Conversions.h"

namespace engine::settings {
namespace {

constexpr std::array<std::string_view, 4> kPlatforms = {"android", "ios", "mac", "windows"};
constexpr std::string_view kMask = "***";

std::string lowercase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool isKnownPlatform(std::string_view name) {
  // The match is exact and case-sensitive, so "Mac" is unknown.
  return std::find(kPlatforms.begin(), kPlatforms.end(), name) != kPlatforms.end();
}

// The value with every secret inside objects (at any depth) shown as the mask.
codec::Json masked(const codec::Json& value) {
  if (value.is_object()) {
    codec::Json out = codec::Json::object();
    // A secret key hides its whole value, even an object or list. {"Token": "x", "port": 80}
    // becomes {"Token": "***", "port": 80}.
    for (const auto& [key, item] : value.items()) out[key] = isSecretKey(key) ? codec::Json(kMask) : masked(item);
    return out;
  }
  if (value.is_array()) {
    codec::Json out = codec::Json::array();
    for (const auto& item : value) out.push_back(masked(item));
    return out;
  }
  // A bare value has no key to judge by, so the caller must test the key it came from, as
  // describe() does.
  return value;
}

}  // namespace

std::string defaultSettingsPath() {
  // A variable that is set but empty counts as unset.
  if (const char* path = std::getenv("POPOLO_SETTINGS"); path != nullptr && path[0] != '\0') return path;
  // Nothing is inserted between the two parts, so the folder has to end with its separator.
  return fs::userConfigFolder() + "settings.json";
}

bool isSecretKey(std::string_view key) {
  const std::string lower = lowercase(key);
  for (std::string_view word : {"secret", "token", "password"}) {
    // A substring match, so a harmless name such as "tokenCount" is masked as well.
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

bool Settings::loadFile(const std::string& path) {
  // Stored before any check, so path() names the requested file even when loading fails.
  path_ = path;
  // Emptied up front: each early return below then leaves no values from an earlier load.
  values_ = codec::Json::object();
  if (!fs::exists(path)) {
    log::info("no settings file at " + path + "; using defaults");
    return false;
  }
  auto text = fs::readFile(path);
  if (!text) {
    log::error("settings ignored: " + text.error());
    return false;
  }
  codec::JsonError error;
  auto parsed = codec::parseJson(*text, &error);
  if (!parsed || !parsed->is_object()) {
    // Valid JSON can still be a list or a number; error.reason is used only when parsing itself
    // failed.
    log::error("settings file " + path + " ignored: " + (parsed ? "not a JSON object" : error.reason));
    return false;
  }
  values_ = std::move(*parsed);
  checkPlatform();
  return true;
}

bool Settings::has(std::string_view key) const { return values_.contains(key); }

std::string Settings::text(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  // A value that is present but cannot convert gives the fallback, just like a missing key; flag()
  // and number() follow the same rule.
  return storage::asString(*it).value_or(std::string(fallback));
}

bool Settings::flag(std::string_view key, bool fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : storage::asBool(*it).value_or(fallback);
}

double Settings::number(std::string_view key, double fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : storage::asDouble(*it).value_or(fallback);
}

void Settings::set(std::string_view key, codec::Json value) {
  values_[std::string(key)] = std::move(value);
  // Checked after storing, since checkPlatform() reads the stored value. It only warns and the
  // name stays as given.
  if (key == keys::platform) checkPlatform();
}

void Settings::clear() {
  values_ = codec::Json::object();
  path_.clear();
}

std::string Settings::platform() const {
  const std::string name = text(keys::platform);
  // A missing key and an unknown name both fail the list test and end up at the desktop default.
  return isKnownPlatform(name) ? name : std::string(kDesktopPlatform);
}

void Settings::checkPlatform() const {
  // A missing platform is normal and must not cause a warning.
  if (!has(keys::platform)) return;
  const std::string name = text(keys::platform);
  if (!isKnownPlatform(name)) {
    log::warn("setting platform \"" + name + "\" is unknown; using " + std::string(kDesktopPlatform));
  }
}

std::string Settings::describe() const {
  std::string lines;
  for (const auto& [key, value] : values_.items()) {
    lines += key;
    lines += " = ";
    // The top-level key is tested here because masked() sees only the value and the keys inside
    // it.
    lines += isSecretKey(key) ? std::string(kMask) : codec::dumpJson(masked(value));
    lines += '\n';
  }
  return lines;
}

Settings& shared() {
  // Built on the first call; each later call returns the same object.
  static Settings settings;
  return settings;
}

}  // namespace engine::settings
