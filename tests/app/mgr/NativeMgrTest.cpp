/*
 * These tests check the bridge between the game and its host platform in both directions. Outgoing
 * calls go to a fake host that records class, method, signature and arguments, and the platform
 * setting decides whether a call is made and in which form. Incoming calls are posted to the fake
 * host and delivered by a poll, after which they reach the player record, the event bus or the
 * fake server. A login callback is held by the manager between the two directions, so it is shared
 * state that must be reset from test to test.
 */
#include "app/mgr/NativeMgr.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "ServerTestEnv.h"
#include "app/mgr/Const.h"
#include "app/mgr/LocalStorageMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "engine/settings/Settings.h"

namespace {

using engine::codec::Json;
using engine::host::Reply;

class NativeMgrTest : public ServerTest {
 protected:
  // The manager is static, so a login callback left by an earlier test in the same process would
  // otherwise still be waiting here.
  NativeMgrTest() { NativeMgr::reset(); }
  void onPlatform(const char* name) { env.settings.set(engine::settings::keys::platform, name); }
  void hostCalls(const std::string& global, const std::string& argument = {}) {
    env.host.postGlobalCall(global, argument);
    // Posting merely queues the call; the poll delivers it, so a test can check the effects as
    // soon as this helper returns.
    env.host.poll();
  }
};

TEST_F(NativeMgrTest, DesktopBuildsAnswerFixedValues) {
  onPlatform("windows");
  EXPECT_EQ(NativeMgr::getVersion(), "1.1.1");
  EXPECT_EQ(NativeMgr::getChannel(), 29);
  EXPECT_TRUE(NativeMgr::isNetworkConnected());
  EXPECT_EQ(NativeMgr::jumpToBrowserForKXM("https://pages.example.test/agreement.html"),
            engine::host::Value(std::string("windows")));
  bool loggedIn = false;
  // On a desktop platform login neither calls the host nor runs the callback, which the last check
  // of this test confirms.
  NativeMgr::login([&] { loggedIn = true; });
  onPlatform("mac");
  EXPECT_EQ(NativeMgr::getVersion(), "1.0.0");
  EXPECT_EQ(NativeMgr::getChannel(), 1);
  EXPECT_EQ(NativeMgr::jumpToBrowserForKXM("x"), engine::host::Value());
  NativeMgr::setApiHost();
  NativeMgr::removeSplash();
  NativeMgr::playMovie("v");
  EXPECT_TRUE(env.host.calls().empty()) << "the desktop builds never call the host";
  EXPECT_FALSE(loggedIn);
}

TEST_F(NativeMgrTest, AndroidCallsTheActivityWithSignatures) {
  onPlatform("android");
  // Answers are registered before the calls because the getters return the host's reply directly.
  env.host.setAnswer("getVersion", Reply{true, std::string("2.3.4")});
  env.host.setAnswer("getChannel", Reply{true, 17LL});
  env.host.setAnswer("isNetworkConnected", Reply{true, false});
  env.host.setAnswer("jumpToBrowserForKXM", Reply{true, true});
  EXPECT_EQ(NativeMgr::getVersion(), "2.3.4");
  EXPECT_EQ(NativeMgr::getChannel(), 17);
  EXPECT_FALSE(NativeMgr::isNetworkConnected());
  EXPECT_EQ(NativeMgr::jumpToBrowserForKXM("u"), engine::host::Value(true));
  NativeMgr::setApiHost();
  NativeMgr::removeSplash();
  NativeMgr::preaprePhoneAuth();
  NativeMgr::login({});
  NativeMgr::playMovie("v");
  // Each pair is a method name and its JNI descriptor: "()I" takes nothing and returns an int,
  // "(Ljava/lang/String;)V" takes a String and returns nothing. The order is the call order above.
  // Nine methods were called but eight are listed, because playMovie makes no host call on
  // Android.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"getVersion", "()Ljava/lang/String;"}, {"getChannel", "()I"},
      {"isNetworkConnected", "()Z"},          {"jumpToBrowserForKXM", "(Ljava/lang/String;)Z"},
      {"setApiHost", "(Ljava/lang/String;)V"}, {"removeSplash", "()V"},
      {"preaprePhoneAuth", "()V"},            {"login", "()V"}};
  // The size check has to be fatal, since the loop indexes the recorded calls by the expected
  // count.
  ASSERT_EQ(env.host.calls().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& call = env.host.calls()[i];
    EXPECT_EQ(call.className, NativeMgr::kAndroidActivityClass);
    EXPECT_FALSE(call.withRecord);
    EXPECT_EQ(call.method, expected[i].first);
    EXPECT_EQ(call.signature, expected[i].second);
  }
  EXPECT_EQ(env.host.callsTo("setApiHost").at(0).arguments,
            engine::host::Arguments{Const::HOST_NAME()});
  EXPECT_EQ(env.host.callsTo("jumpToBrowserForKXM").at(0).arguments, engine::host::Arguments{std::string("u")});
}

