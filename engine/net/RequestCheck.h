#pragma once
// Checks on what goes into a request line or header block, so that outside
// text can neither add a header nor break a line.
#include <string>
#include <string_view>

#include "engine/net/Http.h"

namespace engine::net {

// Empty when the URL can be sent; otherwise why not.
std::string urlProblem(std::string_view url);
// Empty when all headers can be sent; otherwise why not (never quotes a value).
std::string headersProblem(const Headers& headers);

// The URL without user info, query and fragment, for logs.
std::string urlForLog(std::string_view url);

}  // namespace engine::net
