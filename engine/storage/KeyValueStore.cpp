/*
 * Holds the key-value file in memory as one JSON object: getters answer from that object, and
 * setters change it and then rewrite the file. Getters go through find for the stored value and
 * converted for its type; setters end in set, the one place that writes. Loading happens once, in
 * the constructor, and whichever way it ends values_ is an object, which lookups and inserts by
 * key depend on.
 */
#include "engine/storage/KeyValueStore.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/fs/AtomicReplace.h"
#include "engine/fs/Files.h"
#include "engine/fs/UserFolders.h"
#include "engine/storage/Conversions.h"

namespace engine::storage {
namespace {

// The file holds the user's own data: nobody else may read it.
constexpr auto kPrivateMode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

// Gives the fallback both for a missing key (null) and for a value the conversion turns down:
// getInt with fallback 5 returns 42 for a stored "42" but 5 for "abc".
template <typename T>
T converted(const codec::Json* value, std::optional<T> (*convert)(const codec::Json&), T fallback) {
  if (value == nullptr) return fallback;
  auto result = convert(*value);
  return result ? std::move(*result) : std::move(fallback);
}

}  // namespace

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) { load(); }

void KeyValueStore::load() {
  const std::filesystem::path file(path_);
  // A bare file name has an empty parent path and needs no folder. Failing to create one is only
  // logged, and the store still opens.
  if (!file.parent_path().empty()) {
    if (fs::Status made = fs::createFolder(file.parent_path()); !made) log::error(made.error());
  }
  fs::removeStrayTemporaries(file);
  if (!fs::exists(file)) return;

  auto text = fs::readFile(file);
  if (!text) return setAside(text.error());
  codec::JsonError error;
  auto parsed = codec::parseJson(*text, &error);
  if (!parsed) return setAside(error.reason);
  // Text such as [1] or 5 is valid JSON but cannot take string keys, so it counts as unusable too.
  if (!parsed->is_object()) return setAside("not a JSON object");
  values_ = std::move(*parsed);
}

void KeyValueStore::setAside(const std::string& reason) {
  const std::string corrupt = path_ + ".corrupt";
  log::error("key-value file " + path_ + " is unusable (" + reason + "); moved to " + corrupt +
             ", starting empty");
  if (fs::Status moved = fs::renamePath(path_, corrupt); !moved) {
    log::error(moved.error());
    // The broken file must not be read back, even if it cannot be kept.
    if (fs::Status removed = fs::removeFile(path_); !removed) log::error(removed.error());
  }
  values_ = codec::Json::object();
}

// The pointer leads into values_, so use it before the next set or deleteFile; the getters convert
// it at once.
const codec::Json* KeyValueStore::find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

std::vector<std::string> KeyValueStore::keys() const {
  std::vector<std::string> all;
  for (const auto& item : values_.items()) all.push_back(item.key());
  return all;
}

bool KeyValueStore::contains(std::string_view key) const { return find(key) != nullptr; }

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
  return converted<std::string>(find(key), asString, std::string(fallback));
}

bool KeyValueStore::getBool(std::string_view key, bool fallback) const {
  return converted<bool>(find(key), asBool, fallback);
}

long long KeyValueStore::getInt(std::string_view key, long long fallback) const {
  return converted<long long>(find(key), asInt, fallback);
}

double KeyValueStore::getDouble(std::string_view key, double fallback) const {
  return converted<double>(find(key), asDouble, fallback);
}

bool KeyValueStore::set(std::string_view key, codec::Json value) {
  // Memory changes before the write. After a failed write the new value is still readable, and the
  // next set that succeeds saves it too, since the whole object is written each time.
  values_[std::string(key)] = std::move(value);
  fs::Status written = fs::atomicReplace(path_, codec::dumpJson(values_), kPrivateMode);
  if (!written) log::error("cannot save key-value file: " + written.error());
  return written.ok();
}

bool KeyValueStore::setString(std::string_view key, std::string_view value) {
  return set(key, std::string(value));
}

bool KeyValueStore::setBool(std::string_view key, bool value) { return set(key, value); }

bool KeyValueStore::setInt(std::string_view key, long long value) { return set(key, value); }

bool KeyValueStore::setDouble(std::string_view key, double value) {
  // Checked before set is reached, so a refused number leaves the key's earlier value in place, in
  // memory and in the file.
  if (!std::isfinite(value)) {
    log::error("key-value store refuses a non-finite number for " + std::string(key));
    return false;
  }
  return set(key, value);
}

bool KeyValueStore::deleteFile() {
  // Values are dropped even when the removal below fails; the file left behind would then be read
  // again by the next store opened on this path.
  values_ = codec::Json::object();
  fs::Status removed = fs::removeFile(path_);
  if (!removed) log::error(removed.error());
  return removed.ok();
}

bool KeyValueStore::fileExists() const { return fs::isFile(path_); }

KeyValueStore& userDefaults() {
  static std::unique_ptr<KeyValueStore> shared;
  const std::string path = fs::writablePath() + std::string(kUserDefaultsFileName);
  // A changed path destroys the store that earlier calls returned. Callers should ask again rather
  // than hold the reference across a change of the writable folder.
  if (!shared || shared->path() != path) shared = std::make_unique<KeyValueStore>(path);
  return *shared;
}

}  // namespace engine::storage