TEST_F(NativeMgrTest, IosUsesRecordsAndTheLoginResultHandler) {
  onPlatform("ios");
  env.host.setAnswer("getVersion", Reply{true, std::string("3.0.0")});
  EXPECT_EQ(NativeMgr::getVersion(), "3.0.0");
  // No answer is set for these two, and they still give 1 and true.
  EXPECT_EQ(NativeMgr::getChannel(), 1);
  EXPECT_TRUE(NativeMgr::isNetworkConnected());
  NativeMgr::playMovie("https://video.example.test/intro.mp4");
  const auto movie = env.host.callsTo("playMovie").at(0);
  EXPECT_EQ(movie.className, NativeMgr::kIosControllerClass);
  EXPECT_EQ(std::get<std::string>(movie.parameters.at("videoURL")), "https://video.example.test/intro.mp4");
  EXPECT_TRUE(env.host.callsTo("getVersion").at(0).parameters.contains("callBack"));

  answerJson(Uri::PHONE_AUTH_LOGIN, {{"code", 1}, {"data", {{"token", "tk"}, {"user", {{"usid", 3}}}}}});
  int loggedIn = 0;
  NativeMgr::login([&] { ++loggedIn; });
  const auto login = env.host.callsTo("login").at(0);
  ASSERT_TRUE(login.parameters.contains("aliAuthResultCallback"));
  // On iOS the login result comes back through a callback id passed as a call parameter. The test
  // takes the id from the recorded call and plays the host by posting results to it.
  const auto handler = std::get<engine::host::CallbackId>(login.parameters.at("aliAuthResultCallback"));
  env.host.postCallback(handler, "");
  // Two results are posted but one scene is opened: the failure text leads to the mobile login
  // scene, the empty one does not.
  env.host.postCallback(handler, "aliAuthFail");
  env.host.poll();
  EXPECT_EQ(scenes, (std::vector<std::string>{"mobileLoginScene"}));
  EXPECT_TRUE(requestsTo(Uri::PHONE_AUTH_LOGIN).empty()) << "an empty token only logs";
  env.host.postCallback(handler, "access-9");
  // The access token is first exchanged with the server, so the callback runs some time after the
  // host's result and the test has to pump until then.
  ASSERT_TRUE(pumpUntil([&] { return loggedIn == 1; }));
  EXPECT_EQ(bodyOf(Uri::PHONE_AUTH_LOGIN)["accessToken"], "access-9");
}

TEST_F(NativeMgrTest, DeviceIdIsMadeOnceAndKept) {
  const std::string id = NativeMgr::createGuid();
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}")));
  EXPECT_EQ(NativeMgr::createGuid(), id);
  // The id survives a reopened store, so it is read from the file and not just remembered.
  env.reopenStore();
  EXPECT_EQ(NativeMgr::createGuid(), id);
  // Clearing the player's data deletes the store and the id with it, so the next call makes a new
  // one.
  PlayerInfoMgr::clearInfo();
  EXPECT_NE(NativeMgr::createGuid(), id);
}

TEST_F(NativeMgrTest, SmsParamsAreSignedWithTheDeviceIdAndTheSecond) {
  const Json params = NativeMgr::getSendSmsParams("13800138000", 1);
  EXPECT_EQ(params["handle"], 1);
  EXPECT_EQ(params["nonce"], NativeMgr::createGuid());
  EXPECT_EQ(params["timestamp"], 1700000000);
  EXPECT_EQ(params["version"], "1.1.1");
  EXPECT_EQ(params["channel"], 29);
  EXPECT_EQ(params.size(), 7u);
  // Moving the clock by 1.5 seconds raises the timestamp by 1, since it counts whole seconds. The
  // signature changes with it although phone number and handle stay the same.
  harness.advance(1.5);
  const Json later = NativeMgr::getSendSmsParams("13800138000", 1);
  EXPECT_EQ(later["timestamp"], 1700000001);
  EXPECT_NE(later["sign"], params["sign"]);
}

