// A window resized while the app runs is fitted anew, as at start-up: the
// policy chosen for the new shape, the director, the scene, the renderer and
// the fit listener told, and touches mapped through the new fitting.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/Application.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

TEST(WindowLiveResize, ResizesAreFittedLikeAStart) {
  engine::testing::Harness harness;
  AppOptions options;
  options.runForSeconds = 30.0;  // a limit; the run quits once both sizes were seen
  options.window = Size{1280.f, 800.f};
  Application app(options);
  app.setFitPolicyChooser(
      [](float w, float h) { return w / h <= 1.5f ? FitPolicy::FixedHeight : FitPolicy::FixedWidth; });
  std::vector<ScreenFit> fits;
  app.setFitListener([&](const ScreenFit& fit) { fits.push_back(fit); });
  int frame = 0;
  app.addPoll([&] {
    ++frame;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (frame == 3) SDL_SetWindowSize(window, 1024, 768);
    if (fits.size() == 2 && fits.back().frameSize.width == 1024.f) SDL_SetWindowSize(window, 1680, 720);
    if (fits.size() >= 3 && fits.back().frameSize.width == 1680.f) app.quit();
  });
  ScenePtr scene;
  const int code = app.run([&] {
    scene = make<Scene>();
    Director::instance().runWithScene(scene);
  });
  ASSERT_EQ(code, 0) << "no window (an X display with OpenGL 3.3 is needed)";
  ASSERT_GE(fits.size(), 3u) << "the resizes were not seen";
  EXPECT_EQ(fits[0].frameSize, (Size{1280.f, 800.f}));
  EXPECT_EQ(fits[1].frameSize, (Size{1024.f, 768.f}));
  EXPECT_EQ(fits[1].policy, FitPolicy::FixedHeight);
  EXPECT_NEAR(fits[1].visibleSize.width, 1066.67f, 0.01f);
  EXPECT_EQ(fits.back().policy, FitPolicy::FixedWidth);
  EXPECT_NEAR(fits.back().visibleSize.height, 548.57f, 0.01f);
  EXPECT_NEAR(scene->getContentSize().height, 548.57f, 0.01f);
  EXPECT_EQ(Director::instance().getVisibleSize(), fits.back().visibleSize);
}

}  // namespace
