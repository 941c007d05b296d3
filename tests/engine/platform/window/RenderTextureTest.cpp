// Offscreen canvases on the GL backend: content kept across frames, pixels
// read back with straight alpha, screenshots of the default framebuffer.
#include <gtest/gtest.h>

#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/LayerColor.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/testing/Harness.h"
#include "tests/engine/platform/window/PixelCheck.h"

using namespace engine;

namespace {

// Gives each test a real window with a GL renderer, which the director draws through, and a scene
// to fill. The window comes first because the renderer needs its GL context.
class GlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = Window::create(WindowConfig{"render texture test", 320, 200}, error);
    ASSERT_TRUE(window) << "no window (an X display with OpenGL 3.3 is needed): " << error;
    renderer = GlRenderer::create(error);
    ASSERT_TRUE(renderer) << error;
    const Size px = window->pixelSize();
    renderer->setScreen(int(px.width), int(px.height), Size{320, 200});
    Director::instance().setRenderer(renderer.get());
  }
  void TearDown() override {
    // The director holds a plain pointer to the renderer, so it is cleared first. The scene and
    // director go next, while the GL context still exists for anything they release, then the
    // renderer, and the window last.
    Director::instance().setRenderer(nullptr);
    scene.reset();
    Director::reset();
    renderer.reset();
    window.reset();
  }
  // Runs one harness frame between beginFrame and endFrame. The capture has to come before the
  // swap, since the back buffer's content is undefined afterwards.
  Image frame() {
    renderer->beginFrame({0, 0, 0, 1});
    harness.frames(1);
    renderer->endFrame();
    Image shot = captureScreen(*renderer);
    window->swap();
    return shot;
  }

  engine::testing::Harness harness{Size{320, 200}};
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
  ScenePtr scene = make<Scene>();
};

TEST_F(GlWindowTest, CanvasKeepsItsInkAcrossFramesAndReadsBackStraightAlpha) {
  auto canvas = RenderTexture::create(64, 64);
  canvas->setPosition(100, 100);
  scene->addChild(canvas);
  harness.runScene(scene);

  auto opaque = LayerColor::create({255, 0, 0, 255}, Size{32, 64});
  auto halfClear = LayerColor::create({0, 255, 0, 128}, Size{32, 64});
  halfClear->setPositionX(32);
  // The ink is drawn once, before the loop, so each later frame can show it only if the canvas
  // kept it.
  canvas->begin();
  canvas->drawNode(*opaque);
  canvas->drawNode(*halfClear);
  canvas->end();

  for (int i = 0; i < 3; ++i) {
    Image shot = frame();
    ASSERT_FALSE(shot.empty());
    // The 64 px canvas is centred on (100, 100) and spans 68 to 132: x 84 is in the red half, 116
    // in the green half and 140 outside.
    EXPECT_TRUE(pixels::near(pixels::at(shot, 84, 100), {255, 0, 0, 255}, 2)) << "frame " << i;
    // Half-clear green over black, premultiplied all the way: 128.
    EXPECT_TRUE(pixels::near(pixels::at(shot, 116, 100), {0, 128, 0, 255}, 2)) << "frame " << i;
    EXPECT_TRUE(pixels::near(pixels::at(shot, 140, 100), {0, 0, 0, 255}, 2)) << "frame " << i;
  }

  Image pixelsBack = canvas->readPixels();
  ASSERT_EQ(pixelsBack.width, 64);
  EXPECT_TRUE(pixels::near(pixelsBack.pixel(10, 10), {255, 0, 0, 255}, 1));
  // Straight alpha keeps green at 255 beside alpha 128; premultiplied pixels would read 128 for
  // both.
  EXPECT_TRUE(pixels::near(pixelsBack.pixel(50, 10), {0, 255, 0, 128}, 2));

  canvas->clear();
  EXPECT_TRUE(pixels::near(canvas->readPixels().pixel(10, 10), {0, 0, 0, 0}, 0));
  EXPECT_TRUE(pixels::near(pixels::at(frame(), 84, 100), {0, 0, 0, 255}, 2));
}

TEST_F(GlWindowTest, CanvasRowsAreUprightInReadBack) {
  auto canvas = RenderTexture::create(16, 16);
  auto bottom = LayerColor::create({0, 0, 255, 255}, Size{16, 4});
  canvas->begin();
  canvas->drawNode(*bottom);
  canvas->end();
  Image img = canvas->readPixels();
  EXPECT_TRUE(pixels::near(img.pixel(8, 15), {0, 0, 255, 255}, 1));  // last row is the bottom
  EXPECT_TRUE(pixels::near(img.pixel(8, 0), {0, 0, 0, 0}, 0));

  // Shown on screen, the stripe is at the bottom too.
  canvas->setAnchorPoint({0, 0});
  // Anchored at its corner and scaled by 4, the canvas covers 10 to 74 and the 4 px stripe y 10 to
  // 26. So y 14 is blue, while y 66 is in the empty upper part and shows the black clear colour.
  canvas->setPosition(10, 10);
  canvas->setScale(4);
  scene->addChild(canvas);
  harness.runScene(scene);
  Image shot = frame();
  EXPECT_TRUE(pixels::near(pixels::at(shot, 40, 14), {0, 0, 255, 255}, 1));
  EXPECT_TRUE(pixels::near(pixels::at(shot, 40, 66), {0, 0, 0, 255}, 1));
}

}  // namespace
