#pragma once
// An HTTPS server on 127.0.0.1 (ephemeral port) for network tests. It makes its
// own test CA and certificate at start, answers each connection once (then
// closes it) from a handler chosen by path, and records every request it read.
// A reply can be delayed, sent slowly, stalled or cut off.
//
// Handlers run on the server's threads: whatever they share with the test must
// be thread-safe.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct FakeRequest {
  std::string method;
  std::string target;  // path and query as sent
  std::string path;
  std::string query;   // without the "?"
  HeaderList headers;  // in the order received
  std::string body;

  // First header of that name (any letter case), if present.
  std::optional<std::string> header(std::string_view name) const;
};

struct FakeReply {
  int status = 200;
  HeaderList headers;  // sent in order before Content-Length and Connection
  std::string body;

  double delaySeconds = 0;     // wait before answering
  bool drop = false;           // close the connection without any answer
  bool stall = false;          // never answer (until releaseStalled() or the server stops)
  bool omitContentLength = false;  // the body ends when the connection closes
  std::size_t chunkBytes = 0;  // send the body in chunks of this size ...
  double chunkDelaySeconds = 0;          // ... with this pause after each
  std::optional<std::size_t> stallAfterBytes;  // send this much of the body, then stall
  std::optional<std::size_t> dropAfterBytes;   // send this much of the body, then close

  static FakeReply text(int status, std::string body);
};

using FakeHandler = std::function<FakeReply(const FakeRequest&)>;

class FakeHttpsServer {
 public:
  struct Options {
    std::vector<std::string> certificateNames{"127.0.0.1", "localhost"};
  };

  FakeHttpsServer();
  explicit FakeHttpsServer(Options options);
  ~FakeHttpsServer();  // releases stalled replies and joins every thread
  FakeHttpsServer(const FakeHttpsServer&) = delete;
  FakeHttpsServer& operator=(const FakeHttpsServer&) = delete;

  // Handler for an exact path (query not included); other paths get 404.
  void handle(const std::string& path, FakeHandler handler);

  int port() const;
  // "https://127.0.0.1:PORT" followed by pathAndQuery.
  std::string url(std::string_view pathAndQuery) const;
  // PEM file of the CA that signed the server's certificate.
  const std::string& caFile() const;

  std::vector<FakeRequest> requests() const;
  // Lets every stalled reply go on (it then closes without further data).
  void releaseStalled();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
