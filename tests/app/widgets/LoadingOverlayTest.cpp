// Transit and Waiting under the harness: the panel covers the visible screen
// of every shape and takes every tap, the animation loops at the visible
// centre, and the show and hide hooks call nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/component/Transit.h"
#include "app/component/Waiting.h"
#include "app/mgr/SkeletonAnimMgr.h"
#include "engine/fs/SearchPaths.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Layout.h"
#include "src/config.h"

namespace {

// Search paths, skeleton data, the animation manager and the config are shared by the whole
// process, so the fixture clears or replaces them before each test and again afterwards. Without
// that, one test's screen shape or loaded animations could leak into the next.
class LoadingOverlayTest : public ::testing::Test {
 protected:
  LoadingOverlayTest() {
    // The roots have to be saved before they are replaced on the next line, because the destructor
    // puts these back.
    saved_ = engine::fs::searchPaths().roots();
    engine::fs::searchPaths().set({POPOLO_SOURCE_DIR "/res/"});
    engine::skeleton::skeletonFactory().removeAllData();
    SkeletonAnimMgr::reset();
    config::reset();
  }
  ~LoadingOverlayTest() override {
    SkeletonAnimMgr::reset();
    engine::skeleton::skeletonFactory().removeAllData();
    engine::fs::searchPaths().set(saved_);
    config::reset();
  }

  // A scene fitted to the frame, with a touch panel well beyond the screen
  // that counts the taps reaching it.
  void stage(float frameW, float frameH) {
    // The frame is fitted before anything is built, as the visible size that the tests compare
    // with is read from the config afterwards.
    config::fitFrame(frameW, frameH);
    auto scene = engine::make<engine::Scene>();
    auto beneath = engine::ui::Layout::create();
    beneath->setContentSize({3000, 3000});
    beneath->setPosition(-1000, -1000);
    beneath->setTouchEnabled(true);
    beneath->addTouchEventListener([this](engine::ui::Widget*, engine::ui::TouchEventType type) {
      // Only the start of a touch is counted, so one tap adds one and not a second count for its
      // end.
      if (type == engine::ui::TouchEventType::Began) ++tapsBeneath;
    });
    scene->addChild(beneath);
    harness.runScene(scene);
  }
  // The corner points lie half a unit inside the visible area, so that they hit the screen and not
  // its border. For a visible size of 1280 by 800 they run from (0.5, 0.5) to (1279.5, 799.5),
  // with (640, 400) as the centre.
  std::vector<engine::Vec2> cornersAndCentre() const {
    const engine::Size v = config::visibleSize();
    return {{0.5f, 0.5f}, {v.width - 0.5f, 0.5f}, {0.5f, v.height - 0.5f}, {v.width - 0.5f, v.height - 0.5f},
            {v.width / 2, v.height / 2}};
  }

  engine::testing::Harness harness;
  int tapsBeneath = 0;
  std::vector<std::string> saved_;
};

// Returning the base type gives both instantiations the same function type, which lets a braced
// list hold them side by side.
template <typename Overlay>
std::shared_ptr<LoadingOverlay> make() {
  return Overlay::create();
}

}  // namespace

// Each pair of frame shape and overlay gets a new scene and is tapped twice at the same five
// points, first bare and then covered.
TEST_F(LoadingOverlayTest, ThePanelTakesTapsAtEveryCornerOfWideAndNarrowScreens) {
  struct Case {
    const char* what;
    float frameW, frameH;
  } frames[] = {{"16:9", 1920, 1080}, {"1.55", 1550, 1000}, {"16:10", 1280, 800}, {"4:3", 1024, 768}};
  for (const auto& f : frames) {
    for (auto create : {make<Transit>, make<Waiting>}) {
      stage(f.frameW, f.frameH);
      // The taps reach the panel beneath while nothing covers it.
      for (engine::Vec2 p : cornersAndCentre()) harness.tap(p);
      // This proves that the points do reach the panel beneath. Without it, a count of zero after
      // the overlay is added could just mean that the taps missed.
      ASSERT_EQ(tapsBeneath, 5) << f.what;
      tapsBeneath = 0;
      auto overlay = create();
      harness.scene()->addChild(overlay);
      harness.frames(1);
      for (engine::Vec2 p : cornersAndCentre()) harness.tap(p);
      EXPECT_EQ(tapsBeneath, 0) << f.what << " " << overlay->className();
      const engine::Size visible = config::visibleSize();
      const engine::Size panel = overlay->background()->getContentSize();
      EXPECT_GE(panel.width, visible.width) << f.what;
      EXPECT_GE(panel.height, visible.height) << f.what;
      // Besides covering the visible area, the panel keeps a minimum of 1280 by 800, whichever of
      // these frames is used.
      EXPECT_GE(panel.width, 1280.f);
      EXPECT_GE(panel.height, 800.f);
      EXPECT_EQ(overlay->background()->getPosition(), (engine::Vec2{visible.width / 2, visible.height / 2}));
    }
  }
}

// At this shape the panel has exactly its minimum size, so size, centre, anchor and colours can be
// checked against fixed values.
TEST_F(LoadingOverlayTest, OnSixteenByTenThePanelIs1280By800AtTheCentre) {
  stage(1280, 800);
  auto overlay = Waiting::create();
  harness.scene()->addChild(overlay);
  EXPECT_EQ(overlay->background()->getContentSize(), (engine::Size{1280, 800}));
  EXPECT_EQ(overlay->background()->getPosition(), (engine::Vec2{640, 400}));
  EXPECT_EQ(overlay->background()->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(overlay->background()->getBackgroundStartColor(), LoadingOverlay::kTopColor);
  EXPECT_EQ(overlay->background()->getBackgroundEndColor(), LoadingOverlay::kBottomColor);
  EXPECT_EQ(overlay->background()->getBackgroundColorOpacity(), 255);
}

TEST_F(LoadingOverlayTest, EachLoopsItsOwnAnimationAtTheVisibleCentre) {
  stage(1920, 1080);
  auto transit = Transit::create();
  auto waiting = Waiting::create();
  harness.scene()->addChild(transit);
  harness.scene()->addChild(waiting);
  // Five seconds go by before the check, so an animation that played once and ended within that
  // time would no longer be playing.
  harness.advance(5.0);
  const engine::Size v = config::visibleSize();
  for (const auto* display : {transit->jz_donghua().get(), waiting->daiji().get()}) {
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->getAnimationName(), "start0");
    EXPECT_TRUE(display->isPlaying());
    EXPECT_EQ(display->getPosition(), (engine::Vec2{v.width / 2, v.height / 2}));
  }
  EXPECT_EQ(transit->jz_donghua()->getName(), "jz_donghua");
  EXPECT_EQ(waiting->daiji()->getName(), "daiji");
}

// The hooks accept callbacks but drop them. Code that shows an overlay therefore cannot wait for a
// callback to go on, and must take the overlay out of the scene itself.
TEST_F(LoadingOverlayTest, TheHooksNeitherFadeNorCallBack) {
  stage(1280, 800);
  auto overlay = Transit::create();
  harness.scene()->addChild(overlay);
  int calls = 0;
  overlay->start([&] { ++calls; }, true);
  overlay->doFadeOut([&] { ++calls; });
  overlay->playOutAnction();
  // Time has to pass here, because a fade or a delayed callback would show only in later frames.
  harness.advance(3.0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(overlay->getParent(), harness.scene());
  EXPECT_EQ(overlay->getOpacity(), 255);
  EXPECT_EQ(overlay->background()->getOpacity(), 255);
  EXPECT_TRUE(overlay->isVisible());
}
