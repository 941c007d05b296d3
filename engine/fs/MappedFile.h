#pragma once
// A whole file mapped read-only into memory: pages are read when first
// touched and shared with every other reader of the file.
#include <cstddef>
#include <memory>
#include <string>

namespace engine::fs {

class MappedFile {
 public:
  // Null when the file cannot be opened or mapped (`error` says why). An
  // empty file maps to no bytes.
  static std::unique_ptr<MappedFile> open(const std::string& path, std::string& error);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const unsigned char* data() const { return static_cast<const unsigned char*>(bytes_); }
  std::size_t size() const { return size_; }

 private:
  MappedFile(void* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  void* bytes_;
  std::size_t size_;
};

}  // namespace engine::fs
