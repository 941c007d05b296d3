// The real binary's start-up against a fake API server: what it sends, how it
// signs it, what it stores, and that it always gets to the home screen.
#include <cstdlib>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "AppRunFixture.h"
#include "RequestChecks.h"
#include "RequestSigning.h"

namespace e2e {
namespace {

using engine::codec::Json;
using testsupport::FakeReply;
using testsupport::FakeRequest;

const Json kStartReply = {{"code", 1}, {"msg", "ok"}};
const Json kActivityReply = {{"code", 1}, {"data", {{"activityName", "spring"}}}};

void expectStartReport(const FakeRequest& request) {
  const Json body = expectPostBody(request, kGuestToken);
  const std::string device = body.value("device", Json()).is_string() ? body["device"].get<std::string>() : "";
  EXPECT_TRUE(isLowerHex32(device)) << body.dump();
}

void expectActivityQuery(const FakeRequest& request) {
  EXPECT_EQ(request.method, "GET");
  EXPECT_TRUE(request.body.empty());
  EXPECT_FALSE(request.header("Authorization"));
  EXPECT_FALSE(request.header("Content-Type"));
}

void expectReachedHome(const ChildResult& run) {
  ASSERT_TRUE(run.started) << run.output;
  EXPECT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, ::testing::HasSubstr(kHomeLine));
}

void expectNoSecretsIn(const std::string& output) {
  for (const char* secret : {kSignSecret, kSmsSecret, kGuestToken, kStoredToken, kServerToken}) {
    EXPECT_EQ(output.find(secret), std::string::npos) << "the output shows " << secret;
  }
}

TEST_F(AppRun, ReturningPlayerIsReportedQueriedAndLoggedInByItsToken) {
  storeRecord(storedRecord());
  const Json fresh = {{"token", kServerToken},
                      {"user", {{"usid", 4242}, {"nickname", "小拼"}, {"game", {{"100", 3}, {"102", 1}}}}}};
  answer(kStartAppPath, kStartReply);
  answer(kActivityPath, kActivityReply);
  answer(kTokenLoginPath, Json{{"code", 1}, {"msg", "ok"}, {"data", fresh}});

  const auto run = runApp();
  expectReachedHome(run);
  expectNoSecretsIn(run.output);

  if (auto start = onlyRequestTo(kStartAppPath)) {
    expectSigned(*start, urlOf(*start));
    // Sent before the record is restored: the guest's bearer.
    expectStartReport(*start);
  }
  if (auto activity = onlyRequestTo(kActivityPath)) {
    expectSigned(*activity, urlOf(*activity));
    expectActivityQuery(*activity);
  }
  if (auto login = onlyRequestTo(kTokenLoginPath)) {
    expectSigned(*login, urlOf(*login));
    const Json body = expectPostBody(*login, kStoredToken);
    EXPECT_EQ(body.value("token", Json()), Json(kStoredToken));
  }

  // The accepted login replaces the stored record whole; the activity is kept.
  auto stored = engine::codec::parseJson(storedText("loginInfo"));
  ASSERT_TRUE(stored) << storedText("loginInfo");
  EXPECT_EQ(*stored, fresh);
  EXPECT_EQ(storedText("ActivityName"), "spring");
}

TEST_F(AppRun, NewPlayerIsReportedAsGuestAndNotLoggedIn) {
  answer(kStartAppPath, kStartReply);
  answer(kActivityPath, kActivityReply);
  answer(kTokenLoginPath, Json{{"code", 1}, {"data", {{"token", kServerToken}}}});

  const auto run = runApp();
  expectReachedHome(run);
  expectNoSecretsIn(run.output);

  EXPECT_TRUE(requestsTo(kTokenLoginPath).empty());
  if (auto start = onlyRequestTo(kStartAppPath)) {
    expectSigned(*start, urlOf(*start));
    expectStartReport(*start);
  }
  if (auto activity = onlyRequestTo(kActivityPath)) {
    expectSigned(*activity, urlOf(*activity));
    expectActivityQuery(*activity);
  }
  EXPECT_EQ(storedText("loginInfo"), "");
}

struct RefusedLogin {
  const char* name;
  FakeReply reply;
};

void PrintTo(const RefusedLogin& login, std::ostream* out) { *out << login.name; }

class TokenLoginNotAccepted : public AppRun, public ::testing::WithParamInterface<RefusedLogin> {};

// Whatever the token login gets back, the home screen opens and the stored
// copy stays as it was (a refused token is dropped from memory only).
TEST_P(TokenLoginNotAccepted, StillReachesHomeWithTheStoredRecordUnchanged) {
  storeRecord(storedRecord());
  const std::string before = storedText("loginInfo");
  answer(kStartAppPath, kStartReply);
  answer(kActivityPath, kActivityReply);
  answer(kTokenLoginPath, GetParam().reply);

  const auto run = runApp();
  expectReachedHome(run);
  expectNoSecretsIn(run.output);
  if (auto login = onlyRequestTo(kTokenLoginPath)) expectPostBody(*login, kStoredToken);
  EXPECT_EQ(storedText("loginInfo"), before);
}

FakeReply dropped() {
  FakeReply reply;
  reply.drop = true;
  return reply;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, TokenLoginNotAccepted,
    ::testing::Values(
        RefusedLogin{"TokenNoLongerValid", FakeReply::text(200, R"({"code":203,"msg":"token expired"})")},
        RefusedLogin{"OtherCode", FakeReply::text(200, R"({"code":0,"msg":"no"})")},
        RefusedLogin{"ServerError", FakeReply::text(500, "oops")},
        RefusedLogin{"ConnectionDropped", dropped()}),
    [](const auto& info) { return std::string(info.param.name); });

// A real server takes some time to answer: the run must wait for the login's
// answer before it counts as having reached the home screen.
TEST_F(AppRun, HomeScreenWaitsForATokenLoginAnsweredAQuarterSecondLater) {
  storeRecord(storedRecord());
  answer(kStartAppPath, kStartReply);
  answer(kActivityPath, kActivityReply);
  auto slow = FakeReply::text(200, R"({"code":203,"msg":"token expired"})");
  slow.delaySeconds = 0.25;
  answer(kTokenLoginPath, slow);

  const auto run = runApp();
  EXPECT_EQ(requestsTo(kTokenLoginPath).size(), 1u);
  expectReachedHome(run);
}

}  // namespace
}  // namespace e2e
