#pragma once
// Cache of decoded sound data by path (Data may be const). Entries are shared pointers: a sound
// that plays holds its own reference, so dropping an entry never frees data in use.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine {

template <typename Data>
class SoundCache {
 public:
  // Returns the decoded data, or null when the file cannot be loaded.
  using Loader = std::function<std::shared_ptr<Data>(const std::string& path)>;

  explicit SoundCache(Loader loader) : loader_(std::move(loader)) {}

  // The cached data, loaded first when missing; a failed load is not cached.
  std::shared_ptr<Data> get(const std::string& path) {
    if (auto it = entries_.find(path); it != entries_.end()) return it->second;
    auto data = loader_(path);
    if (data) entries_.emplace(path, data);
    return data;
  }

  bool contains(const std::string& path) const { return entries_.contains(path); }
  void remove(const std::string& path) { entries_.erase(path); }
  void clear() { entries_.clear(); }

 private:
  Loader loader_;
  std::unordered_map<std::string, std::shared_ptr<Data>> entries_;
};

}  // namespace engine
