#include "engine/fs/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/codec/Md5.h"

namespace engine::fs {
namespace {

namespace stdfs = std::filesystem;

Error failure(std::string_view what, const Path& path, std::string_view reason) {
  return Error{std::string(what) + " " + path.string() + ": " + std::string(reason)};
}

Error failure(std::string_view what, const Path& path, const std::error_code& ec) {
  return failure(what, path, ec.message());
}

Status createParentOf(const Path& path) {
  const Path parent = path.parent_path();
  if (parent.empty()) return {};
  std::error_code ec;
  stdfs::create_directories(parent, ec);
  if (ec) return failure("cannot create folder", parent, ec);
  return {};
}

// Opens a regular file for reading; names what is wrong otherwise.
Result<std::ifstream> openForReading(const Path& path) {
  std::error_code ec;
  const auto status = stdfs::status(path, ec);
  if (ec) return failure("cannot read", path, ec);
  if (!stdfs::is_regular_file(status)) return failure("cannot read", path, "not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return failure("cannot read", path, std::strerror(errno));
  return in;
}

template <typename Container>
Result<Container> readWhole(const Path& path) {
  auto in = openForReading(path);
  if (!in) return Error{in.error()};
  Container data;
  char buffer[65536];
  while (in->read(buffer, sizeof buffer) || in->gcount() > 0) {
    data.insert(data.end(), buffer, buffer + in->gcount());
  }
  if (in->bad()) return failure("cannot read", path, "I/O error");
  return data;
}

}  // namespace

Result<std::string> readFile(const Path& path) { return readWhole<std::string>(path); }

Result<std::vector<std::uint8_t>> readBytes(const Path& path) {
  return readWhole<std::vector<std::uint8_t>>(path);
}

Status writeFile(const Path& path, std::string_view data) {
  if (Status made = createParentOf(path); !made) return made;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return failure("cannot write", path, std::strerror(errno));
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  out.close();
  if (!out) return failure("cannot write", path, "I/O error");
  return {};
}

Status copyFile(const Path& from, const Path& to) {
  if (Status made = createParentOf(to); !made) return made;
  std::error_code ec;
  stdfs::copy_file(from, to, stdfs::copy_options::overwrite_existing, ec);
  if (ec) return failure("cannot copy", from, "to " + to.string() + ": " + ec.message());
  return {};
}

Status renamePath(const Path& from, const Path& to) {
  std::error_code ec;
  if (!stdfs::exists(from, ec)) return failure("cannot rename", from, "no such file or folder");
  if (Status made = createParentOf(to); !made) return made;
  stdfs::rename(from, to, ec);
  if (ec) return failure("cannot rename", from, "to " + to.string() + ": " + ec.message());
  return {};
}

Status removeFile(const Path& path) {
  std::error_code ec;
  const auto status = stdfs::symlink_status(path, ec);
  if (!stdfs::exists(status)) return {};
  if (stdfs::is_directory(status)) return failure("cannot remove file", path, "is a folder");
  stdfs::remove(path, ec);
  if (ec) return failure("cannot remove file", path, ec);
  return {};
}

Status createFolder(const Path& path) {
  std::error_code ec;
  stdfs::create_directories(path, ec);
  if (ec) return failure("cannot create folder", path, ec);
  if (!stdfs::is_directory(path, ec)) return failure("cannot create folder", path, "a file is in the way");
  return {};
}

Status removeFolder(const Path& path) {
  if (path.empty()) return failure("cannot remove folder", path, "empty path");
  std::error_code ec;
  const auto status = stdfs::symlink_status(path, ec);
  if (!stdfs::exists(status)) return {};
  if (!stdfs::is_directory(status)) return failure("cannot remove folder", path, "not a folder");
  stdfs::remove_all(path, ec);
  if (ec) return failure("cannot remove folder", path, ec);
  return {};
}

Result<std::vector<FolderEntry>> listFolder(const Path& path) {
  std::error_code ec;
  stdfs::directory_iterator it(path, ec);
  if (ec) return failure("cannot list folder", path, ec);
  std::vector<FolderEntry> entries;
  for (const stdfs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return failure("cannot list folder", path, ec);
    std::error_code typeError;
    entries.push_back({it->path().filename().string(), it->is_directory(typeError)});
  }
  if (ec) return failure("cannot list folder", path, ec);
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}

bool exists(const Path& path) {
  std::error_code ec;
  return stdfs::exists(path, ec);
}

bool isFile(const Path& path) {
  std::error_code ec;
  return stdfs::is_regular_file(path, ec);
}

bool isFolder(const Path& path) {
  std::error_code ec;
  return stdfs::is_directory(path, ec);
}

Result<std::uintmax_t> fileSize(const Path& path) {
  std::error_code ec;
  const std::uintmax_t size = stdfs::file_size(path, ec);
  if (ec) return failure("cannot get the size of", path, ec);
  return size;
}

Result<std::string> md5OfFile(const Path& path) {
  auto in = openForReading(path);
  if (!in) return Error{in.error()};
  codec::Md5 hasher;
  char buffer[65536];
  while (in->read(buffer, sizeof buffer) || in->gcount() > 0) {
    hasher.update(std::string_view(buffer, static_cast<std::size_t>(in->gcount())));
  }
  if (in->bad()) return failure("cannot read", path, "I/O error");
  return codec::toHex(hasher.finish());
}

}  // namespace engine::fs
