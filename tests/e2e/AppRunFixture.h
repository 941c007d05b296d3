#pragma once
// One run of the built `popolo` binary, headless, against a fake HTTPS API
// server: a private temporary writable folder and settings file (test secrets,
// the server's CA), optionally a stored player record, then the process with
// POPOLO_SETTINGS pointing at those settings.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ChildProcess.h"
#include "engine/codec/Json.h"
#include "tests/support/FakeHttpsServer.h"

namespace e2e {

// Test values only; never the deployment's.
inline constexpr const char* kSignSecret = "E2e!sign#secret-28-chars-xy9";
inline constexpr const char* kSmsSecret = "E2e!sms#secret-forty-characters-long-q7z";
inline constexpr const char* kGuestToken = "e2e-guest-tk14";
inline constexpr const char* kStoredToken = "stored-login-token-e2e-7f3a";
inline constexpr const char* kServerToken = "server-fresh-token-e2e-91c";

// Endpoints as the server sees them (the app puts "/v2" before each).
inline constexpr const char* kStartAppPath = "/v2/pinyin/public/save/startLog";
inline constexpr const char* kActivityPath = "/v2/pinyin/login/activity/29/1.1.1";
inline constexpr const char* kTokenLoginPath = "/v2/pinyin/login/token";

inline constexpr const char* kHomeLine = "启动完成，显示首页 MainScene";

class AppRun : public ::testing::Test {
 protected:
  AppRun();
  ~AppRun() override;

  // The record a returning player left: a token, a profile and stars.
  static engine::codec::Json storedRecord();
  // Writes the record as JSON text under "loginInfo" in the run's store.
  void storeRecord(const engine::codec::Json& record);
  // The run's store, read afresh from its file.
  std::string storedText(std::string_view key) const;

  // Answers the endpoint with status 200 and this JSON body.
  void answer(const std::string& path, const engine::codec::Json& reply);
  void answer(const std::string& path, testsupport::FakeReply reply);

  // Runs `popolo --headless --run-for 8` to its end (or the time limit).
  ChildResult runApp();
  // Runs `popolo` with these arguments instead.
  ChildResult runApp(const std::vector<std::string>& arguments);

  std::vector<testsupport::FakeRequest> requestsTo(std::string_view path) const;
  // The one request to the path; fails the test when there is not exactly one.
  std::optional<testsupport::FakeRequest> onlyRequestTo(std::string_view path) const;
  std::string urlOf(const testsupport::FakeRequest& request) const;

  testsupport::FakeHttpsServer server;
  std::string folder;         // removed at the end of the test
  std::string writablePath;   // ends with '/'
  std::string settingsFile;
};

}  // namespace e2e
