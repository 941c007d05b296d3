/*
 * Splits and joins addresses by plain text search, without decoding anything. resolveUrl() builds
 * on the other two, which return an empty string when an address has no such part.
 */
#include "engine/net/Url.h"

#include <cctype>

namespace engine::net {

std::string urlScheme(const std::string& url) {
  std::size_t i = 0;
  while (i < url.size() && (std::isalnum(static_cast<unsigned char>(url[i])) || url[i] == '+' ||
                            url[i] == '-' || url[i] == '.')) {
    ++i;
  }
  if (i == 0 || i >= url.size() || url[i] != ':' || !std::isalpha(static_cast<unsigned char>(url[0]))) return {};
  std::string scheme = url.substr(0, i);
  for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

std::string urlOrigin(const std::string& url) {
  const std::string scheme = urlScheme(url);
  if (scheme.empty() || url.compare(scheme.size(), 3, "://") != 0) return {};
  const std::size_t hostStart = scheme.size() + 3;
  const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
  std::string host = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
  // An address with user info counts as having no origin.
  if (host.empty() || host.find('@') != std::string::npos) return {};
  for (char& c : host) c = char(std::tolower(static_cast<unsigned char>(c)));
  return scheme + "://" + host;
}

std::string resolveUrl(const std::string& base, const std::string& reference) {
  std::string baseNoFragment = base.substr(0, base.find('#'));
  // The base keeps its query here and loses only its fragment.
  if (reference.empty() || reference[0] == '#') return baseNoFragment;
  if (!urlScheme(reference).empty()) return reference;
  const std::string origin = urlOrigin(base);
  if (origin.empty()) return reference;
  // Has to come before the single-slash test, which would match as well and put the old host in
  // front.
  if (reference.rfind("//", 0) == 0) return urlScheme(base) + ":" + reference;
  if (reference[0] == '/') return origin + reference;
  std::string path = baseNoFragment.substr(0, baseNoFragment.find('?'));
  if (path.size() <= origin.size()) return origin + "/" + reference;
  return path.substr(0, path.rfind('/') + 1) + reference;
}

}  // namespace engine::net
