// Requests that fail: transport errors, time-outs, TLS refusals, unsafe input, cancel.
#include <curl/curl.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/engine/net/HttpTestFixture.h"
#include "tests/support/TestCa.h"

using engine::net::HttpClient;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using testsupport::FakeHttpsServer;
using testsupport::FakeReply;
using testsupport::FakeRequest;
using Clock = std::chrono::steady_clock;

namespace {

// The form each transport failure takes: status 0 and an empty body even if part of a reply had
// come, the curl code, and a text. A caller can't mistake it for a short reply.
void expectFailure(const HttpResponse& response, int code) {
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.curlCode, code) << response.error;
  EXPECT_EQ(response.status, 0);
  EXPECT_EQ(response.body, "");
  EXPECT_NE(response.error, "");
}

// A reply that never starts: the request is taken and the connection stays open without an answer.
FakeReply stalled() {
  FakeReply reply;
  reply.stall = true;
  return reply;
}

}  // namespace

TEST_F(HttpTest, DroppedConnectionIsATransportError) {
  FakeReply beforeAnswer;
  beforeAnswer.drop = true;
  FakeReply midBody = FakeReply::text(200, std::string(1000, 'x'));
  midBody.dropAfterBytes = 100;
  // Closing before a single byte and closing after 100 of the 1000 announced bytes are different
  // errors to curl.
  const std::vector<std::pair<FakeReply, int>> cases = {
      {beforeAnswer, CURLE_GOT_NOTHING},
      {midBody, CURLE_PARTIAL_FILE},
  };
  for (const auto& [reply, code] : cases) {
    SCOPED_TRACE(code);
    server.handle("/drop", [reply](const FakeRequest&) { return reply; });
    expectFailure(fetch(get("/drop")), code);
  }
}

