/*
 * Checks request signing against fixed values, then sends requests through HttpMgr to a fake
 * server and compares what arrived with what the callbacks reported. A server test first registers
 * a reply for a path, then sends and pumps until a callback has run, and last reads the requests
 * the server recorded. The test's time is 1700000000, so a signature can be worked out again from
 * the nonce received. The last test needs no server and covers the host name and the format
 * strings.
 */
#include "app/mgr/HttpMgr.h"

#include <gtest/gtest.h>

#include <regex>

#include "ServerTestEnv.h"
#include "app/mgr/Const.h"
#include "app/mgr/NativeMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "engine/settings/Settings.h"
#include "engine/testing/Capture.h"

namespace {

using engine::codec::Json;
using testsupport::FakeReply;
using testsupport::FakeRequest;

// Golden values, computed apart from this code with Python's hashlib and
// base64 modules:
//   text   = "3fa9e1c7-b2d8-4e6a-9c1f-5e7d2b8a4c6e-1700000000"
//   first  = md5(text).hexdigest()            = 0c63936b70d78204eac9455d025b71e9
//   second = text.encode()[:16].hex()         = 33666139653163372d623264382d3465
//   nonce  = md5(first + "-" + second)        = 2f211cca5adcbe7441c250924ccea64b
//   url    = " https://api.example.test/v2/pinyin/login/activity/29/1.1.1\t"
//   signed = "uri=http://api.example.test/v2/pinyin/login/activity/29/1.1.1&appid=com.kelvara.popolopinyin"
//            "&nonce=<nonce>&timestamp=1700000000&secret=Tst!sign#secret-28-chars-ab1"
//   signature = md5(base64(signed)).hexdigest() = d1b5259442283fff7975a0d117f9de7e
//   sms    = "mobile=13800138000&handle=1&channel=29&version=1.1.1&nonce=0123456789abcdef0123456789abcdef"
//            "&timestamp=1700000000#secure=Tst!sms#secret-forty-characters-long-ab1"
//   sign   = md5(sms).hexdigest()             = 37b97065e72f78c5a654bce4cc6e3fef
TEST(RequestSigning, GoldenNonceSignatureAndSmsSign) {
  // The argument has no dashes: guidFrom puts them in at 8-4-4-4-12 and appends the time, which
  // gives the text above.
  const std::string nonce = HttpMgr::guidFrom("3fa9e1c7b2d84e6a9c1f5e7d2b8a4c6e", 1700000000);
  EXPECT_EQ(nonce, "2f211cca5adcbe7441c250924ccea64b");
  // The space and tab around the address must be trimmed and https signed as http, or the
  // signature differs from the golden one.
  EXPECT_EQ(HttpMgr::signature(" https://api.example.test/v2/pinyin/login/activity/29/1.1.1\t", nonce, 1700000000,
                               "Tst!sign#secret-28-chars-ab1"),
            "d1b5259442283fff7975a0d117f9de7e");
  EXPECT_EQ(NativeMgr::smsSign("13800138000", 1, 29, "1.1.1", "0123456789abcdef0123456789abcdef", 1700000000,
                               "Tst!sms#secret-forty-characters-long-ab1"),
            "37b97065e72f78c5a654bce4cc6e3fef");
}

// The list has 16 entries but 15 different characters, as "e" is in it twice. Over 200 draws "e"
// should turn up about twice as often as "a", which leaves the comparison a wide margin although
// the draws are random.
TEST(RequestSigning, DrawnCharactersComeFromTheNonceAlphabet) {
  std::map<char, int> counts;
  for (int i = 0; i < 200; ++i) {
    for (char c : HttpMgr::drawGuidCharacters()) ++counts[c];
  }
  EXPECT_EQ(counts.size(), 15u);  // "e", 1-9, a-f; never "0"
  EXPECT_FALSE(counts.contains('0'));
  EXPECT_GT(counts['e'], counts['a']);  // "e" stands twice in the list
  EXPECT_TRUE(std::regex_match(HttpMgr::createGuid(), std::regex("[0-9a-f]{32}")));
}

class HttpMgrTest : public ServerTest {
 protected:
  // Both fields are empty until a callback runs; a finished request fills one of them.
  struct Outcome {
    std::optional<Json> reply;
    std::optional<int> failure;
    bool done() const { return reply || failure; }
  };

