/*
 * Follows start-up from the scene's first frame, or from the boot call, to the home screen, with a
 * fake server answering logins and updates. The InitData tests may store a player record first and
 * look at what was restored by the time the home screen was constructed. The StartupUpdate tests
 * switch the hot update on, arrange the server's answer and follow the result code in the log.
 * Where cases share one fixture, a round clears or offsets what the previous one left behind, such
 * as visits, captured log lines and the request list.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/data/CourseData.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/utils/Updater.h"
#include "engine/codec/Md5.h"
#include "engine/fs/Files.h"
#include "engine/fs/SearchPaths.h"
#include "engine/ui/Text.h"
#include "src/config.h"
#include "tests/app/boot/BootFixture.h"

namespace boottest {
namespace {

using engine::codec::Json;

constexpr std::string_view kTokenLogin = "/pinyin/login/token";

// An empty token leaves the field out altogether, which makes the record a guest's; the number of
// entries in stars is what the tests expect as learnIndex.
Json recordWith(const std::string& token, Json stars) {
  Json record{{"user", {{"usid", "U1"}, {"nickname", "小明"}, {"game", std::move(stars)}}}};
  if (!token.empty()) record["token"] = token;
  return record;
}

class InitData : public BootTest {
 protected:
  int tokenLogins() const {
    int n = 0;
    for (const auto& path : apiRequests()) n += path == apiPath(kTokenLogin);
    return n;
  }
  // Starts and plays to the 5 s check.
  void startAndWaitForTheCheck() {
    start();
    // The two extra frames carry the clock past the 5 s check and let the next scene come on
    // stage.
    play(5.0 + 2 * engine::testing::Harness::kFrame);
  }
};

TEST_F(InitData, NoStoredRecordShowsTheHomeScreenRightAfterTheCheck) {
  startAndWaitForTheCheck();
  ASSERT_TRUE(onHomeScreen());
  ASSERT_EQ(homeVisits.size(), 1u);
  EXPECT_FALSE(homeVisits[0].loggedIn);
  EXPECT_EQ(homeVisits[0].learnIndex, 0);
  EXPECT_EQ(tokenLogins(), 0);
  EXPECT_FALSE(theApp().updater.has_value());
}

TEST_F(InitData, AGuestsLearnedCountIsSetBeforeTheHomeScreenIsBuilt) {
  storeRecord(recordWith("", {{"101", 3}, {"102", 1}}));
  startAndWaitForTheCheck();
  ASSERT_TRUE(onHomeScreen());
  ASSERT_EQ(homeVisits.size(), 1u);
  EXPECT_EQ(homeVisits[0].learnIndex, 2);
  EXPECT_EQ(homeVisits[0].cardIndex, 2);
  EXPECT_EQ(tokenLogins(), 0);
}

TEST_F(InitData, EveryTokenLoginOutcomeEndsOnTheHomeScreen) {
  testsupport::FakeReply accepted = testsupport::FakeReply::text(
      200, Json{{"code", 1},
                {"msg", "ok"},
                {"data", {{"token", "fresh-token"}, {"user", {{"usid", "U1"}, {"game", {{"101", 3}, {"102", 2}, {"103", 1}}}}}}}}
               .dump());
  accepted.delaySeconds = 0.3;
  testsupport::FakeReply refused = testsupport::FakeReply::text(200, R"({"code":203,"msg":"token expired"})");
  testsupport::FakeReply dropped;
  dropped.drop = true;
  struct Case {
    const char* name;
    testsupport::FakeReply reply;
    bool loggedInAfter;
    std::string tokenAfter;
    int studiedAfter;
  };
  // The accepted reply brings three entries in place of the restored one, so the count goes from 1
  // to 3. Code 203 drops the token and logs the player out but keeps the count; a broken
  // connection keeps the token, the login and the count.
  const Case cases[] = {
      {"token accepted", accepted, true, "fresh-token", 3},
      {"code 203", refused, false, "", 1},
      {"transport failure", dropped, true, "stored-token", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answerApi(kTokenLogin, c.reply);
    storeRecord(recordWith("stored-token", {{"101", 3}}));
    homeVisits.clear();
    // The server's list grows over the rounds, so this round's requests start at this index.
    const std::size_t before = server.requests().size();
    startAndWaitForTheCheck();
    // Only the delayed reply is expected to be still open here; the others may already have led to
    // the home screen.
    if (c.reply.delaySeconds > 0) {
      EXPECT_FALSE(onHomeScreen()) << "the home screen waits for the login's answer";
      EXPECT_EQ(courseData().learnIndex, 1) << "set from the restored record before the answer";
    }
    ASSERT_TRUE(playUntil([&] { return onHomeScreen(); }));
    ASSERT_EQ(homeVisits.size(), 1u);
    EXPECT_EQ(homeVisits[0].loggedIn, c.loggedInAfter);
    EXPECT_EQ(PlayerInfoMgr::getLoginToken().value_or(""), c.tokenAfter);
    EXPECT_EQ(courseData().learnIndex, c.studiedAfter);
    const auto requests = server.requests();
    int logins = 0;
    for (std::size_t i = before; i < requests.size(); ++i) {
      if (requests[i].path != apiPath(kTokenLogin)) continue;
      ++logins;
      const auto body = engine::codec::parseJson(requests[i].body);
      ASSERT_TRUE(body);
      EXPECT_EQ(body->value("token", ""), "stored-token");
    }
    // One login per round: neither a refusal nor a broken connection is retried before the home
    // screen shows.
    EXPECT_EQ(logins, 1);
  }
}

// The hot update run by the start-up scene, from the boot call on, against the
// fake server's /update folder.
class StartupUpdate : public BootTest {
 protected:
  StartupUpdate() {
    // Has to follow the base constructor, whose config::reset() and Updater::configure({}) would
    // undo it.
    config::HOT_UPDATE = true;
    Updater::Environment env;
    env.writablePath = folder / "data/";
    env.packagedRoot = "res/";
    env.http.caFile = server.caFile();
    Updater::configure(env);
    // Unreadable or invalid JSON becomes a null value here; the tests that build on it check
    // is_object() first.
    packaged = engine::codec::parseJson(engine::fs::readFile("res/version.json").valueOr("")).value_or(Json());
  }

  void publish(const Json& manifest, const std::string& key = {}, const std::string& content = {}) {
    const std::string text = manifest.dump();
    server.handle("/update/version.json", [text](const testsupport::FakeRequest&) {
      return testsupport::FakeReply::text(200, text);
    });
    if (!key.empty()) {
      server.handle("/update/" + key, [content](const testsupport::FakeRequest&) {
        return testsupport::FakeReply::text(200, content);
      });
    }
  }

  // The boot call shows the start-up scene on the next frame.
  LoadingScene* bootToLoadingScene() {
    Updater::init();
    harness.frames(2);
    return loading();
  }

  Json packaged;
};

TEST_F(StartupUpdate, ANewerGameVersionShowsProgressThenGoesOnToTheHomeScreen) {
  ASSERT_TRUE(packaged.is_object()) << "res/version.json must be readable";
  Json manifest = packaged;
  manifest["GameVersion"] = "99.0.0";
  const std::string content(4000, 'x');
  // The entry is an array of MD5 and size, here of 4000 bytes; both are taken from the content
  // that is served, so the download matches.
  manifest["asserts"]["extra/new.txt"] = {engine::codec::md5Hex(content), content.size()};
  publish(manifest, "extra/new.txt", content);

  LoadingScene* scene = bootToLoadingScene();
  ASSERT_NE(scene, nullptr);
  play(5.0);
  // Stops on either event, so going home too early fails at the next line and not after the full
  // wait.
  ASSERT_TRUE(playUntil([&] { return onHomeScreen() || capture.logged("code==========1"); }));
  ASSERT_FALSE(onHomeScreen()) << "start-up waits 0.5 s after the update";
  EXPECT_EQ(scene->curPanelName(), "progress");
  EXPECT_TRUE(scene->field("Panel_progress")->isVisible());
  EXPECT_FALSE(scene->field("Panel_launch")->isVisible());
  EXPECT_EQ(scene->field<engine::ui::Text>("Text_progress")->getString(), "100%");
  EXPECT_TRUE(capture.logged("code==========" + std::to_string(Updater::UPDATE_PROGRESS)))
      << "progress results are logged as every other result";
  ASSERT_TRUE(scene->jz_donghua());
  EXPECT_EQ(scene->jz_donghua()->getParent(), scene->field("Panel_progress"));
  EXPECT_EQ(scene->jz_donghua()->getAnimationName(), "start0");
  EXPECT_EQ(engine::fs::readFile(folder / "data/URes/extra/new.txt").valueOr(""), content);
  // Looking up the bare name must now find the downloaded copy, so the update's folder has joined
  // the search paths.
  EXPECT_EQ(engine::fs::searchPaths().fullPathFor("extra/new.txt"), folder / "data/URes/extra/new.txt");

  play(0.6);
  EXPECT_TRUE(onHomeScreen());
  EXPECT_FALSE(theApp().updater.has_value());
}

TEST_F(StartupUpdate, EveryOtherResultGoesOnWithoutAMessage) {
  ASSERT_TRUE(packaged.is_object());
  struct Case {
    const char* name;
    std::function<void()> arrange;
    int code;
    bool atOnce;
  };
  // The plain http case stands last: it changes the base URL in the settings, and nothing in the
  // loop puts it back. Only the engine version result leads home at once; the others hold start-up
  // for another 0.5 s.
  const Case cases[] = {
      {"newer engine version",
       [&] {
         Json manifest = packaged;
         manifest["EngineVersion"] = "99.0.0";
         publish(manifest);
       },
       Updater::UPDATE_NEED_REINSTALL, true},
      {"status 404", [&] { server.handle("/update/version.json", [](const auto&) {
                             return testsupport::FakeReply::text(404, "");
                           }); },
       Updater::UPDATE_VERSION_HTTP_ERROR, false},
      {"nothing newer", [&] { publish(packaged); }, Updater::UPDATE_DONE, false},
      {"plain http address",
       [&] { settings.set(engine::settings::keys::updateBaseUrl, "http://127.0.0.1:9/update"); },
       Updater::UPDATE_NET_ERROR, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    capture.clear();
    homeVisits.clear();
    Updater::reset();
    LoadingScene* scene = bootToLoadingScene();
    ASSERT_NE(scene, nullptr);
    play(5.0);
    const std::string logLine = "code==========" + std::to_string(c.code);
    ASSERT_TRUE(playUntil([&] { return onHomeScreen() || capture.logged(logLine); }));
    if (!c.atOnce) {
      EXPECT_FALSE(onHomeScreen());
      play(0.55);
    } else {
      play(2 * engine::testing::Harness::kFrame);
    }
    EXPECT_TRUE(onHomeScreen());
    EXPECT_TRUE(capture.logged(logLine));
    EXPECT_EQ(homeVisits.size(), 1u);
    EXPECT_EQ(UiMgr::getTopLayerName(), std::nullopt) << "no failure is shown";
  }
}

// A silent update server holds start-up only until the update's deadline.
TEST_F(StartupUpdate, ASilentServerHoldsStartUpOnlyUntilTheDeadline) {
  // Replaces the environment from the constructor as a whole, so the paths and CA file are given
  // again next to the 3 s deadline.
  Updater::Environment env;
  env.writablePath = folder / "data/";
  env.packagedRoot = "res/";
  env.http.caFile = server.caFile();
  env.deadline = std::chrono::seconds(3);
  Updater::configure(env);
  server.handle("/update/version.json", [](const testsupport::FakeRequest&) {
    testsupport::FakeReply reply;
    reply.stall = true;
    return reply;
  });
  ASSERT_NE(bootToLoadingScene(), nullptr);
  play(5.0);
  ASSERT_TRUE(playUntil([&] { return onHomeScreen(); }));
  EXPECT_TRUE(capture.logged("code==========" + std::to_string(Updater::UPDATE_NET_ERROR)));
  server.releaseStalled();
}

}  // namespace
}  // namespace boottest
