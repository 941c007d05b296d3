/*
 * Serves one HTTPS request per connection on loopback. An accept thread starts a thread for each
 * connection, which does the TLS handshake, reads the request, records it, runs the handler for
 * its path and sends the reply with whatever delay, stall or cut it asks for. One mutex guards the
 * state shared by these threads and the test, and one condition variable ends waits early on
 * release or shutdown. A handler must be registered before the client asks for its path, or the
 * reply is 404.
 */
#include "tests/support/FakeHttpsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "tests/support/FakeHttpWire.h"
#include "tests/support/TestCa.h"

namespace testsupport {
namespace {

// Tested before each read, so the data can exceed it by up to one 16 KiB buffer.
constexpr std::size_t kMaxHeadBytes = 64 * 1024;

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("fake HTTPS server: ") + what);
}

// The caller owns the returned context. The context takes its own references to certificate and
// key, so the local ones are freed on success and failure alike.
SSL_CTX* makeContext(const ServerIdentity& identity) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  check(ctx != nullptr, "TLS context");
  SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  BIO* certBio = BIO_new_mem_buf(identity.certificatePem.data(),
                                 static_cast<int>(identity.certificatePem.size()));
  X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
  BIO_free(certBio);
  BIO* keyBio = BIO_new_mem_buf(identity.keyPem.data(), static_cast<int>(identity.keyPem.size()));
  EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
  BIO_free(keyBio);
  const bool loaded = cert && key && SSL_CTX_use_certificate(ctx, cert) == 1 &&
                      SSL_CTX_use_PrivateKey(ctx, key) == 1;
  X509_free(cert);
  EVP_PKEY_free(key);
  // Has to come before check(), which throws and would leak the context.
  if (!loaded) SSL_CTX_free(ctx);
  check(loaded, "loading the server certificate");
  return ctx;
}

