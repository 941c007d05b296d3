/*
 * Looks up response headers by a linear search, so the first of several equal names wins.
 */
#include "engine/net/Http.h"

#include <algorithm>
#include <cctype>

namespace engine::net {

std::string HttpResponse::header(std::string_view name) const {
  const auto sameLetter = [](char a, char b) {
    // The casts are needed because tolower() is undefined for negative char values.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  const auto it = std::find_if(headers.begin(), headers.end(), [&](const auto& entry) {
    return std::equal(entry.first.begin(), entry.first.end(), name.begin(), name.end(), sameLetter);
  });
  return it == headers.end() ? std::string() : it->second;
}

}  // namespace engine::net