TEST_F(NativeMgrTest, LoggedInAcceptsOnlyASuccessfulLoginAndCallsBackOnce) {
  int loggedIn = 0;
  NativeMgr::login([&] { ++loggedIn; });
  PlayerInfoMgr::syncServer(Json{{"token", "keep"}, {"user", {{"game", {{"100", 3}}}}}});
  // A reply is refused when it is not a JSON object, when its code is not 1, or when its data
  // lacks a usable token or user. A refusal leaves both the old token and the waiting callback in
  // place, so the good reply below can still complete the login.
  for (const char* refused : {"not json", R"({"code": 0, "data": {"token": "x"}})", R"({"code": 1, "data": "x"})",
                              R"({"code": 1, "data": {}})", R"({"code": 1, "data": {"token": "x"}})",
                              R"({"code": 1})", R"([1])"}) {
    hostCalls("LoggedIn", refused);
    EXPECT_EQ(PlayerInfoMgr::getLoginToken(), "keep") << refused;
    EXPECT_EQ(loggedIn, 0) << refused;
  }
  // The code may also arrive as the text "1".
  const std::string reply = R"({"code": "1", "data": {"token": "tk", "user": {"usid": 3}}})";
  hostCalls("LoggedIn", reply);
  // The first delivery used up the callback, so the repeated one does not run it again.
  hostCalls("LoggedIn", reply);
  EXPECT_EQ(loggedIn, 1);
  EXPECT_EQ(PlayerInfoMgr::getLoginToken(), "tk");
}

TEST_F(NativeMgrTest, HostGlobalsReachTheServerAndTheBus) {
  int opened = 0;
  env.app.pushCenter->addListener(std::string(CustomEvent::OPEN_MOBILElOGIN), [&](const EventArgs&) { ++opened; },
                                  this);
  hostCalls("openMobileLoginLayer");
  EXPECT_EQ(opened, 1);

  answerJson(Uri::PHONE_AUTH_LOGIN, {{"code", 1}, {"data", {{"token", "tk"}, {"user", {{"usid", 3}}}}}});
  hostCalls("loginByPhoneAuth", "access-1");  // no login was started: no callback to run
  ASSERT_TRUE(settle());
  EXPECT_EQ(bodyOf(Uri::PHONE_AUTH_LOGIN)["accessToken"], "access-1");
  EXPECT_TRUE(PlayerInfoMgr::hasLogined());

  answerJson(Uri::SEND_SECURITY_CODE, {{"code", 1}});
  hostCalls("sendSecurityCode", R"({"phoneNumber": "13800138000"})");
  // Without "beCheck" the request goes out with handle 0, with "beCheck" 1 it carries handle 1.
  // The unreadable argument that follows sends nothing, which is why two requests are expected.
  hostCalls("sendSecurityCode", R"({"phoneNumber": "13800138000", "beCheck": 1})");
  hostCalls("sendSecurityCode", "garbage");
  ASSERT_TRUE(settle());
  const auto requests = requestsTo(Uri::SEND_SECURITY_CODE);
  ASSERT_EQ(requests.size(), 2u);
  std::multiset<int> handles;  // the two requests may arrive in either order
  for (const auto& request : requests) handles.insert((*engine::codec::parseJson(request.body))["handle"].get<int>());
  EXPECT_EQ(handles, (std::multiset<int>{0, 1}));
}

TEST_F(NativeMgrTest, ResetForgetsThePendingLogin) {
  int loggedIn = 0;
  NativeMgr::login([&] { ++loggedIn; });
  NativeMgr::reset();
  // The reply is still accepted and stored after the reset; what is gone is the callback. An empty
  // user object is enough for a valid record.
  hostCalls("LoggedIn", R"({"code": 1, "data": {"token": "tk", "user": {}}})");
  EXPECT_TRUE(PlayerInfoMgr::hasLogined());
  EXPECT_EQ(loggedIn, 0);
}

}  // namespace
