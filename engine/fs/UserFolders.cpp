/*
 * Works out the user's data and configuration folders from the environment, with the home folder
 * as fallback, and lets a setting replace the data folder. The override and its origin are kept in
 * variables of this file: setWritablePath stores them, and writablePath reads them on each call
 * and creates the folder if needed.
 */
#include "engine/fs/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/fs/SearchPaths.h"

namespace engine::fs {
namespace {

std::string overriddenWritablePath;
std::string overrideOrigin;
// The last folder whose failed creation was logged, so that repeated calls of writablePath() do
// not repeat the warning.
std::string failureLoggedFor;

// XDG ignores unset, empty and relative values.
std::string xdgFolder(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives 0 with found still null, so both are checked. The text behind
  // pw_dir lies in buffer and is copied into the returned string before buffer goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return {};
}

std::string userFolder(const char* xdgVariable, std::string_view homeRelative) {
  std::string base = xdgFolder(xdgVariable);
  if (base.empty()) {
    const std::string home = homeFolder();
    // Without any home the folder lies under the current one.
    base = home.empty() ? std::string(homeRelative) : normaliseRoot(home) + std::string(homeRelative);
  }
  // With the XDG variable unset and HOME=/home/u, ".config" gives the base /home/u/.config, then a
  // slash, kUserFolderName and a closing slash.
  return normaliseRoot(normaliseRoot(base) + std::string(kUserFolderName));
}

}  // namespace

std::string defaultWritablePath() { return userFolder("XDG_DATA_HOME", ".local/share"); }

std::string userConfigFolder() { return userFolder("XDG_CONFIG_HOME", ".config"); }

std::string executableFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : normaliseRoot(exe.parent_path().string());
}

void setWritablePath(std::string_view path, std::string_view origin) {
  overriddenWritablePath = path.empty() ? std::string() : normaliseRoot(path);
  overrideOrigin = overriddenWritablePath.empty() ? std::string() : std::string(origin);
}

std::string writablePath() {
  std::string path = overriddenWritablePath.empty() ? defaultWritablePath() : overriddenWritablePath;
  std::error_code ec;
  // Checked on each call, so a folder deleted while the program runs is made again.
  if (!std::filesystem::is_directory(path, ec)) {
    std::filesystem::create_directories(path, ec);
    if (ec && failureLoggedFor != path) {
      failureLoggedFor = path;
      const std::string from = overrideOrigin.empty() || overriddenWritablePath.empty() ? "" : " (" + overrideOrigin + ")";
      log::warn("cannot create the writable folder " + path + from + ": " + ec.message());
    }
  }
  return path;
}

}  // namespace engine::fs
