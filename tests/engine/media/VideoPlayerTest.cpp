// The video player: the fake a test drives, and the GStreamer player playing
// a real clip from the fake HTTPS server.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/fs/TemporaryFolder.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/FakeVideoPlayer.h"
#include "engine/ui/GstVideoPlayer.h"
#include "tests/support/PollUntil.h"
#include "tests/support/TestClip.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Keeps the names of a player's events in the order they come. The listener holds a pointer to
// this object, so it must stay in place for as long as the player can send events.
struct Recorded {
  std::vector<std::string> events;
  void listen(VideoPlayer& player) {
    player.addEventListener([this](VideoPlayer*, VideoEvent e) { events.emplace_back(videoEventName(e)); });
  }
};

}  // namespace

TEST(FakeVideoPlayer, IsWhatTheEngineMakesUntilAFactoryIsInstalledAndRecordsCalls) {
  // An empty factory brings back the default, so the result doesn't depend on what an earlier test
  // installed.
  setVideoPlayerFactory({});
  auto player = std::dynamic_pointer_cast<FakeVideoPlayer>(createVideoPlayer());
  ASSERT_NE(player, nullptr);
  Recorded recorded;
  recorded.listen(*player);
  player->setURL("https://h/v.mp4");
  player->play();
  EXPECT_TRUE(player->isPlaying());
  // Events come from emit() alone here: play() and stop() change isPlaying() and the call list but
  // add nothing to the recorded events.
  player->emit(VideoEvent::Playing);
  player->emit(VideoEvent::Completed);
  player->stop();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->calls(), (std::vector<std::string>{"play https://h/v.mp4", "stop"}));
  EXPECT_EQ(recorded.events, (std::vector<std::string>{"playing", "completed"}));
}

TEST(VideoPlayerFactory, AnInstalledFactoryMakesThePlayers) {
  int made = 0;
  setVideoPlayerFactory([&] {
    ++made;
    return std::make_shared<FakeVideoPlayer>();
  });
  createVideoPlayer();
  EXPECT_EQ(made, 1);
  // The factory holds a reference to the local count, so it must be taken out before the test
  // returns.
  setVideoPlayerFactory({});
}

class GstVideoPlayerTest : public ::testing::Test {
 protected:
  // The clip is read into memory once and served from there in ranges. If it can't be made, the
  // fatal check here keeps the test body from running.
  void SetUp() override {
    clip_ = folder_ / "clip.ogg";
    ASSERT_TRUE(testsupport::makeTestClip(clip_, 2)) << "gst-launch-1.0 could not make the test clip";
    bytes_ = testsupport::readFileBytes(clip_);
    server_.handle("/clip.ogg", [this](const testsupport::FakeRequest& r) {
      return testsupport::rangeReply(bytes_, r, "video/ogg");
    });
    h_.runScene(make<Scene>());
  }

  // Without trustServer the player isn't given the server's CA file, so verification has to fail.
  // Without pictures a fake sink takes the frames. Sound goes to a fake sink in both cases, so no
  // audio device is needed.
  std::shared_ptr<GstVideoPlayer> player(bool trustServer, bool pictures) {
    GstVideoOptions options;
    options.caFile = trustServer ? server_.caFile() : "";
    options.fakeVideoSink = !pictures;
    options.fakeAudioSink = true;
    auto p = std::make_shared<GstVideoPlayer>(options);
    p->setContentSize({640, 480});
    p->setKeepAspectRatioEnabled(true);
    h_.scene()->addChild(p);
    // Players made in one test share this recorder, so a test with two of them clears it in
    // between.
    recorded_.listen(*p);
    return p;
  }

  // Frames of the harness with real time passing, as a headless run plays a video.
  bool playUntil(const std::function<bool()>& done, int seconds = 15) {
    return testsupport::pollUntil([&] { h_.frames(1); }, done, std::chrono::seconds(seconds));
  }

  engine::fs::TemporaryFolder folder_;
  std::string clip_, bytes_;
  testsupport::FakeHttpsServer server_;
  engine::testing::Harness h_;
  Recorded recorded_;
};

TEST_F(GstVideoPlayerTest, PlaysAClipOverVerifiedHttpsIntoATextureAndCompletes) {
  auto p = player(true, true);
  p->setURL(server_.url("/clip.ogg"));
  p->play();
  // "playing" alone means the clip is still running, so the wait goes on until another event
  // follows. An error ends it too, and then shows up in the comparison below instead of as a
  // time-out.
  ASSERT_TRUE(playUntil([&] { return !recorded_.events.empty() && recorded_.events.back() != "playing"; }))
      << "events so far: " << recorded_.events.size();
  EXPECT_EQ(recorded_.events, (std::vector<std::string>{"playing", "completed"}));
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(activeVideoCount(), 0);
  // How many frames are shown depends on the machine's speed, so only a low bound is checked.
  EXPECT_GT(p->framesShown(), 5);
  EXPECT_EQ(p->lastFrameSize(), (Size{320, 180}));
  // 320 x 180 kept at its aspect in 640 x 480: scaled by 2, centred.
  auto* picture = p->getChildren().front().get();
  // The ratios are 640 / 320 = 2 and 480 / 180 = 2.67. The smaller one is used for both axes,
  // giving 640 x 360 with 60 left free above and below.
  EXPECT_FLOAT_EQ(picture->getScaleX(), 2.f);
  EXPECT_FLOAT_EQ(picture->getScaleY(), 2.f);
  EXPECT_EQ(picture->getPosition(), (Vec2{320, 240}));
}

TEST_F(GstVideoPlayerTest, AServerItCannotVerifyIsAnError) {
  auto p = player(false, false);
  p->setURL(server_.url("/clip.ogg"));
  p->play();
  ASSERT_TRUE(playUntil([&] { return !recorded_.events.empty(); }));
  EXPECT_EQ(recorded_.events.back(), "error");
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(GstVideoPlayerTest, AMissingClipIsAnErrorAndStopWhilePlayingSendsStopped) {
  auto missing = player(true, false);
  missing->setURL(server_.url("/none.ogg"));
  missing->play();
  ASSERT_TRUE(playUntil([&] { return !recorded_.events.empty(); }));
  EXPECT_EQ(recorded_.events, (std::vector<std::string>{"error"}));

  // The failed player is still in the scene and its event is still in the list, which has to be
  // empty before the second player starts.
  recorded_.events.clear();
  auto p = player(true, false);
  p->setURL(server_.url("/clip.ogg"));
  p->play();
  ASSERT_TRUE(playUntil([&] { return p->isPlaying(); }));
  EXPECT_EQ(activeVideoCount(), 1);
  p->stop();
  // No frame runs between stop() and this check, so "stopped" has to be sent, and the active count
  // lowered, before stop() returns.
  EXPECT_EQ(recorded_.events, (std::vector<std::string>{"playing", "stopped"}));
  EXPECT_EQ(activeVideoCount(), 0);
}
