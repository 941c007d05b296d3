// A live window resize re-fits the app: the launch scene with the dialog and
// the parental gate open, resized 1280x800 -> 1024x768 -> 1680x720 -> 1280x800,
// looks after each resize exactly as a start at that size at the same moment.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "PopupWindow.h"
#include "app/app/Services.h"
#include "app/mgr/NativeMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/UiMgr.h"
#include "engine/base/Clock.h"
#include "engine/fs/TemporaryFolder.h"
#include "engine/host/ScriptedHost.h"
#include "engine/platform/Application.h"
#include "engine/storage/KeyValueStore.h"
#include "src/config.h"

using namespace engine;

namespace {

class ResizeWindow : public PopupWindowTest {
 protected:
  void SetUp() override {
    PopupWindowTest::SetUp();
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

  // The launch scene, then the exit question and the gate over it. The wall
  // clock stands still so that every run draws the same gate.
  void openScreens() {
    clock::setWallClock([] { return engine::testing::Harness::kStartWallSeconds; });
    UiMgr::showScene("LoadingScene");
    harness.frames(1);
    UiMgr::showDialog("是否确定退出珀珀拼音？", [] {}, [] {});
    UiMgr::popLayer("VerificationLayer", Args{Callback([] {}), Callback([] {})});
  }

  // Plays `seconds` of frames, drawing only the last one (what is drawn does
  // not change what happens); its pixels.
  Image shotAfter(double seconds) {
    Director::instance().setRenderer(nullptr);
    harness.advance(seconds - engine::testing::Harness::kFrame);
    Director::instance().setRenderer(renderer.get());
    return shoot(engine::testing::Harness::kFrame);
  }

  // Plays from a start at width x height until `at` seconds after the
  // screens opened; the last frame.
  Image startedAt(int width, int height, double at) {
    reopenWindow(width, height);
    openScreens();
    return shotAfter(at);
  }

  // As the window's size-changed event does: the new frame fitted like at
  // start-up, the engine and the app told.
  void resizeLive(int width, int height) {
    SDL_SetWindowSize(window->sdlWindow(), width, height);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (window->pixelSize() != Size{float(width), float(height)} && std::chrono::steady_clock::now() < limit) {
      SDL_PumpEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(window->pixelSize(), (Size{float(width), float(height)})) << "the window did not resize";
    Application fitter{AppOptions{}};
    fitter.setDesignSize(config::designSize());
    fitter.setFitPolicyChooser([](float w, float h) { return config::choosePolicy(w, h); });
    const auto fit = fitter.fitFor(window->pixelSize());
    ASSERT_TRUE(fit);
    Application::applyToEngine(*fit, renderer.get());
    UiMgr::adoptScreenFit(*fit);
  }

  fs::TemporaryFolder folder{"popolo-resize"};
  storage::KeyValueStore store{folder / "UserDefault.json"};
  host::ScriptedHost host;
};

// Pixels whose colour differs by more than `tolerance` in some channel.
int differing(const Image& a, const Image& b, int tolerance = 2) {
  if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const Color4B p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance)
        ++n;
    }
  return n;
}

TEST_F(ResizeWindow, EachResizeLooksAsAStartAtThatSize) {
  // Moments after the screens opened (all before the launch scene's 5 s check).
  constexpr double kFirst = 0.5, kAt4x3 = 1.0, kAtWide = 1.5, kBack = 2.0;
  const Image start4x3 = startedAt(1024, 768, kAt4x3);
  keep(start4x3, "ResizeStart1024x768.png");
  const Image startWide = startedAt(1680, 720, kAtWide);
  keep(startWide, "ResizeStart1680x720.png");
  const Image start16x10 = startedAt(1280, 800, kBack);
  keep(start16x10, "ResizeStart1280x800.png");
  ASSERT_EQ(start4x3.width, 1024);
  ASSERT_EQ(startWide.width, 1680);

  reopenWindow(kWidth, kHeight);
  openScreens();
  keep(shotAfter(kFirst), "ResizeLive1280x800.png");
  resizeLive(1024, 768);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(config::isFixedHeight());
  const Image live4x3 = shotAfter(kAt4x3 - kFirst);
  keep(live4x3, "ResizeLive1024x768.png");
  EXPECT_EQ(differing(live4x3, start4x3), 0);

  resizeLive(1680, 720);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(config::isFixedWidth());
  const Image liveWide = shotAfter(kAtWide - kAt4x3);
  keep(liveWide, "ResizeLive1680x720.png");
  EXPECT_EQ(differing(liveWide, startWide), 0);

  resizeLive(kWidth, kHeight);
  if (HasFatalFailure()) return;
  const Image liveBack = shotAfter(kBack - kAtWide);
  keep(liveBack, "ResizeLiveBack1280x800.png");
  EXPECT_EQ(differing(liveBack, start16x10), 0);
  EXPECT_EQ(UiMgr::curSceneName(), "LoadingScene");
  EXPECT_TRUE(UiMgr::getLayerByName("VerificationLayer"));
  EXPECT_TRUE(UiMgr::getLayerByName("DialogLayer"));
}

}  // namespace
