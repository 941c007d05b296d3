// Requests that get an answer: statuses, bodies, headers, order of completions.
#include <algorithm>
#include <future>
#include <string>
#include <vector>

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "tests/engine/net/HttpTestFixture.h"

using engine::net::HttpRequest;
using engine::net::HttpResponse;
using testsupport::FakeReply;
using testsupport::FakeRequest;

TEST_F(HttpTest, DeliversStatusAndBodyAsAnswered) {
  struct Case {
    int status;
    std::string body;
  };
  const std::vector<Case> cases = {
      {200, R"({"code":1})"}, {200, "ok"},      {200, ""},
      {404, "missing"},       {500, "<html>server error</html>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
    server.handle("/answer", [c](const FakeRequest&) { return FakeReply::text(c.status, c.body); });
    const HttpResponse response = fetch(get("/answer"));
    EXPECT_TRUE(response.ok);
    EXPECT_EQ(response.curlCode, 0);
    EXPECT_EQ(response.error, "");
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.body, c.body);
  }
}

TEST_F(HttpTest, RedirectIsReportedNotFollowed) {
  const std::string target = server.url("/elsewhere");
  server.handle("/moved", [target](const FakeRequest&) {
    FakeReply reply = FakeReply::text(302, "moved");
    reply.headers = {{"Location", target}};
    return reply;
  });
  server.handle("/elsewhere", [](const FakeRequest&) { return FakeReply::text(200, "followed"); });

  const HttpResponse response = fetch(get("/moved"));

  EXPECT_TRUE(response.ok);
  EXPECT_EQ(response.status, 302);
  EXPECT_EQ(response.header("location"), target);
  EXPECT_EQ(response.body, "moved");
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/moved");
}

TEST_F(HttpTest, PostSendsHeadersInOrderAndBodyByteForByte) {
  server.handle("/api", [](const FakeRequest&) { return FakeReply::text(200, "{}"); });
  const engine::net::Headers headers = {
      {"appid", "com.example"},      {"timestamp", "1700000000"},
      {"nonce", "abc"},              {"signature", "0123456789abcdef"},
      {"Content-Type", "application/json"}, {"Authorization", "Bearer token"},
      {"X-Empty", ""},
  };
  // Big enough that curl would otherwise ask for "100-continue" first.
  const std::string body =
      std::string("{\"a\":\"line\r\nbreak\"}\0tail\xff", 26) + std::string(2 << 20, 'z');
  HttpRequest request;
  request.method = "POST";
  request.url = server.url("/api?x=1");
  request.headers = headers;
  request.body = body;

  ASSERT_EQ(fetch(request).status, 200);

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  const FakeRequest& sent = requests[0];
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.target, "/api?x=1");
  EXPECT_TRUE(sent.body == body) << "body differs (" << sent.body.size() << " bytes)";
  EXPECT_EQ(sent.header("Content-Length"), std::to_string(body.size()));
  EXPECT_FALSE(sent.header("Expect").has_value());
  engine::net::Headers ours;
  std::copy_if(sent.headers.begin(), sent.headers.end(), std::back_inserter(ours),
               [&](const auto& header) {
                 return std::any_of(headers.begin(), headers.end(),
                                    [&](const auto& h) { return h.first == header.first; });
               });
  EXPECT_EQ(ours, headers);
}

TEST_F(HttpTest, GetSendsNoBody) {
  server.handle("/query/7/1.0.0", [](const FakeRequest&) { return FakeReply::text(200, "{}"); });
  HttpRequest request = get("/query/7/1.0.0");
  request.headers = {{"appid", "a"}, {"nonce", "n"}};

  ASSERT_EQ(fetch(request).status, 200);

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].body, "");
  EXPECT_FALSE(requests[0].header("Content-Length").has_value());
  EXPECT_EQ(requests[0].header("nonce"), "n");
}

