#include "engine/codec/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace engine::codec {

struct Md5::State {
  EVP_MD_CTX* context = nullptr;
};

Md5::Md5() : state_(std::make_unique<State>()) {
  state_->context = EVP_MD_CTX_new();
  if (state_->context == nullptr || EVP_DigestInit_ex(state_->context, EVP_md5(), nullptr) != 1) {
    // Only an exhausted or broken crypto library gets here.
    EVP_MD_CTX_free(state_->context);
    throw std::runtime_error("MD5 is not available");
  }
}

Md5::~Md5() { EVP_MD_CTX_free(state_->context); }

void Md5::update(std::string_view bytes) {
  if (!bytes.empty()) EVP_DigestUpdate(state_->context, bytes.data(), bytes.size());
}

Md5Digest Md5::finish() {
  Md5Digest digest{};
  unsigned int size = 0;
  EVP_DigestFinal_ex(state_->context, digest.data(), &size);
  return digest;
}

Md5Digest md5(std::string_view bytes) {
  Md5 hasher;
  hasher.update(bytes);
  return hasher.finish();
}

std::string md5Hex(std::string_view bytes) { return toHex(md5(bytes)); }

std::string toHex(const std::uint8_t* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(size * 2, '0');
  for (std::size_t i = 0; i < size; ++i) {
    text[2 * i] = kDigits[bytes[i] >> 4];
    text[2 * i + 1] = kDigits[bytes[i] & 0x0f];
  }
  return text;
}

}  // namespace engine::codec
