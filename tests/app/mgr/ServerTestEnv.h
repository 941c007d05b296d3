#pragma once
// The app's services against a fake HTTPS server on 127.0.0.1: settings with
// test secrets, a client that trusts the server's CA, a headless director
// (virtual wall clock at 1 700 000 000 s) and a recorder of dialogs.
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "AppTestEnv.h"
#include "engine/codec/Json.h"
#include "engine/net/HttpClient.h"
#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"
#include "tests/support/FakeHttpsServer.h"

// Test values only; the real ones live in the deployment settings.
inline constexpr const char* kTestSignSecret = "Tst!sign#secret-28-chars-ab1";
inline constexpr const char* kTestSmsSecret = "Tst!sms#secret-forty-characters-long-ab1";
inline constexpr const char* kTestGuestToken = "guest-token-14";

class ServerTest : public ::testing::Test {
 protected:
  ServerTest();
  ~ServerTest() override;

  // The path the server sees for an endpoint.
  static std::string path(std::string_view uri) { return "/v2" + std::string(uri); }
  // Answers every request to the endpoint with this status and body.
  void answer(std::string_view uri, int status, std::string body);
  void answerJson(std::string_view uri, const engine::codec::Json& reply) { answer(uri, 200, reply.dump()); }

  // Plays frames and polls the client and the host until done() or 5 s.
  template <typename Done>
  bool pumpUntil(Done&& done) {
    for (int i = 0; i < 2500; ++i) {
      pumpOnce();
      if (done()) return true;
    }
    return false;
  }
  // Until every request sent has been called back.
  bool settle() {
    return pumpUntil([this] { return http->pending() == 0; });
  }
  void pumpOnce();

  std::vector<testsupport::FakeRequest> requestsTo(std::string_view uri) const;
  // The one request to the endpoint, body decoded.
  engine::codec::Json bodyOf(std::string_view uri) const;

  AppTestEnv env;
  engine::testing::Harness harness;
  testsupport::FakeHttpsServer server;
  std::unique_ptr<engine::net::HttpClient> http;
  std::vector<std::string> dialogs;
  std::vector<std::string> scenes;
};

// Lines of the log and of reported errors, all together.
std::string allLogText(const engine::testing::Capture& capture);
