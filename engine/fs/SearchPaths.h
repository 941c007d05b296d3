#pragma once
// The ordered list of resource roots that relative file keys are looked up in,
// first root first, with a cache of the lookups that succeeded.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::fs {

struct ResolvedPath {
  std::string fullPath;  // root + key, as a path usable for opening
  std::string root;      // the root it was found under; empty for an absolute key
};

class SearchPaths {
 public:
  // Roots are normalised: backslashes become '/', a trailing '/' is added
  // (an empty root stands for the current folder). A root listed twice keeps
  // its first place. Every change purges the lookup cache.
  void set(const std::vector<std::string>& roots);
  void add(std::string_view root);      // at the end, unless already listed
  void prepend(std::string_view root);  // at the front (moved there if listed)
  const std::vector<std::string>& roots() const { return roots_; }

  // Relative key: the first root under which it exists (file or folder).
  // Absolute key: itself, when it exists. None when nothing matches.
  // Hits are cached until purgeCache(); misses are never cached, so a file
  // that appears later is found.
  std::optional<ResolvedPath> resolve(std::string_view key);
  // The full path of resolve(), or the empty text.
  std::string fullPathFor(std::string_view key);

  void purgeCache();

 private:
  std::vector<std::string> roots_;
  std::unordered_map<std::string, ResolvedPath> cache_;
};

// The engine's shared list (the one resources are loaded through).
SearchPaths& searchPaths();

std::string normaliseRoot(std::string_view root);
std::string withForwardSlashes(std::string_view path);

// A key that stays inside whatever folder it is joined to: not empty, not
// absolute, no "." or ".." component, no empty component, no backslash.
bool isContainedRelativePath(std::string_view key);

}  // namespace engine::fs
