#pragma once
// Requests, responses, options and callbacks of the HTTP client.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

using Headers = std::vector<std::pair<std::string, std::string>>;
using Milliseconds = std::chrono::milliseconds;
// Identifies a request for cancel(); 0 is never a valid id.
using RequestId = std::uint64_t;

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;             // http:// or https://
  Headers headers;             // sent in this order; an empty value is sent as an empty header
  std::string body;            // POST only; may hold any bytes
  std::optional<Milliseconds> connectTimeout;  // unset: the client's
  std::optional<Milliseconds> timeout;         // whole request; unset: the client's; 0: none
};

struct HttpResponse {
  bool ok = false;    // an answer came in full (with any status)
  long status = 0;    // HTTP status; 0 when no answer came
  int curlCode = 0;   // the transport's error code (CURLcode); 0 when ok
  std::string error;  // why it failed; empty when ok
  std::string body;   // empty for downloads
  Headers headers;    // of the final answer, in the order received

  // Value of the first header with this name (any letter case); empty when absent.
  std::string header(std::string_view name) const;
};

struct ClientOptions {
  std::string caFile;  // PEM file of trusted CAs; empty: the system's store
  Milliseconds connectTimeout{10'000};
  Milliseconds timeout{20'000};
  std::uint64_t maxResponseBytes = 16u << 20;  // a bigger in-memory reply fails
};

struct DownloadOptions {
  // No bytes for this long fails with the transport's time-out code; there is no total limit.
  Milliseconds idleTimeout{30'000};
  // Fewer bytes than this rate over a whole idle time fails the same way (0: not watched),
  // so a trickle of a byte now and then cannot hold a download open for ever.
  std::uint64_t minBytesPerSecond = 1024;
  std::optional<std::uint64_t> maxBytes;       // growing past it fails
  std::optional<Milliseconds> connectTimeout;  // unset: the client's
};

// Callbacks run on the thread that calls poll(). A callback that may outlive its
// owner must capture a std::weak_ptr to it (or the owner cancels its requests).
using ResponseCallback = std::function<void(const HttpResponse&)>;
// Body bytes received so far and the announced total (0 when unknown).
using ProgressCallback = std::function<void(std::uint64_t received, std::uint64_t total)>;

}  // namespace engine::net
