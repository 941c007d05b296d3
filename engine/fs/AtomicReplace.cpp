#include "engine/fs/AtomicReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace engine::fs {
namespace {

namespace stdfs = std::filesystem;

constexpr std::string_view kTemporaryInfix = ".tmp-";
std::optional<ReplaceStep> simulatedCrash;

Error systemFailure(std::string_view what, const stdfs::path& path) {
  return Error{std::string(what) + " " + path.string() + ": " + std::strerror(errno)};
}

Error crashed(ReplaceStep step, const stdfs::path& target) {
  static constexpr const char* kNames[] = {"writing", "before rename", "before folder sync"};
  return Error{"simulated crash " + std::string(kNames[static_cast<int>(step)]) + " replacing " +
               target.string()};
}

bool crashesAt(ReplaceStep step) { return simulatedCrash == step; }

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool syncFolder(const stdfs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace

Status atomicReplace(const stdfs::path& target, std::string_view data, stdfs::perms mode) {
  const stdfs::path folder = target.parent_path().empty() ? stdfs::path(".") : target.parent_path();
  std::error_code ec;
  stdfs::create_directories(folder, ec);
  if (ec) return Error{"cannot create folder " + folder.string() + ": " + ec.message()};

  std::string temporaryName = target.string() + std::string(kTemporaryInfix) + "XXXXXX";
  std::vector<char> temporary(temporaryName.begin(), temporaryName.end());
  temporary.push_back('\0');
  // mkstemp creates the file with mode 0600, so it is never readable by others.
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return systemFailure("cannot create a temporary file for", target);
  const stdfs::path temporaryPath(temporary.data());

  auto abandon = [&](Error error) {
    ::close(fd);
    ::unlink(temporaryPath.c_str());
    return error;
  };

  if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
    return abandon(systemFailure("cannot set the mode of", temporaryPath));
  }
  if (crashesAt(ReplaceStep::Writing)) {
    writeAll(fd, data.substr(0, data.size() / 2));
    ::close(fd);
    return crashed(ReplaceStep::Writing, target);
  }
  if (!writeAll(fd, data)) return abandon(systemFailure("cannot write", temporaryPath));
  if (::fsync(fd) != 0) return abandon(systemFailure("cannot sync", temporaryPath));
  if (::close(fd) != 0) {
    ::unlink(temporaryPath.c_str());
    return systemFailure("cannot close", temporaryPath);
  }
  if (crashesAt(ReplaceStep::BeforeRename)) return crashed(ReplaceStep::BeforeRename, target);
  if (::rename(temporaryPath.c_str(), target.c_str()) != 0) {
    Error error = systemFailure("cannot rename a temporary file over", target);
    ::unlink(temporaryPath.c_str());
    return error;
  }
  if (crashesAt(ReplaceStep::BeforeFolderSync)) return crashed(ReplaceStep::BeforeFolderSync, target);
  if (!syncFolder(folder)) return systemFailure("cannot sync folder", folder);
  return {};
}

void removeStrayTemporaries(const stdfs::path& target) {
  const std::string prefix = target.filename().string() + std::string(kTemporaryInfix);
  const stdfs::path folder = target.parent_path().empty() ? stdfs::path(".") : target.parent_path();
  std::vector<stdfs::path> strays;
  std::error_code ec;
  for (stdfs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // mkstemp replaces the six X with six characters.
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
      strays.push_back(it->path());
    }
  }
  for (const stdfs::path& stray : strays) stdfs::remove(stray, ec);
}

void simulateCrashForTesting(std::optional<ReplaceStep> step) { simulatedCrash = step; }

}  // namespace engine::fs
