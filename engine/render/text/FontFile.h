#pragma once
// A font file read through one cache of its 4 KB blocks: each block is read
// from the disk once however many faces are open on the file, and only the
// blocks a face reads take memory.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_RWops;

namespace engine::text {

class FontFile {
 public:
  // Null when the file cannot be opened (`error` says why).
  static std::unique_ptr<FontFile> open(const std::string& path, std::string& error);
  ~FontFile();
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  std::uint64_t size() const { return size_; }
  // Copies up to `count` bytes from `offset`; returns how many (fewer at the
  // end of the file or on a read error).
  std::size_t read(std::uint64_t offset, void* out, std::size_t count);
  // A stream of its own over the file (for one face); the file must outlive
  // it. Null when SDL cannot make one.
  SDL_RWops* stream();

  static constexpr std::size_t kBlockSize = 4096;

 private:
  FontFile(int fd, std::uint64_t size);
  const std::uint8_t* block(std::size_t index);

  int fd_;
  std::uint64_t size_;
  std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
};

}  // namespace engine::text