  Outcome send(std::string_view uri, Json params = nullptr, std::string_view method = "POST") {
    // The callbacks share ownership of the outcome, so one that runs after send has given up
    // waiting still writes to a live object.
    auto outcome = std::make_shared<Outcome>();
    HttpMgr::request(
        uri, std::move(params), [outcome](const Json& reply) { outcome->reply = reply; },
        [outcome](int code) { outcome->failure = code; }, method);
    // A time-out marks the test as failed but does not end it; the caller then gets an outcome
    // with both fields empty.
    EXPECT_TRUE(pumpUntil([&] { return outcome->done(); }));
    return *outcome;
  }

  // Keeps the order in which the headers arrived and any repeats, and leaves out those the HTTP
  // client adds itself, so a comparison of lists checks order and count as well.
  static std::vector<std::string> headerNames(const FakeRequest& request, const std::set<std::string>& ours) {
    std::vector<std::string> names;
    for (const auto& [name, value] : request.headers) {
      if (ours.contains(name)) names.push_back(name);
    }
    return names;
  }
};

TEST_F(HttpMgrTest, PostIsSignedWithHeadersInOrderAndTheBuildInTheBody) {
  answerJson(Uri::MODIFY_INFO, {{"code", 1}});
  // The caller's channel 7 must give way to the build's own 29, while k1 passes through with its
  // non-ASCII text intact.
  const Outcome outcome = send(Uri::MODIFY_INFO, Json{{"k1", "名字"}, {"channel", 7}});
  ASSERT_TRUE(outcome.reply);
  const FakeRequest request = requestsTo(Uri::MODIFY_INFO).at(0);
  EXPECT_EQ(request.method, "POST");
  const std::set<std::string> ours{"appid", "timestamp", "nonce", "signature", "Content-Type", "Authorization"};
  EXPECT_EQ(headerNames(request, ours),
            (std::vector<std::string>{"appid", "timestamp", "nonce", "signature", "Content-Type", "Authorization"}));
  EXPECT_EQ(request.header("appid"), "com.kelvara.popolopinyin");
  EXPECT_EQ(request.header("timestamp"), "1700000000");
  const std::string nonce = request.header("nonce").value_or("");
  EXPECT_TRUE(std::regex_match(nonce, std::regex("[0-9a-f]{32}")));
  const std::string url = server.url(path(Uri::MODIFY_INFO));
  // Signed again here with the nonce the server received, as a fresh nonce is drawn for each
  // request.
  EXPECT_EQ(request.header("signature"), HttpMgr::signature(url, nonce, 1700000000, kTestSignSecret));
  EXPECT_EQ(request.header("Content-Type"), "application/json");
  EXPECT_EQ(request.header("Authorization"), std::string("Bearer ") + kTestGuestToken);
  EXPECT_EQ(*engine::codec::parseJson(request.body), (Json{{"k1", "名字"}, {"channel", 29}, {"version", "1.1.1"}}));
}

// Null params still produce a JSON object as the body, holding the channel and version.
TEST_F(HttpMgrTest, PostWithoutParamsCarriesOnlyTheBuild) {
  answerJson(Uri::START_APP, {{"code", 1}});
  send(Uri::START_APP);
  EXPECT_EQ(bodyOf(Uri::START_APP), (Json{{"channel", 29}, {"version", "1.1.1"}}));
}

TEST_F(HttpMgrTest, BearerIsTheLoginTokenOnceLoggedIn) {
  answerJson(Uri::MODIFY_INFO, {{"code", 1}});
  // An empty token counts as not logged in, so the guest token is sent.
  seedPlayerRecord(Json{{"token", ""}});
  send(Uri::MODIFY_INFO);
  seedPlayerRecord(Json{{"token", "login-token-1"}});
  send(Uri::MODIFY_INFO);
  const auto requests = requestsTo(Uri::MODIFY_INFO);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].header("Authorization"), std::string("Bearer ") + kTestGuestToken);
  EXPECT_EQ(requests[1].header("Authorization"), "Bearer login-token-1");
}

