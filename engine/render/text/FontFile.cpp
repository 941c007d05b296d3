/*
 * Reads a font file in blocks that stay in memory, and offers it to SDL as read-only streams. A
 * stream read goes through the stream's own Cursor to FontFile::read, which copies from blocks
 * that block() loads at first use. Streams share the blocks but not their positions.
 */
#include "engine/render/text/FontFile.h"

#include <SDL_rwops.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine::text {

namespace {

struct Cursor {
  FontFile* file;
  Sint64 position = 0;
};

Cursor& cursorOf(SDL_RWops* rw) { return *static_cast<Cursor*>(rw->hidden.unknown.data1); }

Sint64 streamSize(SDL_RWops* rw) { return Sint64(cursorOf(rw).file->size()); }

// A seek past the end is accepted, and reads there return 0. A seek before the start fails and
// leaves the position alone.
Sint64 streamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  Cursor& c = cursorOf(rw);
  const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? c.position : Sint64(c.file->size());
  if (base + offset < 0) return SDL_SetError("seek before the start of a font file");
  c.position = base + offset;
  return c.position;
}

size_t streamRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
  Cursor& c = cursorOf(rw);
  if (size == 0 || count == 0) return 0;
  const std::size_t got = c.file->read(std::uint64_t(c.position), out, size * count);
  c.position += Sint64(got);
  // SDL expects whole items, while the position moves by bytes: with 10 bytes left, a read of 3
  // items of 4 bytes returns 2 and advances by 10.
  return got / size;
}

size_t streamWrite(SDL_RWops*, const void*, size_t, size_t) {
  SDL_SetError("font files are read only");
  return 0;
}

int streamClose(SDL_RWops* rw) {
  // Only the cursor and the SDL struct are freed; the FontFile stays open for other streams.
  delete &cursorOf(rw);
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

std::unique_ptr<FontFile> FontFile::open(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  const bool statted = fstat(fd, &info) == 0;
  if (!statted || !S_ISREG(info.st_mode)) {
    // The message is taken before close, which may change errno.
    error = statted ? "not a regular file" : std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<FontFile>(new FontFile(fd, std::uint64_t(info.st_size)));
}

// The block count rounds up: 10000 bytes need 3 blocks, the last holding 1808 bytes.
FontFile::FontFile(int fd, std::uint64_t size)
    : fd_(fd), size_(size), blocks_((size + kBlockSize - 1) / kBlockSize) {}

FontFile::~FontFile() { ::close(fd_); }

const std::uint8_t* FontFile::block(std::size_t index) {
  std::unique_ptr<std::uint8_t[]>& slot = blocks_[index];
  if (slot) return slot.get();
  const std::uint64_t start = std::uint64_t(index) * kBlockSize;
  const std::size_t length = std::size_t(std::min<std::uint64_t>(kBlockSize, size_ - start));
  auto bytes = std::make_unique<std::uint8_t[]>(length);
  std::size_t done = 0;
  while (done < length) {
    // pread takes its own offset, so the descriptor has no position to keep. A result of 0 means
    // the file ended sooner than its recorded size and counts as a failure.
    const ssize_t n = pread(fd_, bytes.get() + done, length - done, off_t(start + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return nullptr;
    done += std::size_t(n);
  }
  // The slot is filled only with a complete block, so a failed load is tried again next time.
  slot = std::move(bytes);
  return slot.get();
}

std::size_t FontFile::read(std::uint64_t offset, void* out, std::size_t count) {
  auto* to = static_cast<std::uint8_t*>(out);
  std::size_t copied = 0;
  while (copied < count && offset < size_) {
    const std::uint8_t* bytes = block(std::size_t(offset / kBlockSize));
    if (!bytes) break;
    const std::size_t within = std::size_t(offset % kBlockSize);
    // Each pass stops at the end of the block, the request or the file. From offset 4000, 200
    // bytes come as 96 from the first block and 104 from the next, if the file is that long.
    const std::size_t length = std::size_t(std::min<std::uint64_t>(
        {std::uint64_t(kBlockSize - within), std::uint64_t(count - copied), size_ - offset}));
    std::memcpy(to + copied, bytes + within, length);
    copied += length;
    offset += length;
  }
  return copied;
}

SDL_RWops* FontFile::stream() {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = streamSize;
  rw->seek = streamSeek;
  rw->read = streamRead;
  rw->write = streamWrite;
  rw->close = streamClose;
  rw->hidden.unknown.data1 = new Cursor{this};
  return rw;
}

}  // namespace engine::text
