#pragma once
// The key-value file: a JSON object of typed values, read once when opened
// and written whole (atomically, mode 0600) on every set. See README.md for
// the format and the conversions between the types.
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/Json.h"

namespace engine::storage {

class KeyValueStore {
 public:
  // Reads the file when it exists. A missing folder is created; an unreadable
  // or corrupt file is reported, moved aside to "<path>.corrupt" and the store
  // starts empty.
  explicit KeyValueStore(std::string path);

  const std::string& path() const { return path_; }
  bool contains(std::string_view key) const;
  // Every key held, in sorted order.
  std::vector<std::string> keys() const;

  // Missing keys, and values that do not convert, give the default.
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  bool getBool(std::string_view key, bool fallback = false) const;
  long long getInt(std::string_view key, long long fallback = 0) const;
  double getDouble(std::string_view key, double fallback = 0.0) const;

  // Each set writes the whole file; false (and an error in the log) when the
  // write failed, in which case the value is kept in memory only.
  bool setString(std::string_view key, std::string_view value);
  bool setBool(std::string_view key, bool value);
  bool setInt(std::string_view key, long long value);
  // Non-finite numbers have no JSON form and are refused.
  bool setDouble(std::string_view key, double value);

  // Deletes the file and forgets every value; a missing file is fine.
  bool deleteFile();
  bool fileExists() const;

 private:
  void load();
  void setAside(const std::string& reason);
  bool set(std::string_view key, codec::Json value);
  const codec::Json* find(std::string_view key) const;

  std::string path_;
  codec::Json values_ = codec::Json::object();
};

inline constexpr std::string_view kUserDefaultsFileName = "UserDefault.json";

// The shared store, "UserDefault.json" in the writable folder; opened again
// when the writable folder has changed since the last call.
KeyValueStore& userDefaults();

}  // namespace engine::storage
