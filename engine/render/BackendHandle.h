#pragma once
// A backend object name held for a texture or program, with the function that
// frees it: it runs once, when the holder dies or the name is replaced.
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class BackendHandle {
 public:
  BackendHandle() = default;
  ~BackendHandle() {
    if (handle_ && release_) release_(handle_);
  }
  BackendHandle(const BackendHandle&) = delete;
  BackendHandle& operator=(const BackendHandle&) = delete;

  std::uint32_t handle() const { return handle_; }
  std::uint64_t owner() const { return owner_; }
  void set(std::uint32_t handle, std::function<void(std::uint32_t)> release, std::uint64_t owner) {
    if (handle_ && release_ && handle_ != handle) release_(handle_);
    handle_ = handle;
    release_ = std::move(release);
    owner_ = owner;
  }

 private:
  std::uint32_t handle_ = 0;
  std::function<void(std::uint32_t)> release_;
  std::uint64_t owner_ = 0;
};

}  // namespace engine
