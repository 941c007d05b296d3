#pragma once
// Search paths on this folder's fixtures for one test.
#include <string>
#include <vector>

#include "engine/fs/SearchPaths.h"

namespace engine::layout::test {

class FixturePaths {
 public:
  explicit FixturePaths(std::vector<std::string> roots) : saved_(fs::searchPaths().roots()) {
    fs::searchPaths().set(roots);
  }
  FixturePaths() : FixturePaths({std::string(POPOLO_SOURCE_DIR) + "/tests/engine/layout/fixtures/"}) {}
  ~FixturePaths() { fs::searchPaths().set(saved_); }
  FixturePaths(const FixturePaths&) = delete;
  FixturePaths& operator=(const FixturePaths&) = delete;

 private:
  std::vector<std::string> saved_;
};

}  // namespace engine::layout::test
