#include "engine/host/ScriptedHost.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"

namespace engine::host {
namespace {

constexpr const char* kActivity = "org/example/AppActivity";

TEST(ScriptedHost, RecordsAndroidStyleCalls) {
  ScriptedHost host;
  const CallbackId callback = host.registerCallback([](const std::string&) {});
  host.callStatic(kActivity, "jumpToBrowserForKXM", "(Ljava/lang/String;)Z",
                  {"https://pages.example.test", 7LL, true, callback});

  ASSERT_EQ(host.calls().size(), 1u);
  const RecordedCall& call = host.calls()[0];
  EXPECT_EQ(call.className, kActivity);
  EXPECT_EQ(call.method, "jumpToBrowserForKXM");
  EXPECT_FALSE(call.withRecord);
  EXPECT_EQ(call.signature, "(Ljava/lang/String;)Z");
  ASSERT_EQ(call.arguments.size(), 4u);
  EXPECT_EQ(std::get<std::string>(call.arguments[0]), "https://pages.example.test")
      << "a text literal stays a text";
  EXPECT_EQ(std::get<long long>(call.arguments[1]), 7);
  EXPECT_TRUE(std::get<bool>(call.arguments[2]));
  EXPECT_EQ(std::get<CallbackId>(call.arguments[3]), callback);
}

TEST(ScriptedHost, RecordsIosStyleCalls) {
  ScriptedHost host;
  const CallbackId handler = host.registerCallback([](const std::string&) {});
  host.callWithRecord("AppController", "login", {{"aliAuthResultCallback", handler}});
  host.callWithRecord("AppController", "playMovie",
                      {{"videoURL", std::string("https://v.example.test/a.mp4")}});

  ASSERT_EQ(host.calls().size(), 2u);
  EXPECT_TRUE(host.calls()[0].withRecord);
  EXPECT_EQ(std::get<CallbackId>(host.calls()[0].parameters.at("aliAuthResultCallback")), handler);
  ASSERT_EQ(host.callsTo("playMovie").size(), 1u);
  EXPECT_EQ(std::get<std::string>(host.callsTo("playMovie")[0].parameters.at("videoURL")),
            "https://v.example.test/a.mp4");
  host.clearCalls();
  EXPECT_TRUE(host.calls().empty());
}

TEST(ScriptedHost, AnswersWithPresetsPerMethod) {
  ScriptedHost host;
  host.setAnswer("getVersion", Reply{true, std::string("2.3.4")});
  host.setAnswer("getChannel", [](const RecordedCall& call) {
    return Reply{true, static_cast<long long>(call.arguments.size())};
  });

  EXPECT_EQ(std::get<std::string>(host.callStatic(kActivity, "getVersion", "()Ljava/lang/String;", {}).value),
            "2.3.4");
  EXPECT_EQ(std::get<std::string>(host.callWithRecord("Bridge", "getVersion", {}).value), "2.3.4");
  EXPECT_EQ(std::get<long long>(host.callStatic(kActivity, "getChannel", "()I", {1LL, 2LL}).value), 2);

  const Reply unset = host.callStatic(kActivity, "removeSplash", "()V", {});
  EXPECT_TRUE(unset.ok);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(unset.value));
  host.setDefaultAnswer(Reply{false, {}});
  EXPECT_FALSE(host.callStatic(kActivity, "removeSplash", "()V", {}).ok);
  EXPECT_EQ(host.calls().size(), 5u);
}

class HostCallbacksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.registerGlobal("LoggedIn", [this](const std::string& text) { delivered.push_back("LoggedIn:" + text); });
    host.registerGlobal("openMobileLoginLayer", [this](const std::string&) { delivered.push_back("open"); });
    callback = host.registerCallback([this](const std::string& text) { delivered.push_back("cb:" + text); });
  }

  ScriptedHost host;
  CallbackId callback;
  std::vector<std::string> delivered;
};

TEST_F(HostCallbacksTest, AreDeliveredOnlyAtPollInOrder) {
  host.postGlobalCall("LoggedIn", R"({"code":1})");
  host.postCallback(callback, "token-1");
  host.postGlobalCall("openMobileLoginLayer");
  EXPECT_TRUE(delivered.empty()) << "nothing runs before the frame loop polls";

  EXPECT_EQ(host.poll(), 3u);
  EXPECT_EQ(delivered, (std::vector<std::string>{R"(LoggedIn:{"code":1})", "cb:token-1", "open"}));
  EXPECT_EQ(host.poll(), 0u);
}

TEST_F(HostCallbacksTest, WhatACallbackPostsWaitsForTheNextPoll) {
  host.registerGlobal("chain", [this](const std::string&) {
    delivered.push_back("chain");
    host.postGlobalCall("openMobileLoginLayer");
  });
  host.postGlobalCall("chain");
  EXPECT_EQ(host.poll(), 1u);
  EXPECT_EQ(delivered, std::vector<std::string>{"chain"});
  EXPECT_EQ(host.poll(), 1u);
  EXPECT_EQ(delivered, (std::vector<std::string>{"chain", "open"}));
}

TEST_F(HostCallbacksTest, UnknownNamesAreLoggedAndDropped) {
  std::vector<std::string> warnings;
  log::setSink([&](log::Level level, std::string_view message) {
    if (level == log::Level::Warn) warnings.emplace_back(message);
  });
  host.postGlobalCall("noSuchGlobal", "x");
  host.releaseCallback(callback);
  host.postCallback(callback, "late");
  host.postGlobalCall("openMobileLoginLayer");
  EXPECT_EQ(host.poll(), 1u);
  log::setSink({});
  EXPECT_EQ(delivered, std::vector<std::string>{"open"});
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("noSuchGlobal"), std::string::npos);
  EXPECT_FALSE(host.hasGlobal("noSuchGlobal"));
  EXPECT_TRUE(host.hasGlobal("LoggedIn"));
}

TEST_F(HostCallbacksTest, AThrowingCallbackIsReportedAndTheOthersStillRun) {
  std::vector<std::string> errors;
  setErrorHandler([&](const std::string& message, std::string_view where) {
    errors.push_back(std::string(where) + ": " + message);
  });
  host.registerGlobal("broken", [](const std::string&) { throw std::runtime_error("boom"); });
  host.postGlobalCall("broken");
  host.postGlobalCall("openMobileLoginLayer");
  host.poll();
  setErrorHandler({});
  EXPECT_EQ(errors, std::vector<std::string>{"host callback: boom"});
  EXPECT_EQ(delivered, std::vector<std::string>{"open"});
}

TEST_F(HostCallbacksTest, CallsPostedFromAnotherThreadRunOnThePollingThread) {
  std::thread::id ranOn;
  host.registerGlobal("fromThread", [&](const std::string&) { ranOn = std::this_thread::get_id(); });
  std::thread other([&] {
    for (int i = 0; i < 100; ++i) host.postGlobalCall("fromThread");
  });
  other.join();
  EXPECT_EQ(host.poll(), 100u);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace engine::host
