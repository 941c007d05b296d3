/*
 * Turns a resource key into a path on disk by trying it under each root in order and remembering
 * what was found. Roots are stored in one normalised form, so they can be compared as text and
 * joined to a key by plain concatenation. Changing the roots empties the cache, because a
 * remembered path may no longer be the first match.
 */
#include "engine/fs/SearchPaths.h"

#include <algorithm>
#include <filesystem>

namespace engine::fs {
namespace {

bool pathExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace

std::string withForwardSlashes(std::string_view path) {
  std::string text(path);
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

std::string normaliseRoot(std::string_view root) {
  std::string text = withForwardSlashes(root);
  if (!text.empty() && text.back() != '/') text += '/';
  return text;
}

bool isContainedRelativePath(std::string_view key) {
  if (key.empty() || key.front() == '/' || key.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The <= lets a trailing slash produce a last, empty part: for "a/" the second pass starts at 2,
  // the size, and the key is refused. For "a/b" start goes 0, 2, 4 and the loop ends.
  while (start <= key.size()) {
    const std::size_t end = std::min(key.find('/', start), key.size());
    const std::string_view part = key.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

void SearchPaths::set(const std::vector<std::string>& roots) {
  roots_.clear();
  for (const std::string& root : roots) add(root);
  purgeCache();
}

void SearchPaths::add(std::string_view root) {
  std::string normal = normaliseRoot(root);
  if (std::find(roots_.begin(), roots_.end(), normal) == roots_.end()) {
    roots_.push_back(std::move(normal));
  }
  purgeCache();
}

void SearchPaths::prepend(std::string_view root) {
  std::string normal = normaliseRoot(root);
  // Erasing the old place first keeps the list free of duplicates: with a/ and b/ listed,
  // prepending "b" gives b/, a/.
  roots_.erase(std::remove(roots_.begin(), roots_.end(), normal), roots_.end());
  roots_.insert(roots_.begin(), std::move(normal));
  purgeCache();
}

std::optional<ResolvedPath> SearchPaths::resolve(std::string_view key) {
  if (key.empty()) return std::nullopt;
  // Converting the key before the lookup lets "a\b" and "a/b" share one cache entry.
  std::string normalKey = withForwardSlashes(key);
  if (auto hit = cache_.find(normalKey); hit != cache_.end()) return hit->second;

  std::optional<ResolvedPath> found;
  if (normalKey.front() == '/') {
    if (pathExists(normalKey)) found = ResolvedPath{normalKey, ""};
  } else {
    for (const std::string& root : roots_) {
      std::string candidate = root + normalKey;
      if (pathExists(candidate)) {
        found = ResolvedPath{std::move(candidate), root};
        break;
      }
    }
  }
  if (found) cache_.emplace(std::move(normalKey), *found);
  return found;
}

std::string SearchPaths::fullPathFor(std::string_view key) {
  auto found = resolve(key);
  return found ? found->fullPath : std::string();
}

void SearchPaths::purgeCache() { cache_.clear(); }

SearchPaths& searchPaths() {
  static SearchPaths shared;
  return shared;
}

}  // namespace engine::fs