TEST_F(HttpTest, ResponseHeadersKeepTheirOrder) {
  server.handle("/headers", [](const FakeRequest&) {
    FakeReply reply = FakeReply::text(200, "x");
    reply.headers = {{"X-First", "1"}, {"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}};
    return reply;
  });
  const HttpResponse response = fetch(get("/headers"));

  std::vector<std::string> cookies;
  for (const auto& [name, value] : response.headers) {
    if (name == "Set-Cookie") cookies.push_back(value);
  }
  EXPECT_EQ(cookies, (std::vector<std::string>{"a=1", "b=2"}));
  EXPECT_EQ(response.header("x-first"), "1");
  EXPECT_EQ(response.header("content-length"), "1");
  EXPECT_EQ(response.header("X-Absent"), "");
}

TEST_F(HttpTest, CallbacksRunInCompletionOrder) {
  std::promise<void> fastDelivered;
  std::shared_future<void> gate = fastDelivered.get_future().share();
  server.handle("/slow", [gate](const FakeRequest&) {
    gate.wait_for(std::chrono::seconds(5));  // answers once the fast reply was called back
    return FakeReply::text(200, "slow");
  });
  server.handle("/fast", [](const FakeRequest&) { return FakeReply::text(200, "fast"); });
  std::vector<std::string> order;
  const auto record = [&](const HttpResponse& r) {
    order.push_back(r.body);
    if (r.body == "fast") fastDelivered.set_value();
  };

  const auto slowId = client.send(get("/slow"), record);
  const auto fastId = client.send(get("/fast"), record);
  EXPECT_NE(slowId, fastId);
  EXPECT_EQ(client.pending(), 2u);
  EXPECT_TRUE(pollUntil(client, [&] { return order.size() == 2; }));

  EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
  EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpTest, CallbackCanStartTheNextRequest) {
  server.handle("/step", [](const FakeRequest& r) { return FakeReply::text(200, r.query); });
  std::vector<std::string> bodies;
  client.send(get("/step?1"), [&](const HttpResponse& first) {
    bodies.push_back(first.body);
    client.send(get("/step?2"), [&](const HttpResponse& second) { bodies.push_back(second.body); });
  });
  EXPECT_TRUE(pollUntil(client, [&] { return bodies.size() == 2; }));
  EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2"}));
}

TEST_F(HttpTest, ThrowingCallbackIsReportedAndTheNextStillRuns) {
  server.handle("/a", [](const FakeRequest&) { return FakeReply::text(200, "a"); });
  std::vector<std::string> reported;
  engine::setErrorHandler([&](const std::string& message, std::string_view where) {
    reported.push_back(std::string(where) + ": " + message);
  });
  bool secondRan = false;
  client.send(get("/a"), [](const HttpResponse&) { throw std::runtime_error("boom"); });
  client.send(get("/a"), [&](const HttpResponse&) { secondRan = true; });

  EXPECT_TRUE(pollUntil(client, [&] { return secondRan && client.pending() == 0; }));
  engine::setErrorHandler({});

  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("boom"), std::string::npos);
}

TEST_F(HttpTest, LogsShowNeitherBodiesNorHeaderValuesNorQueries) {
  server.handle("/login", [](const FakeRequest&) { return FakeReply::text(500, "s3cr3t-reply"); });
  std::vector<std::string> lines;
  engine::log::setMinLevel(engine::log::Level::Debug);
  engine::log::setSink([&](engine::log::Level, std::string_view line) { lines.emplace_back(line); });

  HttpRequest request;
  request.method = "POST";
  request.url = "https://user:s3cr3t-pass@127.0.0.1:" + std::to_string(server.port()) +
                "/login?token=s3cr3t-query";
  request.headers = {{"Authorization", "Bearer s3cr3t-token"}};
  request.body = R"({"password":"s3cr3t-body"})";
  fetch(request);
  HttpRequest refused = request;
  refused.headers = {{"Authorization", "s3cr3t-token\r\nX-Injected: 1"}};
  const HttpResponse refusal = fetch(refused);
  engine::log::setSink({});

  EXPECT_FALSE(refusal.ok);
  EXPECT_EQ(refusal.error.find("s3cr3t"), std::string::npos) << refusal.error;
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("POST https://127.0.0.1:") != std::string::npos &&
           line.find("/login") != std::string::npos;
  }));
  for (const auto& line : lines) EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
}
