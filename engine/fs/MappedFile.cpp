/*
 * Opens a regular file, maps all its bytes read-only, and returns an object whose destructor
 * unmaps them. The descriptor is closed before a successful return, because a mapping stays valid
 * without it.
 */
#include "engine/fs/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::fs {

std::unique_ptr<MappedFile> MappedFile::open(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "not a regular file";
    ::close(fd);
    return nullptr;
  }
  const auto size = std::size_t(info.st_size);
  void* bytes = nullptr;
  // mmap rejects a length of zero, so an empty file keeps a null pointer, which the destructor
  // skips.
  if (size > 0) {
    bytes = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (bytes == MAP_FAILED) {
      error = std::strerror(errno);
      ::close(fd);
      return nullptr;
    }
  }
  ::close(fd);
  return std::unique_ptr<MappedFile>(new MappedFile(bytes, size));
}

MappedFile::~MappedFile() {
  if (bytes_) munmap(bytes_, size_);
}

}  // namespace engine::fs
