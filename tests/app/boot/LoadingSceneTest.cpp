/*
 * Checks the start-up scene against its timetable: sounds and animations on the launch panel, the
 * 5 s check, then the home screen or the offline panel. Sound times are measured from onStageAt,
 * and time moves in whole frames, so an event may land up to one frame off. The offline tests
 * drive the back key, the exit question and the retry button through taps and key presses on the
 * harness. The last test needs no fixture and checks the percentage arithmetic alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/mgr/UiMgr.h"
#include "app/views/DialogLayer.h"
#include "engine/audio/OggDuration.h"
#include "engine/base/Clock.h"
#include "engine/fs/SearchPaths.h"
#include "engine/ui/Widget.h"
#include "tests/app/boot/BootFixture.h"

namespace boottest {
namespace {

constexpr double kFrame = engine::testing::Harness::kFrame;

// Matches by the end of the path, so the resource root in front does not matter; times keep the
// order of the audio engine's own record.
std::vector<double> playTimes(const engine::HeadlessAudioEngine& audio, const std::string& path) {
  std::vector<double> times;
  for (const auto& record : audio.played()) {
    if (record.path.ends_with(path)) times.push_back(record.time);
  }
  return times;
}

class LoadingSceneTimeline : public BootTest {};

TEST_F(LoadingSceneTimeline, PlaysTheLaunchThenShowsTheHomeScreenAfterFiveSeconds) {
  // start() would play a frame, and that frame polls the client; the two requests have to be
  // counted before it.
  UiMgr::showScene("LoadingScene");
  // The first scene is on stage at once; the start report and the activity
  // query left while it was built.
  onStageAt = engine::clock::frameSeconds();
  EXPECT_EQ(http->pending(), 2u);
  harness.frames(1);
  LoadingScene* scene = loading();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->curPanelName(), "launch");
  EXPECT_TRUE(scene->field("Panel_launch")->isVisible());
  EXPECT_FALSE(scene->field("Panel_noNetwork")->isVisible());
  EXPECT_FALSE(scene->field("Panel_progress")->isVisible());
  EXPECT_FALSE(scene->field("Frame_xieyi")->isVisible());
  EXPECT_FALSE(scene->field("Panel_xieyiMask")->isVisible());
  ASSERT_TRUE(scene->qidongye());
  EXPECT_EQ(scene->qidongye()->getParent(), scene->field("Panel_launch"));
  EXPECT_EQ(scene->qidongye()->getPosition(), engine::Vec2(640.f, 400.f));
  EXPECT_EQ(scene->qidongye()->getAnimationName(), "start0");

  // Waits until the server has received both requests, which takes real time and so an unknown
  // number of frames.
  ASSERT_TRUE(playUntil([&] {
    const auto paths = apiRequests();
    return std::count(paths.begin(), paths.end(), apiPath("/pinyin/public/save/startLog")) == 1 &&
           std::any_of(paths.begin(), paths.end(),
                       [&](const std::string& p) { return p.starts_with(apiPath("/pinyin/login/activity/")); });
  }));

  play(4.8 - harness.now());
  EXPECT_EQ(scene->qidongye()->getAnimationName(), "start1");  // after start0's one pass of 1.75 s
  EXPECT_TRUE(scene->qidongye()->isPlaying());

  const double dongdong = engine::readOggDuration("res/sound/dongdong.ogg").seconds.value_or(0);
  ASSERT_GT(dongdong, 0.0);
  const auto first = playTimes(audio, "/sound/dongdong.ogg");
  ASSERT_FALSE(first.empty());
  EXPECT_NEAR(first[0] - onStageAt, 0.3, kFrame + 1e-6);
  // Whether the 0.9 s jingle sounds depends on the file's length: at 0.4 s the sum is 0.8, so two
  // plays are expected; at 0.6 s it is 1.0, the first is still playing and only one is.
  if (0.3 + dongdong + 0.1 < 0.9) {
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NEAR(first[1] - onStageAt, 0.9, kFrame + 1e-6);
  } else {
    EXPECT_EQ(first.size(), 1u) << "the second jingle must not restart the first while it plays";
  }
  const auto jingle = playTimes(audio, "/sound/popolopinyin.ogg");
  ASSERT_EQ(jingle.size(), 1u);
  EXPECT_NEAR(jingle[0] - onStageAt, 1.55, kFrame + 1e-6);

  EXPECT_FALSE(onHomeScreen());
  EXPECT_EQ(loading(), scene);
  // Checks each frame up to 5 s, so a home screen that shows early is caught at the frame where it
  // appears.
  while (engine::clock::frameSeconds() - onStageAt < 5.0 - 1e-6) {
    EXPECT_FALSE(onHomeScreen()) << "before 5 s";
    frame();
  }
  play(2 * kFrame);
  EXPECT_TRUE(onHomeScreen());
  ASSERT_EQ(homeVisits.size(), 1u);
  EXPECT_TRUE(capture.logged("显示首页 MainScene"));
  const auto paths = apiRequests();
  EXPECT_EQ(std::count(paths.begin(), paths.end(), apiPath("/pinyin/login/token")), 0);
}

TEST_F(LoadingSceneTimeline, OfflineAndroidShowsTheRetryPanelAndTheBackKeyAsksOnlyThere) {
  usePlatform("android");
  setNetwork(false);
  LoadingScene* scene = start();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(host.callsTo("removeSplash").size(), 1u);

  harness.key(engine::KeyCode::Back);
  play(0.2);
  EXPECT_EQ(topPopup(), "") << "the back key does nothing on the launch panel";

  // Together with the 0.2 s above this passes the 5 s check, where being offline leads to the
  // retry panel.
  play(5.1);
  EXPECT_EQ(scene->curPanelName(), "noNetwork");
  EXPECT_FALSE(scene->field("Panel_launch")->isVisible());
  EXPECT_TRUE(scene->field("Panel_noNetwork")->isVisible());
  EXPECT_FALSE(onHomeScreen());

  harness.key(engine::KeyCode::Back);
  play(0.5);
  ASSERT_EQ(topPopup(), "DialogLayer");
  EXPECT_EQ(dialogText(), "是否确定退出珀珀拼音？");
  auto dialog = std::dynamic_pointer_cast<DialogLayer>(UiMgr::getLayerByName("DialogLayer"));
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->confirmCallback && dialog->cancleCallback && dialog->closeCallback);
  harness.key(engine::KeyCode::Back);
  play(0.5);
  EXPECT_EQ(topPopup(), "") << "the back key closes the exit question";
  EXPECT_FALSE(harness.director().isEnded());

  // Retry while still offline: a toast, and a second tap in the first 0.1 s does nothing.
  auto* retry = scene->field<engine::ui::Widget>("Button_retry");
  const engine::Vec2 at = retry->convertToWorldSpaceAR({0, 0});
  harness.tap(at);
  EXPECT_FALSE(retry->isTouchEnabled());
  // The first tap has disabled the button, so an unchanged call count shows that the second one
  // asked nothing.
  const auto callsBefore = host.callsTo("isNetworkConnected").size();
  harness.tap(at);
  EXPECT_EQ(host.callsTo("isNetworkConnected").size(), callsBefore);
  play(0.15);
  EXPECT_TRUE(retry->isTouchEnabled());
  EXPECT_EQ(topPopup(), "DialogLayer");
  EXPECT_EQ(dialogText(), "网络异常，请检查网络设置后重试。");
  EXPECT_EQ(scene->curPanelName(), "noNetwork");
  play(2.6);
  EXPECT_EQ(topPopup(), "") << "the toast closes itself";

  setNetwork(true);
  harness.tap(at);
  // Even with the network back, the panel still stands 0.05 s after the tap; the result comes
  // later.
  play(0.05);
  EXPECT_EQ(scene->curPanelName(), "noNetwork");
  ASSERT_TRUE(playUntil([&] { return onHomeScreen(); }));
  EXPECT_EQ(homeVisits.size(), 1u);
}

TEST_F(LoadingSceneTimeline, ExitQuestionConfirmedEndsTheApp) {
  usePlatform("android");
  setNetwork(false);
  start();
  play(5.1);
  harness.key(engine::KeyCode::Back);
  play(0.5);
  auto dialog = std::dynamic_pointer_cast<DialogLayer>(UiMgr::getLayerByName("DialogLayer"));
  ASSERT_TRUE(dialog);
  auto* confirm = dialog->field<engine::ui::Widget>("Button_comfirm");
  harness.tap(confirm->convertToWorldSpaceAR({0, 0}));
  play(0.6);
  EXPECT_TRUE(harness.director().isEnded());
}

TEST(LoadingSceneProgress, PercentIsFlooredAndHeldWithinZeroToHundred) {
  struct Case {
    long long total, received;
    int percent;
  };
  // 2 of 3 is 66.67, floored to 66, and 199 of 200 stays at 99, so 100 means done. A zero total
  // gives 0 instead of a division, overshoot and negative counts are clamped, and the last case
  // needs 64-bit arithmetic.
  const Case cases[] = {{0, 0, 0},     {0, 50, 0},        {100, 0, 0},       {3, 1, 33},
                        {3, 2, 66},    {200, 199, 99},    {100, 100, 100},   {100, 250, 100},
                        {100, -5, 0},  {1LL << 40, 1LL << 39, 50}};
  for (const Case& c : cases) {
    EXPECT_EQ(LoadingScene::progressPercent(c.total, c.received), c.percent) << c.total << " " << c.received;
  }
}

}  // namespace
}  // namespace boottest
