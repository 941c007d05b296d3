/*
 * Points the app's settings and service hooks at a local fake server, then lets a test script
 * replies, pump the client and host, and read back what the server received. The settings must be
 * filled before the client is built, because its options are taken from them at that moment.
 * Dialog texts and scene names land in the fixture's vectors in call order.
 */
#include "ServerTestEnv.h"

#include <chrono>
#include <thread>

#include "engine/settings/Settings.h"
#include "engine/testing/Capture.h"

ServerTest::ServerTest() {
  namespace keys = engine::settings::keys;
  env.settings.set(keys::apiHost, "127.0.0.1:" + std::to_string(server.port()));
  env.settings.set(keys::signSecret, kTestSignSecret);
  env.settings.set(keys::smsSignSecret, kTestSmsSecret);
  env.settings.set(keys::guestToken, kTestGuestToken);
  env.settings.set(keys::caFile, server.caFile());
  http = std::make_unique<engine::net::HttpClient>(httpClientOptions(env.settings));
  services().http = http.get();
  services().showMessage = [this](const std::string& message) { dialogs.push_back(message); };
  services().showScene = [this](const std::string& name) { scenes.push_back(name); };
}

// The services hold a bare pointer to the client that http owns, so it is cleared before the
// members are destroyed.
ServerTest::~ServerTest() { services().http = nullptr; }

void ServerTest::answer(std::string_view uri, int status, std::string body) {
  server.handle(path(uri), [status, body](const testsupport::FakeRequest&) {
    return testsupport::FakeReply::text(status, body);
  });
}

void ServerTest::pumpOnce() {
  http->poll();
  env.host.poll();
  harness.frames(1);
  // Real time has to pass for network work; pumpUntil's 2500 rounds of at least 2 ms give its 5 s
  // limit.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

std::vector<testsupport::FakeRequest> ServerTest::requestsTo(std::string_view uri) const {
  std::vector<testsupport::FakeRequest> found;
  for (auto& request : server.requests()) {
    if (request.path == path(uri)) found.push_back(request);
  }
  return found;
}

engine::codec::Json ServerTest::bodyOf(std::string_view uri) const {
  auto found = requestsTo(uri);
  EXPECT_EQ(found.size(), 1u) << uri;
  // EXPECT_EQ does not leave the function, so an empty list must return before back() is used.
  if (found.empty()) return nullptr;
  auto body = engine::codec::parseJson(found.back().body);
  return body ? *body : engine::codec::Json();
}

std::string allLogText(const engine::testing::Capture& capture) {
  std::string text;
  for (const auto& line : capture.lines()) text += line.text + "\n";
  for (const auto& error : capture.errors()) text += error.message + "\n";
  return text;
}
