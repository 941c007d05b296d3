// The introduction video: the player's size and place, the loading
// animation, the return home 2 s after the end, and the exit button.
#include "ScreensFixture.h"

#include "app/scenes/IntroduceScene.h"
#include "engine/ui/FakeVideoPlayer.h"
#include "src/config.h"

using engine::ui::FakeVideoPlayer;
using engine::ui::VideoEvent;

namespace {

// Each test shows the scene by name, feeds events to a fake video player and steps the harness
// clock, then checks which scene is current. No film runs, so its end is simply an emitted
// Completed event. The player is fetched anew through the current scene at each use, since every
// show() builds the scene again, and the lookup gives null once another scene is current or the
// player is not the fake one.
class IntroduceSceneTest : public ScreensTest {
 protected:
  FakeVideoPlayer* player() {
    auto* intro = currentAs<IntroduceScene>();
    return intro ? dynamic_cast<FakeVideoPlayer*>(intro->player()) : nullptr;
  }
};

}  // namespace

TEST_F(IntroduceSceneTest, PlayerSizeKeepsSixteenByNineWithinTheVisibleScreen) {
  struct Case {
    engine::Size visible, expected;
  } cases[] = {
      {{1280, 800}, {1140, 641.25f}},
      {{1280, 600}, {600.f * 16.f / 9.f, 600}},
      {{1422, 800}, {1282, 721.125f}},
      {{1280, 960}, {1140, 641.25f}},
  };
  // The width is the visible width less 140 and the height 9/16 of that: 1280 - 140 = 1140, and
  // 1140 * 9 / 16 = 641.25. At 1280x600 that height would not fit, so it is held to 600 and the
  // width becomes 600 * 16 / 9.
  for (const auto& c : cases) {
    const engine::Size size = IntroduceScene::playerSize(c.visible);
    EXPECT_FLOAT_EQ(size.width, c.expected.width) << c.visible.width << "x" << c.visible.height;
    EXPECT_FLOAT_EQ(size.height, c.expected.height) << c.visible.width << "x" << c.visible.height;
  }
}

TEST_F(IntroduceSceneTest, PlaysTheVideoCentredUnderTheLoadingAnimationUntilTheFirstEvent) {
  for (auto frame : {engine::Size{1280, 800}, engine::Size{1920, 1080}, engine::Size{1024, 768}}) {
    fit(frame.width, frame.height);
    show("IntroduceScene");
    ASSERT_NE(player(), nullptr);
    // The expected visible size stays the configured one for all three window shapes, so the
    // layout must not follow the raw window size.
    const engine::Size visible{config::CONFIG_SCREEN_WIDTH, config::CONFIG_SCREEN_HEIGHT};
    EXPECT_EQ(player()->getContentSize(), IntroduceScene::playerSize(visible));
    const engine::Rect box = player()->getBoundingBox();
    const engine::Vec2 centre = player()->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
    EXPECT_NEAR(centre.x, visible.width / 2, 0.01);
    EXPECT_NEAR(centre.y, visible.height / 2, 0.01);
    EXPECT_TRUE(player()->isKeepAspectRatioEnabled());
    EXPECT_FALSE(player()->isFullScreenEnabled());
    EXPECT_EQ(player()->calls(), (std::vector<std::string>{"play " + server.url("/intro.ogg")}));
    ASSERT_NE(find("loadingMask"), nullptr);
    player()->emit(VideoEvent::Playing);
    harness.frames(1);
    EXPECT_EQ(find("loadingMask"), nullptr);
  }
}

TEST_F(IntroduceSceneTest, TheLoadingAnimationLetsTheExitButtonThrough) {
  show("IntroduceScene");
  tapNode(find("Button_exit"));
  harness.frames(2);
  EXPECT_EQ(currentName(), "MainScene");
}

TEST_F(IntroduceSceneTest, TheEndReturnsHomeTwoSecondsLaterUnlessExitCameFirst) {
  show("IntroduceScene");
  player()->emit(VideoEvent::Playing);
  player()->emit(VideoEvent::Completed);
  harness.advance(1.9);
  EXPECT_NE(currentAs<IntroduceScene>(), nullptr);
  harness.advance(0.2);
  harness.frames(1);
  EXPECT_EQ(currentName(), "MainScene");

  // The video ends again, but the exit is tapped 1 s later, inside the 2 s wait.
  show("IntroduceScene");
  player()->emit(VideoEvent::Completed);
  harness.advance(1.0);
  tapNode(find("Button_exit"));
  harness.frames(2);
  ASSERT_EQ(currentName(), "MainScene");
  // A late return would show another MainScene with the same name, so the scene pointer is
  // compared.
  auto* home = harness.scene();
  harness.advance(2.0);
  EXPECT_EQ(harness.scene(), home);  // the exit cancelled the pending return
}

TEST_F(IntroduceSceneTest, NoPlayerOnWindows) {
  usePlatform("windows");
  show("IntroduceScene");
  EXPECT_EQ(currentAs<IntroduceScene>()->player(), nullptr);
}
