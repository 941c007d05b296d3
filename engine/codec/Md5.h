#pragma once
// MD5 digests, written as 32 lowercase hexadecimal digits.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine::codec {

using Md5Digest = std::array<std::uint8_t, 16>;

// Incremental MD5 for data that arrives in pieces (files).
class Md5 {
 public:
  Md5();
  ~Md5();
  Md5(const Md5&) = delete;
  Md5& operator=(const Md5&) = delete;

  void update(std::string_view bytes);
  // Ends the digest; the object must not be updated afterwards.
  Md5Digest finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

Md5Digest md5(std::string_view bytes);
std::string md5Hex(std::string_view bytes);

// Lowercase hexadecimal form of raw bytes.
std::string toHex(const std::uint8_t* bytes, std::size_t size);
inline std::string toHex(const Md5Digest& digest) { return toHex(digest.data(), digest.size()); }

}  // namespace engine::codec
