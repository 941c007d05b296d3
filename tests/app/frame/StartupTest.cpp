// Configuration, the error handler and the application object's hooks.
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "app/app/ErrorHandler.h"
#include "app/scenes/BaseScene.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/AppEvents.h"
#include "engine/scene/Director.h"
#include "engine/testing/Capture.h"
#include "src/config.h"

namespace {

TEST(Config, LoadPrintsTheBannerWithTheArtSize) {
  // Must exist before load, or the banner is printed before anything records it.
  engine::testing::Capture capture;
  engine::settings::Settings settings;
  config::load(settings);
  const std::string stars(50, '*');
  // The banner is one entry with line breaks inside it. The assertion also stops the test before
  // lines()[0] is read from an empty list.
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].text, stars + "\n（背景）资源大小: 宽度:1280 高度:800\n" + stars + "\n");
}

TEST(Config, SwitchesAreOverriddenBySettingsOfTheirOwnName) {
  struct Case {
    const char* key;
    engine::codec::Json value;
    // A plain function pointer is enough, as the lambdas capture nothing and read the global
    // settings when called, after the load.
    bool (*check)();
  };
  // The values mix booleans, numbers and strings on purpose: "0" must turn a switch off and 1 or
  // "true" must turn one on, while DEBUG keeps its number 2.
  const Case cases[] = {
      {"HOT_UPDATE", true, [] { return config::HOT_UPDATE; }},
      {"SEQUENTIAL_LEARNING", "0", [] { return !config::SEQUENTIAL_LEARNING; }},
      {"COURSE_CANSKIP", 1, [] { return config::COURSE_CANSKIP; }},
      {"DEBUG_FPS", "true", [] { return config::DEBUG_FPS; }},
      {"DEBUG", 2, [] { return config::DEBUG == 2; }},
      {"CONFIG_SCREEN_AUTOSCALE", "FIXED_HEIGHT", [] { return config::isFixedHeight(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    engine::testing::Capture quiet;
    engine::settings::Settings settings;
    settings.set(c.key, c.value);
    config::load(settings);
    EXPECT_TRUE(c.check());
  }
  engine::testing::Capture quiet;
  // Loading empty settings must bring the defaults back, so an override from an earlier load does
  // not linger. It also leaves the globals clean for the tests that follow.
  config::load(engine::settings::Settings{});
  EXPECT_FALSE(config::HOT_UPDATE);
  EXPECT_TRUE(config::SEQUENTIAL_LEARNING);
  EXPECT_TRUE(config::isFixedWidth());
}

TEST(Config, AnUnknownFitPolicyIsReportedAndIgnored) {
  engine::testing::Capture capture;
  engine::settings::Settings settings;
  settings.set("CONFIG_SCREEN_AUTOSCALE", "SHOW_ALL");
  config::load(settings);
  // The report has to name the setting, so that a reader of the log can find the wrong entry.
  EXPECT_TRUE(capture.logged("CONFIG_SCREEN_AUTOSCALE"));
  EXPECT_TRUE(config::isFixedWidth());
  config::reset();
}

TEST(Config, TheAutoscaleCallbackSwitchesAtRatioOneAndAHalf) {
  const struct {
    float w, h;
    const char* policy;
  } cases[] = {{1500, 1000, "FIXED_HEIGHT"}, {1501, 1000, "FIXED_WIDTH"}, {1000, 1000, "FIXED_HEIGHT"},
               {2400, 1080, "FIXED_WIDTH"}};
  for (const auto& c : cases) {
    // Each case starts from fixed width, so a FIXED_HEIGHT result can only have been written by
    // the callback. 1500 / 1000 is exactly 1.5 and still counts as fixed height; 1501 / 1000 is
    // just above it.
    config::CONFIG_SCREEN_AUTOSCALE = config::kFixedWidth;
    config::CONFIG_SCREEN_AUTOSCALE_CALLBACK(c.w, c.h);
    EXPECT_EQ(config::CONFIG_SCREEN_AUTOSCALE, c.policy) << c.w << "x" << c.h;
  }
  config::reset();
}

TEST(ErrorHandler, PrintsTheMessageAndTraceBetweenDashes) {
  const std::string dashes(40, '-');
  // The place of the error is the first trace line, and stack frames follow it in the order given,
  // one per line after a tab. Without frames the trace is that single line.
  EXPECT_EQ(formatError("boom", "timer"), dashes + "\n错误: boom\n\nstack traceback:\n\ttimer\n" + dashes + "\n");
  EXPECT_EQ(formatError("boom", "timer", {"f+0x1 (app)", "g+0x2 (app)"}),
            dashes + "\n错误: boom\n\nstack traceback:\n\ttimer\n\tf+0x1 (app)\n\tg+0x2 (app)\n" + dashes + "\n");
}

TEST(ErrorHandler, TheAppGoesOnAfterAnErrorInAHandler) {
  engine::testing::Harness harness;
  installErrorHandler();
  // Capturing starts before time advances, since the handler writes to stderr while the failing
  // timer runs.
  testing::internal::CaptureStderr();
  auto& scheduler = engine::Director::instance().getScheduler();
  bool later = false;
  scheduler.scheduleOnce([] { throw std::runtime_error("no layout named X"); }, nullptr, 0.1f, "failing");
  // Due 0.1 s after the failing timer, so it runs only if the exception was caught at the timer
  // and the scheduler carried on.
  scheduler.scheduleOnce([&] { later = true; }, nullptr, 0.2f, "later");
  harness.advance(0.3);
  const std::string err = testing::internal::GetCapturedStderr();
  // The handler is global; clearing it keeps it out of later tests.
  engine::setErrorHandler({});
  EXPECT_TRUE(later);
  EXPECT_NE(err.find("错误: no layout named X"), std::string::npos);
  EXPECT_NE(err.find(std::string(40, '-')), std::string::npos);
}

using AppObject = FrameTest;

TEST_F(AppObject, BackgroundRemovesTheLoadingMaskAndForegroundDoesNotRestoreIt) {
  auto* s = show("SceneA");
  s->showLoadingMask();
  // Proves the mask was there, so that its absence after the event means it was removed.
  ASSERT_NE(s->getChildByName("loadingMask"), nullptr);
  engine::EventDispatcher::instance().dispatchCustomEvent(engine::app_events::kEnterBackground);
  EXPECT_EQ(s->getChildByName("loadingMask"), nullptr);
  // The application holds the mask weakly. An expired slot shows that nothing else keeps the node
  // alive either.
  EXPECT_TRUE(app->loadingMask.expired());
  engine::EventDispatcher::instance().dispatchCustomEvent(engine::app_events::kEnterForeground);
  EXPECT_EQ(s->getChildByName("loadingMask"), nullptr);
}

TEST_F(AppObject, BackgroundTwiceWithoutAMaskOnlyPausesTheAudio) {
  auto* s = show("SceneA");
  const std::size_t children = s->getChildrenCount();
  // Created after the scene is shown, so it records just what the two background events write.
  engine::testing::Capture capture;
  engine::EventDispatcher::instance().dispatchCustomEvent(engine::app_events::kEnterBackground);
  engine::EventDispatcher::instance().dispatchCustomEvent(engine::app_events::kEnterBackground);
  EXPECT_EQ(s->getChildrenCount(), children);
  EXPECT_TRUE(capture.errors().empty());
  EXPECT_TRUE(capture.logged("回到后台"));
}

TEST_F(AppObject, RemovingAMaskThatLeftWithItsSceneOnlyClearsTheSlot) {
  show("SceneA")->showLoadingMask();
  // Replacing the scene destroys its child mask, so the weak slot expires by itself. The removal
  // below then meets an empty slot and must leave the new scene untouched.
  show("SceneB");
  EXPECT_TRUE(app->loadingMask.expired());
  app->removeLoadingMask();
  EXPECT_TRUE(app->loadingMask.expired());
  EXPECT_EQ(scene()->getChildByName("loadingMask"), nullptr);
}

}  // namespace
