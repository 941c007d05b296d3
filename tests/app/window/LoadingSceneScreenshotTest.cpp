// The start-up scene in a real window on an Android device without a network:
// the launch animation first, then after the 5 s check the retry panel with
// its message and retry button where the layout puts them, on 16:10, 16:9 and
// 4:3 frames, and nothing of the launch animation left over it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

#include "PopupWindow.h"
#include "app/app/Services.h"
#include "app/mgr/NativeMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/LoadingScene.h"
#include "engine/fs/TemporaryFolder.h"
#include "engine/host/ScriptedHost.h"
#include "engine/storage/KeyValueStore.h"
#include "src/config.h"
#include "tests/engine/platform/window/PixelCheck.h"

using namespace engine;

namespace {

constexpr Color4B kPanel{255, 246, 224, 255};  // the panels' background
constexpr Color4B kCoral{244, 128, 96, 255};   // the retry button's face
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBrown{90, 58, 30, 255};  // the message

Rect grown(Rect r, float by) { return {r.origin.x - by, r.origin.y - by, r.size.width + 2 * by, r.size.height + 2 * by}; }

bool inside(Rect inner, Rect outer) {
  return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
         inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

class LoadingSceneWindow : public FramedWindowTest {
 protected:
  void SetUp() override {
    FramedWindowTest::SetUp();
    if (HasFatalFailure()) return;
    host.setAnswer("isNetworkConnected", host::Reply{true, false});
    services().host = &host;
    services().store = &store;
    NativeMgr::reset();
    PlayerInfoMgr::reset();
  }

  void TearDown() override {
    PopupWindowTest::TearDown();
    PlayerInfoMgr::reset();
    services().store = nullptr;
    services().host = nullptr;
  }

  LoadingScene* loading() const { return dynamic_cast<LoadingScene*>(harness.scene()); }

  // A rectangle of design points as the screenshot's pixels.
  Rect toPixels(Rect r) const {
    return {r.origin.x * scale, r.origin.y * scale, r.size.width * scale, r.size.height * scale};
  }
  Color4B at(const Image& shot, Vec2 p) const { return pixels::at(shot, p.x * scale, p.y * scale); }
  int count(const Image& shot, Rect r, Color4B want, int tolerance) const {
    return pixels::count(shot, toPixels(r), want, tolerance);
  }
  // Pixels off the panel colour outside the given design boxes.
  int strays(const Image& shot, std::initializer_list<Rect> boxes) const {
    int n = 0;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) {
        const Vec2 p{float(x), float(y)};
        bool covered = false;
        for (const Rect& box : boxes) covered = covered || toPixels(box).containsPoint(p);
        if (!covered && !pixels::near(pixels::at(shot, p.x, p.y), kPanel, 8)) ++n;
      }
    return n;
  }

  fs::TemporaryFolder folder{"popolo-window"};
  storage::KeyValueStore store{folder / "UserDefault.json"};
  host::ScriptedHost host;
};

TEST_P(LoadingSceneWindow, OfflineAndroidDrawsTheRetryPanelOverTheWholeScreen) {
  const WindowFrame frame = GetParam();
  const Size visible = config::visibleSize();
  const Rect screen{0, 0, visible.width, visible.height};
  UiMgr::showScene("LoadingScene");

  const Image launch = shoot(1.5);
  ASSERT_EQ(launch.width, frame.width);
  ASSERT_EQ(launch.height, frame.height);
  keep(launch, std::string("LoadingSceneLaunch") + frame.suffix + ".png");
  LoadingScene* scene = loading();
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->curPanelName(), "launch");
  ASSERT_TRUE(scene->qidongye());
  EXPECT_GT(strays(launch, {}), 20000) << "the launch animation is drawn";

  const Image offline = shoot(4.0);
  keep(offline, std::string("LoadingSceneOffline") + frame.suffix + ".png");
  ASSERT_EQ(scene->curPanelName(), "noNetwork");
  EXPECT_FALSE(scene->field("Panel_launch")->isVisible());

  // The panel fills the screen in its own colour.
  EXPECT_TRUE(inside(screen, worldBox(*scene->field("Panel_noNetwork"))));
  for (Vec2 p : {Vec2{4, 4}, Vec2{visible.width - 4, 4}, Vec2{4, visible.height - 4},
                 Vec2{visible.width - 4, visible.height - 4}, Vec2{visible.width / 2, visible.height / 2}})
    EXPECT_TRUE(pixels::near(at(offline, p), kPanel, 3)) << "panel at " << p.x << "," << p.y;

  // The message above the button, centred, whole on the screen, in brown.
  const Rect message = worldBox(*scene->field("Text_noNetwork"));
  const Rect button = worldBox(*scene->field("Button_retry"));
  // The 1280 x 800 layout is centred on the visible screen.
  EXPECT_NEAR(message.getMidX(), visible.width / 2, 1);
  EXPECT_NEAR(message.getMidY(), visible.height / 2 + 70, 1);
  EXPECT_NEAR(button.getMidX(), visible.width / 2, 1);
  EXPECT_NEAR(button.getMidY(), visible.height / 2 - 80, 1);
  EXPECT_GT(message.getMinY(), button.getMaxY()) << "the message and the button are apart";
  EXPECT_TRUE(inside(grown(message, 20), screen)) << "the message is on the screen";
  EXPECT_TRUE(inside(grown(button, 20), screen)) << "the button is on the screen";
  EXPECT_GT(count(offline, message, kBrown, 40), 1500) << "the message is drawn";

  // The coral button with its white title.
  const Vec2 centre{button.getMidX(), button.getMidY()};
  for (float dx : {-70.f, 70.f})
    EXPECT_TRUE(pixels::near(at(offline, {centre.x + dx, centre.y}), kCoral, 6)) << "button face at " << dx;
  EXPECT_GT(count(offline, Rect{centre.x - 40, centre.y - 20, 80, 40}, kWhite, 30), 300) << "the title";

  // Nothing else: where the launch animation was, only the panel colour.
  EXPECT_EQ(strays(offline, {grown(message, 2), grown(button, 2)}), 0) << "the launch animation is gone";
}

INSTANTIATE_TEST_SUITE_P(Frames, LoadingSceneWindow,
                         ::testing::Values(WindowFrame{1280, 800, ""}, WindowFrame{1280, 720, "-1280x720"},
                                           WindowFrame{1024, 768, "-1024x768"}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