TEST_F(HttpTest, StalledReplyTimesOut) {
  server.handle("/stall", [](const FakeRequest&) { return stalled(); });
  struct Case {
    const char* name;
    // An empty value leaves that setting alone. Each case sets just one of the two, so each has to
    // work without the other.
    std::optional<engine::net::Milliseconds> clientTimeout, requestTimeout;
  };
  const std::vector<Case> cases = {
      {"client time-out", engine::net::Milliseconds(700), std::nullopt},
      {"request time-out", std::nullopt, engine::net::Milliseconds(700)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto options = trusting(server);
    if (c.clientTimeout) options.timeout = *c.clientTimeout;
    HttpClient http(options);
    HttpRequest request = get("/stall");
    request.timeout = c.requestTimeout;

    const auto start = Clock::now();
    const HttpResponse response = fetch(http, request);
    const auto elapsed = Clock::now() - start;

    expectFailure(response, CURLE_OPERATION_TIMEDOUT);
    // The lower bound is 50 ms under the limit to leave room for timer rounding. The upper one is
    // loose for slow machines, yet shows that the 700 ms took effect.
    EXPECT_GE(elapsed, std::chrono::milliseconds(650));
    EXPECT_LT(elapsed, std::chrono::seconds(4));
  }
}

TEST_F(HttpTest, UntrustedCertificateIsRefused) {
  // A sound CA that did not sign the server's certificate, so knowing it must not help.
  const testsupport::TestCa otherCa("Other Test CA");
  // Here the CA is the right one and only the host name in the certificate differs, which tests
  // the name check alone.
  FakeHttpsServer wrongName(FakeHttpsServer::Options{{"wrong.example"}});
  struct Case {
    const char* name;
    // The servers are held by reference, so the list must not outlive them.
    const FakeHttpsServer& target;
    std::string caFile;
  };
  const std::vector<Case> cases = {
      {"system store only", server, ""},
      {"other CA", server, otherCa.caFile()},
      {"certificate for another host", wrongName, wrongName.caFile()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::net::ClientOptions options;
    options.caFile = c.caFile;
    HttpClient http(options);
    HttpRequest request;
    request.url = c.target.url("/");
    expectFailure(fetch(http, request), CURLE_PEER_FAILED_VERIFICATION);
  }
  // The refusal comes during the TLS handshake, before any HTTP is sent, so neither server has
  // seen a request.
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(wrongName.requests().empty());
}

TEST_F(HttpTest, UnsafeRequestIsRefusedWithoutSending) {
  server.handle("/ok", [](const FakeRequest&) { return FakeReply::text(200, "ok"); });
  // A good header goes first, so the check has to look beyond the first entry to find the bad one.
  const auto withHeader = [&](std::string name, std::string value) {
    HttpRequest request = get("/ok");
    request.headers = {{"appid", "a"}, {std::move(name), std::move(value)}};
    return request;
  };
  struct Case {
    const char* name;
    HttpRequest request;
  };
  // The value with a NUL is given its length of 3, since a plain literal would end at the NUL and
  // look harmless. The last two cases change a good request in a lambda called on the spot.
  std::vector<Case> cases = {
      {"CRLF in value", withHeader("nonce", "x\r\nX-Injected: 1")},
      {"LF in value", withHeader("nonce", "x\nX-Injected: 1")},
      {"CR in value", withHeader("nonce", "x\rX-Injected: 1")},
      {"NUL in value", withHeader("nonce", std::string("x\0y", 3))},
      {"CRLF in name", withHeader("X-A\r\nX-Injected", "1")},
      {"colon in name", withHeader("X-A: 1\r\nX", "1")},
      {"blank in name", withHeader("X A", "1")},
      {"empty name", withHeader("", "1")},
      {"CRLF in URL", get("/ok\r\nX-Injected: 1")},
      {"blank in URL", get("/ok HTTP/1.1")},
      {"empty URL", HttpRequest{}},
      {"unsupported method", [&] { auto r = get("/ok"); r.method = "DELETE"; return r; }()},
      {"GET with a body", [&] { auto r = get("/ok"); r.body = "x"; return r; }()},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<HttpResponse> response;
    client.send(std::move(c.request), [&](const HttpResponse& r) { response = r; });
    // A refusal must not call back from within send(), where the caller may not have stored the id
    // yet. It waits for the next poll(), and a single one is enough because nothing goes over the
    // network.
    EXPECT_FALSE(response.has_value()) << "called back inside send()";
    client.poll();
    ASSERT_TRUE(response.has_value()) << "not called back at the next poll";
    EXPECT_FALSE(response->ok);
    // Any code but 0 will do, as the refusal is the client's own and not a result from a transfer.
    EXPECT_NE(response->curlCode, 0);
    EXPECT_NE(response->error, "");
  }
  EXPECT_EQ(fetch(get("/ok")).status, 200);
  // The one request counted is the good one just made, so none of the refused ones reached the
  // server.
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HttpTest, CancelledRequestNeverCallsBack) {
  server.handle("/stall", [](const FakeRequest&) { return stalled(); });
  server.handle("/ok", [](const FakeRequest&) { return FakeReply::text(200, "ok"); });
  int calls = 0;
  const auto count = [&](const HttpResponse&) { ++calls; };

  // Three requests share this counter, each cancelled in another state: in flight, refused with
  // its callback still waiting, and from within another request's callback.
  const auto inFlight = client.send(get("/stall"), count);
  HttpRequest unsafe = get("/ok");
  unsafe.headers = {{"X", "a\nb"}};
  const auto refused = client.send(unsafe, count);
  const auto victim = client.send(get("/stall"), count);
  bool cancellerRan = false;
  client.send(get("/ok"), [&](const HttpResponse&) {
    cancellerRan = true;
    // This cancel happens while the client is in the middle of a poll, so removing a request there
    // must not upset the one being completed.
    EXPECT_TRUE(client.cancel(victim));
  });

  EXPECT_TRUE(client.cancel(inFlight));
  // The refused request has not called back yet, as no poll has run. It can still be cancelled,
  // and its failure is then never reported.
  EXPECT_TRUE(client.cancel(refused));
  EXPECT_FALSE(client.cancel(inFlight)) << "a second cancel finds nothing";
  EXPECT_TRUE(pollUntil(client, [&] { return cancellerRan; }));
  // Polls for another 200 ms with a condition that is never true, so that a callback that comes
  // late would still be counted.
  pollUntil(client, [] { return false; }, std::chrono::milliseconds(200));

  EXPECT_EQ(calls, 0);
  EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpTest, DestroyedClientDropsItsRequests) {
  server.handle("/stall", [](const FakeRequest&) { return stalled(); });
  bool called = false;
  {
    HttpClient http(trusting(server));
    http.send(get("/stall"), [&](const HttpResponse&) { called = true; });
    // Waits until the server has the request, so the client is destroyed with it truly in flight
    // and not just queued.
    pollUntil(http, [&] { return !server.requests().empty(); });
  }
  EXPECT_FALSE(called);
}

TEST_F(HttpTest, ReplyOverTheSizeLimitFails) {
  auto options = trusting(server);
  options.maxResponseBytes = 1000;
  HttpClient http(options);
  for (const bool announced : {true, false}) {
    SCOPED_TRACE(announced ? "length announced" : "length unknown");
    // With the length announced, the 5000 bytes can be refused from the header. Without it the
    // client has to count what comes and stop once it passes 1000.
    server.handle("/big", [announced](const FakeRequest&) {
      FakeReply reply = FakeReply::text(200, std::string(5000, 'x'));
      reply.omitContentLength = !announced;
      return reply;
    });
    expectFailure(fetch(http, get("/big")), CURLE_FILESIZE_EXCEEDED);
  }
  // A body of exactly 1000 bytes is within the limit, and the same client still works after its
  // two failures.
  server.handle("/fits", [](const FakeRequest&) { return FakeReply::text(200, std::string(1000, 'x')); });
  EXPECT_EQ(fetch(http, get("/fits")).body.size(), 1000u);
}
