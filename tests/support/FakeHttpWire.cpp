/*
 * Converts between HTTP/1.1 text and the fake server's request and reply structs, without touching
 * a socket. The caller cuts the request head off at the blank line and parses it here, then asks
 * for the announced body length to know how much more to read. Replies go the other way: only the
 * head is built here, and the body is sent separately.
 */
#include "tests/support/FakeHttpWire.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace testsupport {
namespace {

// Header names ignore case. The four-iterator form of std::equal also returns false for different
// lengths.
bool sameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The result is a view into the argument and must not outlive it. Blank text gives an empty view.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

// Returns a copy; with duplicate headers the first one received wins.
std::optional<std::string> FakeRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (sameName(key, name)) return value;
  }
  return std::nullopt;
}

FakeReply FakeReply::text(int status, std::string body) {
  FakeReply reply;
  reply.status = status;
  reply.body = std::move(body);
  return reply;
}

std::optional<FakeRequest> parseRequestHead(std::string_view head) {
  FakeRequest request;
  auto lineEnd = head.find("\r\n");
  const std::string_view requestLine = head.substr(0, lineEnd);
  const auto space1 = requestLine.find(' ');
  const auto space2 = requestLine.rfind(' ');
  // Fewer than two spaces means a part is missing. For "GET /a?x=1 HTTP/1.1" the spaces are at 3
  // and 10, so the target is the 6 characters "/a?x=1", split into path "/a" and query "x=1".
  if (space1 == std::string_view::npos || space1 == space2) return std::nullopt;
  request.method = requestLine.substr(0, space1);
  request.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
  const auto question = request.target.find('?');
  request.path = request.target.substr(0, question);
  if (question != std::string::npos) request.query = request.target.substr(question + 1);

  // The last header has no line end after it: the search gives npos, substr() takes the rest, and
  // the loop stops.
  while (lineEnd != std::string_view::npos) {
    const auto start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    const std::string_view line = head.substr(start, lineEnd - start);
    if (line.empty()) continue;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    request.headers.emplace_back(line.substr(0, colon), trimmed(line.substr(colon + 1)));
  }
  return request;
}

std::optional<std::size_t> contentLength(const FakeRequest& request) {
  const auto value = request.header("Content-Length");
  if (!value) return std::nullopt;
  std::size_t length = 0;
  const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), length);
  // Requires the whole value to be digits: "12x" stops early, while an empty or overflowing value
  // sets the error.
  if (error != std::errc() || end != value->data() + value->size()) return std::nullopt;
  return length;
}

std::string replyHead(const FakeReply& reply) {
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
  for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
  // Announces the full body even if the reply is set to stop early, so the client can tell that
  // data is missing.
  if (!reply.omitContentLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  head += "Connection: close\r\n\r\n";
  return head;
}

}  // namespace testsupport
