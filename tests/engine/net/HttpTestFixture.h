#pragma once
// A fake HTTPS server and a client that trusts its CA.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/net/HttpClient.h"
#include "tests/support/FakeHttpsServer.h"
#include "tests/support/PollUntil.h"

class HttpTest : public ::testing::Test {
 protected:
  static engine::net::ClientOptions trusting(const testsupport::FakeHttpsServer& server) {
    engine::net::ClientOptions options;
    options.caFile = server.caFile();
    return options;
  }

  template <typename Done>
  bool pollUntil(engine::net::HttpClient& http, Done&& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    return testsupport::pollUntil([&] { http.poll(); }, done, limit);
  }

  // Sends the request and polls until it completes.
  engine::net::HttpResponse fetch(engine::net::HttpClient& http, engine::net::HttpRequest request) {
    std::optional<engine::net::HttpResponse> response;
    http.send(std::move(request), [&](const engine::net::HttpResponse& r) { response = r; });
    EXPECT_TRUE(pollUntil(http, [&] { return response.has_value(); })) << "no completion";
    return response.value_or(engine::net::HttpResponse{});
  }
  engine::net::HttpResponse fetch(engine::net::HttpRequest request) {
    return fetch(client, std::move(request));
  }

  engine::net::HttpRequest get(std::string_view path) {
    engine::net::HttpRequest request;
    request.url = server.url(path);
    return request;
  }

  testsupport::FakeHttpsServer server;
  engine::net::HttpClient client{trusting(server)};
};
