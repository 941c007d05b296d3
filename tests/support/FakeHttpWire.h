#pragma once
// The HTTP/1.1 text of the fake server: reading a request head, writing a reply head.
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/FakeHttpsServer.h"

namespace testsupport {

// Request line and headers (up to, without, the blank line); nullopt when malformed.
std::optional<FakeRequest> parseRequestHead(std::string_view head);
// Body length announced by the request; nullopt when absent or malformed.
std::optional<std::size_t> contentLength(const FakeRequest& request);
// Status line and headers, through the blank line.
std::string replyHead(const FakeReply& reply);

}  // namespace testsupport
