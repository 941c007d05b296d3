#pragma once
// Zip archives (libzip): read entries whole from an archive on disk, and write
// an archive from entries held in memory.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fs/Result.h"

namespace engine::fs {

class ZipArchive {
 public:
  // Entries above this size are refused unless read() is given a larger limit.
  static constexpr std::size_t kDefaultMaxEntryBytes = 64u << 20;

  // A missing, unreadable or corrupt archive is an error naming the path.
  static Result<ZipArchive> open(const std::filesystem::path& path);

  ZipArchive(ZipArchive&&) noexcept;
  ZipArchive& operator=(ZipArchive&&) noexcept;
  ~ZipArchive();

  const std::string& path() const { return path_; }
  // Entry names as stored (folders end with '/'), in archive order.
  const std::vector<std::string>& entries() const { return entries_; }
  bool contains(std::string_view name) const;
  // The whole entry, checked against its stored CRC.
  Result<std::string> read(std::string_view name, std::size_t maxBytes = kDefaultMaxEntryBytes) const;

 private:
  struct Handle;
  ZipArchive(std::string path, std::unique_ptr<Handle> handle, std::vector<std::string> entries);

  std::string path_;
  std::unique_ptr<Handle> handle_;
  std::vector<std::string> entries_;
};

struct ZipEntry {
  std::string name;  // relative, '/' between folders
  std::string data;
};

// Writes (or replaces) the archive with these entries, compressed.
Status writeZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries);

}  // namespace engine::fs