TEST_F(HttpMgrTest, GetCarriesTheFourSigningHeadersOnly) {
  const std::string uri = fillFormat(Uri::GET_ACTIVITY, {"29", "1.1.1"});
  EXPECT_EQ(uri, "/pinyin/login/activity/29/1.1.1");
  answerJson(uri, {{"code", 1}});
  // Logged in on purpose: even with a token at hand, a GET must carry no Authorization header.
  seedPlayerRecord(Json{{"token", "login-token-1"}});
  ASSERT_TRUE(send(uri, nullptr, "GET").reply);
  const FakeRequest request = requestsTo(uri).at(0);
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.body, "");
  EXPECT_FALSE(request.header("Authorization"));
  EXPECT_FALSE(request.header("Content-Type"));
  const std::set<std::string> ours{"appid", "timestamp", "nonce", "signature", "Content-Type", "Authorization"};
  EXPECT_EQ(headerNames(request, ours), (std::vector<std::string>{"appid", "timestamp", "nonce", "signature"}));
  EXPECT_EQ(request.header("signature"),
            HttpMgr::signature(server.url(path(uri)), *request.header("nonce"), 1700000000, kTestSignSecret));
}

// Success needs both status 200 and a JSON object as the body. A list, plain text or an empty body
// gives kFailNotJson; any other status in the table is itself the failure code, even when its body
// is valid JSON, as with the 404. A dropped connection gives some positive transport code, which
// the table does not fix.
TEST_F(HttpMgrTest, OutcomeTable) {
  struct Case {
    const char* name;
    FakeReply reply;
    bool success;
    int failure;  // when not a success; 0: any transport code
  };
  FakeReply dropped;
  dropped.drop = true;
  FakeReply redirect = FakeReply::text(302, "moved");
  redirect.headers = {{"Location", server.url("/elsewhere")}};
  const Case cases[] = {
      {"json object", FakeReply::text(200, R"({"code":1,"msg":"好"})"), true, 0},
      {"not json", FakeReply::text(200, "ok"), false, HttpMgr::kFailNotJson},
      {"json list", FakeReply::text(200, "[1]"), false, HttpMgr::kFailNotJson},
      {"empty body", FakeReply::text(200, ""), false, HttpMgr::kFailNotJson},
      {"not found", FakeReply::text(404, R"({"code":1})"), false, 404},
      {"server error", FakeReply::text(500, "x"), false, 500},
      {"redirect", redirect, false, 302},
      {"no answer", dropped, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the handler of the case before on the same path. The reply is copied into the
    // handler, so it does not depend on the loop variable.
    server.handle(path(Uri::TOKEN_LOGIN), [reply = c.reply](const FakeRequest&) { return reply; });
    const Outcome outcome = send(Uri::TOKEN_LOGIN);
    EXPECT_EQ(outcome.reply.has_value(), c.success);
    EXPECT_EQ(outcome.failure.has_value(), !c.success);
    if (c.success) {
      EXPECT_EQ((*outcome.reply)["msg"], "好");
    } else if (c.failure != 0) {
      EXPECT_EQ(outcome.failure, c.failure);
    } else {
      EXPECT_GT(outcome.failure.value_or(0), 0);
    }
  }
  // The redirect is reported as failure 302 and its Location is not followed.
  EXPECT_TRUE(requestsTo("/elsewhere").empty());
}

// Each case spoils one thing a request needs, and the failure must be kFailNotSent with nothing
// reaching the server. The tokens with CR LF or NUL are refused because the token becomes part of
// a header line, where a line break would begin another header.
TEST_F(HttpMgrTest, NothingIsSentWithoutSettingsOrWithUnsafeValues) {
  namespace keys = engine::settings::keys;
  // A reply is registered, so a request that did go out would succeed and the case would fail.
  answerJson(Uri::TOKEN_LOGIN, {{"code", 1}});
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"no host", [&] { env.settings.set(keys::apiHost, ""); }},
      {"plain http host", [&] { env.settings.set(keys::apiHost, "http://127.0.0.1:1"); }},
      {"no secret", [&] { env.settings.set(keys::signSecret, ""); }},
      {"no guest token", [&] { env.settings.set(keys::guestToken, ""); }},
      {"token with CR LF", [&] { seedPlayerRecord(Json{{"token", "t\r\nX-Evil: 1"}}); }},
      {"token with NUL", [&] { seedPlayerRecord(Json{{"token", std::string("t\0u", 3)}}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Saved because the fixture's host is the fake server's address, which is not a constant like
    // the secret and the guest token.
    const std::string host = env.settings.text(keys::apiHost);
    c.arrange();
    const Outcome outcome = send(Uri::TOKEN_LOGIN);
    EXPECT_EQ(outcome.failure, HttpMgr::kFailNotSent);
    // Everything is put back after each case, so that a refusal comes from that case's change and
    // not from an earlier one.
    env.settings.set(keys::apiHost, host);
    env.settings.set(keys::signSecret, kTestSignSecret);
    env.settings.set(keys::guestToken, kTestGuestToken);
    PlayerInfoMgr::reset();
  }
  EXPECT_TRUE(server.requests().empty());
  // And with the settings back, the request goes out.
  EXPECT_TRUE(send(Uri::TOKEN_LOGIN).reply);
}

TEST_F(HttpMgrTest, SecretsTokensAndBodiesAreNeverLogged) {
  // At Debug level the most detailed lines are captured too; the level is global, so it is set
  // back to Info before the checks.
  engine::log::setMinLevel(engine::log::Level::Debug);
  engine::testing::Capture capture;
  // One request fails and the other succeeds with a token in its reply, so both ways of handling
  // an answer are covered.
  server.handle(path(Uri::PASSWD_LOGIN), [](const FakeRequest&) { return FakeReply::text(500, "no"); });
  answerJson(Uri::TOKEN_LOGIN, {{"code", 1}, {"data", {{"token", "reply-token"}}}});
  seedPlayerRecord(Json{{"token", "login-token-secret"}});
  send(Uri::PASSWD_LOGIN, Json{{"account", "a"}, {"password", "pass-word-1"}, {"code", "8642"}});
  send(Uri::TOKEN_LOGIN, Json{{"token", "login-token-secret"}, {"accessToken", "access-1"}});
  const std::string log = allLogText(capture);
  engine::log::setMinLevel(engine::log::Level::Info);
  // Besides the values themselves, "Bearer" would reveal a logged header and "secret=" the text
  // that is signed.
  for (const char* secret : {kTestSignSecret, kTestGuestToken, "login-token-secret", "pass-word-1", "8642",
                             "access-1", "reply-token", "Bearer", "secret="}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in:\n" << log;
  }
  // The path must be in the log; otherwise the searches above would also pass on an empty one.
  EXPECT_NE(log.find("/pinyin/login/passwd"), std::string::npos) << log;
}

TEST_F(HttpMgrTest, EachRequestHasItsOwnNonce) {
  answerJson(Uri::START_APP, {{"code", 1}});
  send(Uri::START_APP);
  send(Uri::START_APP);
  const auto requests = requestsTo(Uri::START_APP);
  ASSERT_EQ(requests.size(), 2u);
  // With equal timestamps and the same address, the nonce alone makes the two signatures differ.
  EXPECT_EQ(requests[0].header("timestamp"), requests[1].header("timestamp"));
  EXPECT_NE(requests[0].header("nonce"), requests[1].header("nonce"));
  EXPECT_NE(requests[0].header("signature"), requests[1].header("signature"));
}

TEST(ConstTable, HostNameAndFormats) {
  AppTestEnv env;
  namespace keys = engine::settings::keys;
  const std::pair<const char*, const char*> hosts[] = {{"api.example.test", "https://api.example.test/v2"},
                                                      {"https://api.example.test/", "https://api.example.test/v2"},
                                                      {"https://api.example.test/v2", "https://api.example.test/v2"},
                                                      {"ftp://api.example.test", ""},
                                                      {"", ""}};
  for (auto [setting, expected] : hosts) {
    env.settings.set(keys::apiHost, setting);
    EXPECT_EQ(Const::HOST_NAME(), expected) << setting;
  }
  // The loop ended with an empty host, so a usable one is set again.
  env.settings.set(keys::apiHost, "api.example.test");
  EXPECT_EQ(Const::HOST_NAME() + std::string(Uri::TOKEN_LOGIN), "https://api.example.test/v2/pinyin/login/token");
  EXPECT_EQ(fillFormat(Uri::GET_ACTIVITY, {"29", "1.1.1"}), "/pinyin/login/activity/29/1.1.1");
  EXPECT_EQ(fillFormat(Storage::NOT_SAVE_COURSES, {"1024"}), "notSaveCourses_1024");
  // No player record is seeded here, and the uid is then PP01.
  EXPECT_EQ(fillFormat(Storage::NOT_SAVE_COURSES, {PlayerInfoMgr::getUid()}), "notSaveCourses_PP01");
}

}  // namespace
