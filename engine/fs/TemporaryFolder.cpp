/*
 * Makes a uniquely named folder on construction and deletes its whole tree on destruction. An
 * empty path_ marks a failed creation, and the destructor then removes nothing.
 */
#include "engine/fs/TemporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"

namespace engine::fs {

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  const std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  // mkdtemp replaces the X's in place, so it needs a writable buffer that ends in a null.
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    log::error("cannot make a temporary folder from " + pattern + ": " + std::strerror(errno));
    return;
  }
  path_ = std::string(name.data()) + "/";
}

TemporaryFolder::~TemporaryFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace engine::fs