// Sends everything, however many writes it takes; false once the connection fails or is shut down.
bool writeAll(SSL* ssl, std::string_view data) {
  while (!data.empty()) {
    const int written = SSL_write(ssl, data.data(), static_cast<int>(data.size()));
    if (written <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

struct FakeHttpsServer::Impl {
  // Must stay declared before ctx, whose initialiser has this CA issue the server certificate.
  TestCa ca;
  SSL_CTX* ctx = nullptr;
  int listenFd = -1;
  int port = 0;
  std::thread acceptThread;

  // Guards all the members below it.
  mutable std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  // A counter, not a flag: a release ends only the stalls already waiting, and a later stall waits
  // for the next one.
  std::uint64_t releases = 0;
  std::map<std::string, FakeHandler> handlers;
  std::vector<FakeRequest> received;
  // Finished threads stay here too; they are joined only in the destructor.
  std::vector<std::thread> connections;
  std::set<int> openSockets;

  explicit Impl(const Options& options) : ctx(makeContext(ca.issueServer(options.certificateNames))) {
    // Applies to the whole process, not only to this server.
    std::signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end the test
    listenFd = socket(AF_INET, SOCK_STREAM, 0);
    check(listenFd >= 0, "socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname() reads back below.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    check(bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0, "bind");
    check(listen(listenFd, 64) == 0, "listen");
    check(getsockname(listenFd, reinterpret_cast<sockaddr*>(&address), &length) == 0, "port");
    port = ntohs(address.sin_port);
    // Started last, when the socket and port are ready and nothing after it can throw; destroying
    // a running std::thread would end the process.
    acceptThread = std::thread([this] { acceptLoop(); });
  }

  ~Impl() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
      // Shutdown wakes threads blocked in a read, write or handshake, yet leaves the descriptor
      // for serve() to close.
      for (const int fd : openSockets) shutdown(fd, SHUT_RDWR);
    }
    wake.notify_all();
    shutdown(listenFd, SHUT_RDWR);
    // Once the accept thread has ended, no new connection thread can be added, so the swap below
    // gets them all.
    acceptThread.join();
    close(listenFd);
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex);
      // Joining happens outside the lock because serve() needs the mutex to finish; joining with
      // it held would deadlock.
      threads.swap(connections);
    }
    for (auto& thread : threads) thread.join();
    SSL_CTX_free(ctx);
  }

  void acceptLoop() {
    for (;;) {
      const int fd = accept(listenFd, nullptr, nullptr);
      // Taken only after accept() returns, so waiting for a client blocks nobody.
      std::lock_guard lock(mutex);
      if (stopping) {
        if (fd >= 0) close(fd);
        return;
      }
      if (fd < 0) {
        // These two errors concern a single call or client; other errors end the loop.
        if (errno == EINTR || errno == ECONNABORTED) continue;
        return;
      }
      // Registered under the same lock as the thread's start, so serve() can't erase the
      // descriptor before it is in the set.
      openSockets.insert(fd);
      connections.emplace_back([this, fd] { serve(fd); });
    }
  }

  // Waits up to `seconds` (forever when negative); false when the server stops
  // or, for an unbounded wait, when stalled replies are released.
  bool pause(double seconds) {
    std::unique_lock lock(mutex);
    const auto releasesBefore = releases;
    const auto done = [&] { return stopping || (seconds < 0 && releases != releasesBefore); };
    if (seconds < 0) {
      wake.wait(lock, done);
      return false;
    }
    // wait_for() returns the predicate, true here only when stopping, so the negation means the
    // full time has passed.
    return !wake.wait_for(lock, std::chrono::duration<double>(seconds), done);
  }

  void serve(int fd) {
    SSL* ssl = SSL_new(ctx);
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) == 1) {
      if (auto request = readRequest(ssl)) answer(ssl, *request);
    }
    SSL_free(ssl);
    // Erasing and closing under one lock keeps the destructor from shutting down a descriptor
    // number already reused elsewhere.
    std::lock_guard lock(mutex);
    openSockets.erase(fd);
    close(fd);
  }

  // Returns nullopt when the head is too long or malformed, or the client leaves before the
  // announced body is complete.
  std::optional<FakeRequest> readRequest(SSL* ssl) {
    std::string data;
    std::size_t headEnd;
    char buffer[16 * 1024];
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
      if (data.size() > kMaxHeadBytes) return std::nullopt;
      const int got = SSL_read(ssl, buffer, sizeof buffer);
      if (got <= 0) return std::nullopt;
      data.append(buffer, static_cast<std::size_t>(got));
    }
    auto request = parseRequestHead(std::string_view(data).substr(0, headEnd));
    if (!request) return std::nullopt;
    const std::size_t bodyLength = contentLength(*request).value_or(0);
    // The last read may already hold part of the body. With the separator at 100, the body starts
    // at 104.
    request->body = data.substr(headEnd + 4);
    while (request->body.size() < bodyLength) {
      const int got = SSL_read(ssl, buffer, sizeof buffer);
      if (got <= 0) return std::nullopt;
      request->body.append(buffer, static_cast<std::size_t>(got));
    }
    // Drops bytes beyond the announced length; with no valid length the body ends up empty.
    request->body.resize(bodyLength);
    return request;
  }

  void answer(SSL* ssl, const FakeRequest& request) {
    FakeHandler handler;
    {
      std::lock_guard lock(mutex);
      // Recorded before the handler runs, so requests() also lists requests that are stalled or
      // dropped.
      received.push_back(request);
      // The handler is copied and then called without the lock, so a slow one holds up no other
      // connection and it may call the server's own methods.
      if (const auto it = handlers.find(request.path); it != handlers.end()) handler = it->second;
    }
    const FakeReply reply = handler ? handler(request) : FakeReply::text(404, "no handler");
    if (reply.delaySeconds > 0 && !pause(reply.delaySeconds)) return;
    if (reply.stall) {
      pause(-1);
      return;
    }
    // A drop skips send() but still closes TLS in order, as a completed reply does.
    if (reply.drop || send(ssl, reply)) SSL_shutdown(ssl);
  }

  // Head and body as the reply asks; false when the connection is to be left as it is.
  bool send(SSL* ssl, const FakeReply& reply) {
    if (!writeAll(ssl, replyHead(reply))) return false;
    // A stall limit takes precedence over a drop limit. With a body of 10 and a limit of 4, the
    // head announces 10 and 4 are sent.
    const std::size_t limit = std::min(
        reply.body.size(), reply.stallAfterBytes.value_or(reply.dropAfterBytes.value_or(SIZE_MAX)));
    const std::size_t chunk = reply.chunkBytes > 0 ? reply.chunkBytes : limit;
    for (std::size_t sent = 0; sent < limit;) {
      const std::size_t size = std::min(chunk, limit - sent);
      if (!writeAll(ssl, std::string_view(reply.body).substr(sent, size))) return false;
      sent += size;
      // Pauses only between chunks: 10 bytes in chunks of 4 go out as 4, 4 and 2 with two pauses.
      if (reply.chunkDelaySeconds > 0 && sent < limit && !pause(reply.chunkDelaySeconds)) return false;
    }
    if (reply.stallAfterBytes) pause(-1);
    return true;
  }
};

FakeHttpsServer::FakeHttpsServer() : FakeHttpsServer(Options{}) {}

FakeHttpsServer::FakeHttpsServer(Options options) : impl_(std::make_unique<Impl>(options)) {}

FakeHttpsServer::~FakeHttpsServer() = default;

// Replaces an earlier handler for the path; a request that has already copied the old one still
// uses it.
void FakeHttpsServer::handle(const std::string& path, FakeHandler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->handlers[path] = std::move(handler);
}

// Needs no lock, as the port doesn't change after construction.
int FakeHttpsServer::port() const { return impl_->port; }

std::string FakeHttpsServer::url(std::string_view pathAndQuery) const {
  return "https://127.0.0.1:" + std::to_string(impl_->port) + std::string(pathAndQuery);
}

const std::string& FakeHttpsServer::caFile() const { return impl_->ca.caFile(); }

std::vector<FakeRequest> FakeHttpsServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->received;
}

void FakeHttpsServer::releaseStalled() {
  {
    std::lock_guard lock(impl_->mutex);
    ++impl_->releases;
  }
  impl_->wake.notify_all();
}

}  // namespace testsupport
