#pragma once
// HTTP client over libcurl's multi interface, driven by poll() from the frame
// loop. TLS certificates and host names are always verified, redirects are not
// followed (a 302 arrives as status 302), and a header or URL holding a line
// break or NUL is refused without sending anything.
//
// Every callback runs inside poll(), on the calling thread, through the error
// boundary; completions arrive in the order the requests finish. A refused
// request fails at the next poll(), never inside send(). Do not destroy the
// client from one of its own callbacks.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/net/Http.h"

namespace engine::net {

class HttpClient {
 public:
  explicit HttpClient(ClientOptions options = {});
  ~HttpClient();  // drops every request without calling back
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  RequestId send(HttpRequest request, ResponseCallback done);

  // GET into `target`. The body goes to a temporary file beside it that replaces
  // the target only when the answer is complete with status 200 or 206; any
  // other outcome leaves the target as it was. Missing folders are created.
  RequestId download(std::string url, std::filesystem::path target, Headers headers,
                     ProgressCallback progress, ResponseCallback done,
                     DownloadOptions options = {});

  // Stops the request; its callbacks never run. False when the id is unknown or done.
  bool cancel(RequestId id);

  // Requests not yet called back.
  std::size_t pending() const;
  // The same, summed over every client alive (the app's, the updater's, the
  // pages' and the video's).
  static std::size_t pendingInAllClients();

  // Moves transfers on without blocking and runs the callbacks that are due.
  void poll();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
