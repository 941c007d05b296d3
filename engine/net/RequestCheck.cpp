/*
 * Decides whether a URL or header set may be handed to curl and shortens URLs for the log. The two
 * checks answer with an empty string for acceptable input and otherwise stop at the first problem
 * found.
 */
#include "engine/net/RequestCheck.h"

#include <algorithm>

namespace engine::net {
namespace {

bool isTokenChar(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool breaksLine(char c) { return c == '\r' || c == '\n' || c == '\0'; }

}  // namespace

std::string urlProblem(std::string_view url) {
  if (url.empty()) return "empty URL";
  const bool clean = std::all_of(url.begin(), url.end(), [](char ch) {
    // Without the cast, bytes from 0x80 up could be negative and fail the comparison; as it is,
    // they pass.
    const auto c = static_cast<unsigned char>(ch);
    return c > 0x20 && c != 0x7f;
  });
  if (!clean) return "URL holds a blank or control character";
  return {};
}

std::string headersProblem(const Headers& headers) {
  for (const auto& [name, value] : headers) {
    if (name.empty()) return "empty header name";
    if (!std::all_of(name.begin(), name.end(),
                     [](char c) { return isTokenChar(static_cast<unsigned char>(c)); })) {
      return "invalid character in a header name";
    }
    if (std::any_of(value.begin(), value.end(), breaksLine)) {
      return "header \"" + name + "\" holds CR, LF or NUL";
    }
  }
  return {};
}

std::string urlForLog(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  const auto scheme = url.find("://");
  const auto hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
  const auto hostEnd = std::min(url.find('/', hostStart), url.size());
  const auto at = url.substr(hostStart, hostEnd - hostStart).rfind('@');
  if (at == std::string_view::npos) return std::string(url);
  return std::string(url.substr(0, hostStart)) + std::string(url.substr(hostStart + at + 1));
}

}  // namespace engine::net
