/*
 * Sets up and clears the surroundings the window tests draw in: the fitted config, the services
 * and managers, then a GL window, its renderer and a scene of one colour. The Director gets its
 * renderer before the scene runs. reopenWindow replaces only the window, the renderer and the
 * config fit, so the app, services and managers carry on; FramedWindowTest goes through it
 * whenever its parameter differs from the default size.
 */
#include "PopupWindow.h"

#include "app/app/SceneRegistry.h"
#include "app/app/Services.h"
#include "app/mgr/AudioMgr.h"
#include "app/mgr/SkeletonAnimMgr.h"
#include "app/mgr/TvMgr.h"
#include "app/mgr/UiMgr.h"
#include "engine/fs/SearchPaths.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/LayerColor.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "src/config.h"
#include "tests/app/shared/WindowFrames.h"

using namespace engine;

void PopupWindowTest::SetUp() {
  config::reset();
  ASSERT_TRUE(config::fitFrame(float(kWidth), float(kHeight)));
  fs::searchPaths().set({POPOLO_SOURCE_DIR "/res/"});
  settings.set("platform", "android");
  services().settings = &settings;
  services().audio = &audio;
  app = std::make_unique<MyApp>();
  SkeletonAnimMgr::reset();
  UiMgr::reset();
  TvMgr::reset();
  AudioMgr::reset();
  registerAppScreens();

  std::string error;
  window = Window::create(WindowConfig{"popup window test", kWidth, kHeight}, error);
  ASSERT_TRUE(window) << "no window (an X display with OpenGL 3.3 is needed): " << error;
  ASSERT_EQ(window->pixelSize(), (Size{float(kWidth), float(kHeight)})) << "the window must be 1280x800 pixels";
  renderer = GlRenderer::create(error);
  ASSERT_TRUE(renderer) << error;
  renderer->setScreen(kWidth, kHeight, Size{float(kWidth), float(kHeight)});
  Director::instance().setRenderer(renderer.get());

  auto scene = make<Scene>();
  scene->addChild(LayerColor::create(kSceneColor));
  harness.runScene(scene);
}

void PopupWindowTest::TearDown() {
  UiMgr::reset();
  TvMgr::reset();
  // gtest calls TearDown even after SetUp stopped at a failed ASSERT, so the Director is looked up
  // and tested for null instead of assumed.
  if (Director* d = Director::current()) d->setRenderer(nullptr);
  Director::reset();
  // GL objects can only be deleted while their context lives, so the caches and the renderer are
  // cleared before the window.
  spriteFrameCache().removeAll();
  textureCache().removeAllTextures();
  renderer.reset();
  window.reset();
  app.reset();
  services().audio = nullptr;
  services().settings = nullptr;
  fs::searchPaths().set({});
  config::reset();
}

Image PopupWindowTest::shoot(double seconds) { return windowframes::shoot(harness, *renderer, *window, seconds); }

void PopupWindowTest::keep(const Image& shot, const std::string& name) const { windowframes::keep(shot, name); }

void PopupWindowTest::reopenWindow(int width, int height) {
  Director::instance().setRenderer(nullptr);
  spriteFrameCache().removeAll();
  textureCache().removeAllTextures();
  renderer.reset();
  window.reset();
  config::reset();
  const auto fit = config::fitFrame(float(width), float(height));
  ASSERT_TRUE(fit);
  std::string error;
  window = Window::create(WindowConfig{"popup window test", width, height}, error);
  ASSERT_TRUE(window) << error;
  ASSERT_EQ(window->pixelSize(), (Size{float(width), float(height)}));
  renderer = GlRenderer::create(error);
  ASSERT_TRUE(renderer) << error;
  renderer->setScreen(width, height, fit->visibleSize);
  Director::instance().setRenderer(renderer.get());
}

void PrintTo(const WindowFrame& frame, std::ostream* out) { *out << frame.width << "x" << frame.height; }

void FramedWindowTest::SetUp() {
  PopupWindowTest::SetUp();
  // A failed ASSERT returns only from the function it stands in, so the caller has to look for the
  // failure before going on.
  if (HasFatalFailure()) return;
  const WindowFrame frame = GetParam();
  if (frame.width != kWidth || frame.height != kHeight) reopenWindow(frame.width, frame.height);
  if (HasFatalFailure()) return;
  // Width alone sets the scale: 1024 pixels showing 1280 design points would give 0.8.
  scale = float(frame.width) / config::visibleSize().width;
}

// Converts two opposite corners; min and abs keep the size positive when the node is mirrored.
// Corners at x 300 and 100 give origin 100 and width 200.
Rect worldBox(const Node& node) {
  const Size s = node.getContentSize();
  const Vec2 a = node.convertToWorldSpace({0, 0});
  const Vec2 b = node.convertToWorldSpace({s.width, s.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
