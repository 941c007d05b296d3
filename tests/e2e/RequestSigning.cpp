/*
 * Rebuilds the two signatures from their parts, so that tests can compare them with what a request
 * carried. expectedSignature normalises the URL, joins it with the other fields and hashes the
 * Base64 form of that text, while expectedSmsSign hashes its text directly. Both end in md5Hex,
 * whose 32 digits have the shape isLowerHex32 accepts.
 */
#include "RequestSigning.h"

#include <openssl/evp.h>

#include <cctype>
#include <vector>

namespace e2e {
namespace {

std::string base64(std::string_view bytes) {
  // Four characters for every three bytes begun, plus the terminating zero EVP_EncodeBlock writes:
  // 5 bytes need 4 * 2 + 1 = 9.
  std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
  const int length = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<int>(bytes.size()));
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(length));
}

std::string md5Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // The high half goes first and zeros are kept, so byte 0x0a gives "0a".
    hex += digits[digest[i] >> 4];
    hex += digits[digest[i] & 0xf];
  }
  return hex;
}

}  // namespace

std::string expectedSignature(std::string_view url, std::string_view nonce, std::string_view timestamp,
                              std::string_view secret) {
  std::string compact;
  for (char ch : url) {
    // std::isspace is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes.
    if (!std::isspace(static_cast<unsigned char>(ch))) compact += ch;
  }
  constexpr std::string_view kSecure = "https://";
  // Replaces every occurrence, including one inside a query. The shorter text cannot match again,
  // so the search may resume at the same place.
  for (auto at = compact.find(kSecure); at != std::string::npos; at = compact.find(kSecure, at)) {
    compact.replace(at, kSecure.size(), "http://");
  }
  const std::string text = "uri=" + compact + "&appid=" + std::string(kAppId) + "&nonce=" + std::string(nonce) +
                           "&timestamp=" + std::string(timestamp) + "&secret=" + std::string(secret);
  return md5Hex(base64(text));
}

std::string expectedSmsSign(std::string_view mobile, int handle, int channel, std::string_view version,
                            std::string_view nonce, long long timestamp, std::string_view secret) {
  const std::string text = "mobile=" + std::string(mobile) + "&handle=" + std::to_string(handle) +
                           "&channel=" + std::to_string(channel) + "&version=" + std::string(version) +
                           "&nonce=" + std::string(nonce) + "&timestamp=" + std::to_string(timestamp) +
                           "#secure=" + std::string(secret);
  return md5Hex(text);
}

bool isLowerHex32(std::string_view text) {
  if (text.size() != 32) return false;
  for (char ch : text) {
    if (!std::isdigit(static_cast<unsigned char>(ch)) && !(ch >= 'a' && ch <= 'f')) return false;
  }
  return true;
}

}  // namespace e2e
