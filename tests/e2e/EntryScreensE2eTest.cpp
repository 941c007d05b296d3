// The home screen's entries through the binary, as a child or a parent would
// go from the home screen: the cards and a card not won yet, the
// introduction on Windows and on Android, the parent button without a login
// on Windows and with one up to the gate's close button, and the back key's
// question.
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "AppRunFixture.h"
#include "engine/codec/Json.h"
#include "tests/support/TestClip.h"

namespace e2e {
namespace {

using engine::codec::Json;
using ::testing::HasSubstr;
using ::testing::Not;

// Scripts the replies to the two requests named here before a test starts the binary, and adds
// helpers to change a setting, play a committed script and check that it went through.
class EntriesRun : public AppRun {
 protected:
  EntriesRun() {
    answer(kStartAppPath, Json{{"code", 1}});
    answer(kActivityPath, Json{{"code", 1}, {"data", {{"activityName", ""}}}});
  }
  // Reads the whole settings file, changes one entry and writes it all back, so the other settings
  // survive. Call it before play(), which starts the child that uses the file. A failed parse
  // leaves only this helper, not the calling test.
  void setSetting(const std::string& name, const Json& value) {
    std::ifstream in(settingsFile);
    std::stringstream text;
    text << in.rdbuf();
    auto settings = engine::codec::parseJson(text.str());
    ASSERT_TRUE(settings);
    (*settings)[name] = value;
    std::ofstream(settingsFile) << settings->dump(2);
  }
  ChildResult play(const std::string& script) {
    return runApp({"--headless", "--play", std::string(POPOLO_SOURCE_DIR) + "/tests/e2e/plays/" + script});
  }
  // exitCode is empty when a signal ended the child, and an empty optional never equals 0, so a
  // crash fails here too. Failed steps are reported on lines with "play: ", hence the search for
  // that text.
  static void expectWalked(const ChildResult& run) {
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, Not(HasSubstr("play: "))) << "a step failed";
  }
};

TEST_F(EntriesRun, HomeToTheCardsAnUnearnedCardsMessageAndBack) {
  const auto run = play("cards_unearned_card.play");
  expectWalked(run);
  EXPECT_THAT(run.output, HasSubstr("scene: PinyinCard"));
  EXPECT_THAT(run.output, HasSubstr("message: 小朋友，你还没有拿到这张拼音卡， 赶快去学习吧"));
}

TEST_F(EntriesRun, TheIntroductionOnWindowsSaysItCannotPlay) {
  const auto run = play("intro_windows.play");
  expectWalked(run);
  EXPECT_THAT(run.output, HasSubstr("message: 当前设备不支持播放！！！"));
  // The message alone would not show that the scene stayed closed, so its line must be absent as
  // well.
  EXPECT_THAT(run.output, Not(HasSubstr("scene: IntroduceScene")));
}

TEST_F(EntriesRun, TheIntroductionOnAndroidPlaysTheVideoUntilTheExitButton) {
  const std::string clip = folder + "/intro.ogg";
  ASSERT_TRUE(testsupport::makeTestClip(clip, 2));
  const std::string bytes = testsupport::readFileBytes(clip);
  // The handler owns a copy of the clip's bytes and passes the request on to rangeReply, so the
  // reply can depend on what part was asked for.
  server.handle("/intro.ogg", [bytes](const testsupport::FakeRequest& r) {
    return testsupport::rangeReply(bytes, r, "video/ogg");
  });
  setSetting("platform", "android");
  // The address comes from the running fake server, so it is known only now and has to be written
  // before play().
  setSetting("videoUrl", server.url("/intro.ogg"));
  const auto run = play("intro_android.play");
  expectWalked(run);
  EXPECT_THAT(run.output, HasSubstr("scene: IntroduceScene"));
  // Tests for at least one request, since a player may fetch one video in several parts.
  EXPECT_FALSE(requestsTo("/intro.ogg").empty()) << "the player fetched the video";
}

TEST_F(EntriesRun, TheParentButtonOnWindowsWithoutALoginAsksForTheLoginScene) {
  const auto run = play("parent_windows_no_login.play");
  expectWalked(run);
  EXPECT_THAT(run.output, HasSubstr("scene: mobileLoginScene"));
  EXPECT_THAT(run.output, Not(HasSubstr("popup: VerificationLayer")));
}

TEST_F(EntriesRun, LoggedInTheParentButtonOpensTheGateAndItsCloseButtonStaysHome) {
  // The stored record is what sets this test apart from the one before, which stores none and ends
  // up at the login scene.
  storeRecord(storedRecord());
  const auto run = play("parent_gate_close.play");
  expectWalked(run);
  EXPECT_THAT(run.output, HasSubstr("popup: VerificationLayer"));
  // The text is only the start of a scene name, so a scene with any name beginning with Parent
  // would fail this.
  EXPECT_THAT(run.output, Not(HasSubstr("scene: Parent")));
}

TEST_F(EntriesRun, TheBackKeyAsksBeforeTheAppEnds) {
  const auto run = play("home_back_key.play");
  expectWalked(run);
  EXPECT_THAT(run.output, HasSubstr("popup: DialogLayer"));
}

}  // namespace
}  // namespace e2e
