#pragma once
// Small address helpers for pages and links.
#include <string>

namespace engine::net {

// The scheme in lower case ("https" for "HTTPS://a/b"); empty when the text
// has none.
std::string urlScheme(const std::string& url);
// Scheme and host with any port ("https://a.example:8443"); empty for an
// address without "scheme://host".
std::string urlOrigin(const std::string& url);
// `reference` read against the page address `base`: absolute addresses and
// other schemes ("app:close") as they are, "//host/x" with the base's
// scheme, "/x" on the base's origin, "x" beside the base's last path part;
// a fragment-only reference gives the base. Query and fragment of the base
// are not carried over.
std::string resolveUrl(const std::string& base, const std::string& reference);

}  // namespace engine::net
