#pragma once
// File and folder operations. Every one reports a missing path, a permission
// problem or an I/O error as an Error naming the path; none throws.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fs/Result.h"

namespace engine::fs {

using Path = std::filesystem::path;

Result<std::string> readFile(const Path& path);
Result<std::vector<std::uint8_t>> readBytes(const Path& path);

// Creates missing parent folders; replaces an existing file in place (use
// atomicReplace where a half-written file must never be seen).
Status writeFile(const Path& path, std::string_view data);
// Overwrites the target; creates missing parent folders.
Status copyFile(const Path& from, const Path& to);
// Moves a file or folder; creates missing parent folders of the target.
// A target file is replaced; a target folder must be empty.
Status renamePath(const Path& from, const Path& to);

// A path that is already gone counts as removed.
Status removeFile(const Path& path);
Status createFolder(const Path& path);  // with every missing parent
Status removeFolder(const Path& path);  // with everything in it

struct FolderEntry {
  std::string name;
  bool isFolder = false;
};
// Entries sorted by name, without "." and "..".
Result<std::vector<FolderEntry>> listFolder(const Path& path);

bool exists(const Path& path);
bool isFile(const Path& path);
bool isFolder(const Path& path);
Result<std::uintmax_t> fileSize(const Path& path);

// MD5 of the file's bytes, 32 lowercase hexadecimal digits.
Result<std::string> md5OfFile(const Path& path);

}  // namespace engine::fs
