#pragma once
// Puts this folder's fixtures/ first on the search paths for one test.
#include <string>
#include <vector>

#include "engine/fs/SearchPaths.h"

namespace engine::ui::test {

class FixturePaths {
 public:
  FixturePaths() : saved_(fs::searchPaths().roots()) {
    fs::searchPaths().set({std::string(POPOLO_SOURCE_DIR) + "/tests/engine/ui/fixtures/"});
  }
  ~FixturePaths() { fs::searchPaths().set(saved_); }
  FixturePaths(const FixturePaths&) = delete;
  FixturePaths& operator=(const FixturePaths&) = delete;

 private:
  std::vector<std::string> saved_;
};

}  // namespace engine::ui::test
