/*
 * Checks how a frame size is fitted to a 1280x800 design: which policy applies, how much of the
 * design is visible and at what scale. The table goes through Application::fitFor, which asks the
 * installed chooser for the policy, while other cases hand one straight to fitScreen. Both give a
 * result that tests false when the frame has no positive size. A successful fit is what
 * frameToDesign then uses to map frame points.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/ScreenFit.h"

using namespace engine;

namespace {

// The app's rule: fixed height up to a ratio of 1.5, fixed width above.
FitPolicy appRule(float w, float h) { return w / h <= 1.5f ? FitPolicy::FixedHeight : FitPolicy::FixedWidth; }

TEST(ScreenFit, TableOfFrameRatios) {
  // With fixed width, 1920 / 1280 gives scale 1.5 and 1080 / 1.5 = 720 visible. With fixed height,
  // 768 / 800 gives 0.96 and 1024 / 0.96 = 1066.67 visible.
  struct Case {
    const char* name;
    Size frame;
    FitPolicy policy;
    Size visible;
    float scale;
  } cases[] = {
      {"16:9", {1920, 1080}, FitPolicy::FixedWidth, {1280, 720}, 1.5f},
      {"16:10", {2560, 1600}, FitPolicy::FixedWidth, {1280, 800}, 2.f},
      {"4:3", {1024, 768}, FitPolicy::FixedHeight, {1066.6667f, 800}, 0.96f},
      {"exactly 1.5", {1200, 800}, FitPolicy::FixedHeight, {1200, 800}, 1.f},
      {"exactly 1.5, odd size", {2160, 1440}, FitPolicy::FixedHeight, {1200, 800}, 1.8f},
      {"1.55", {1550, 1000}, FitPolicy::FixedWidth, {1280, 825.80645f}, 1.2109375f},
  };
  Application app(AppOptions{});
  app.setFitPolicyChooser(appRule);
  for (const Case& c : cases) {
    auto fit = app.fitFor(c.frame);
    ASSERT_TRUE(fit) << c.name;
    EXPECT_EQ(fit->policy, c.policy) << c.name;
    EXPECT_NEAR(fit->visibleSize.width, c.visible.width, 0.01f) << c.name;
    EXPECT_NEAR(fit->visibleSize.height, c.visible.height, 0.01f) << c.name;
    EXPECT_NEAR(fit->scale, c.scale, 1e-4f) << c.name;
    EXPECT_EQ(fit->visibleOrigin, Vec2{}) << c.name;
    // Visible area times scale is the frame: no border.
    EXPECT_NEAR(fit->visibleSize.width * fit->scale, c.frame.width, 0.05f) << c.name;
    EXPECT_NEAR(fit->visibleSize.height * fit->scale, c.frame.height, 0.05f) << c.name;
  }
}

TEST(ScreenFit, ZeroSizedFramesAreIgnored) {
  EXPECT_FALSE(fitScreen({0, 800}, {1280, 800}, FitPolicy::FixedWidth));
  EXPECT_FALSE(fitScreen({1280, 0}, {1280, 800}, FitPolicy::FixedHeight));
  EXPECT_FALSE(fitScreen({-5, 800}, {1280, 800}, FitPolicy::FixedHeight));
  Application app(AppOptions{});
  bool asked = false;
  app.setFitPolicyChooser([&](float, float) {
    asked = true;
    return FitPolicy::FixedWidth;
  });
  EXPECT_FALSE(app.fitFor({0, 0}));
  EXPECT_FALSE(asked);  // no division, no policy question
}

TEST(ScreenFit, FramePointsMapToDesignWithYUp) {
  auto fit = fitScreen({1920, 1080}, {1280, 800}, FitPolicy::FixedWidth);
  ASSERT_TRUE(fit);
  // Frame y grows downward, design y upward: at scale 1.5, frame y 540 becomes 720 - 540 / 1.5 =
  // 360.
  EXPECT_EQ(frameToDesign({0, 0}, *fit), (Vec2{0, 720}));
  EXPECT_EQ(frameToDesign({1920, 1080}, *fit), (Vec2{1280, 0}));
  EXPECT_EQ(frameToDesign({960, 540}, *fit), (Vec2{640, 360}));
}

}  // namespace
