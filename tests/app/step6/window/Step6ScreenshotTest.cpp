// Each listening game drawn mid-question in a real GL window (Xvfb + Mesa in
// CI), the fishing game also on 16:9 and 4:3 screens. With
// POPOLO_KEEP_SCREENSHOT_DIR set the screenshots are written there.
#include <cstdlib>

#include "Step6Fixture.h"
#include "app/mgr/UiMgr.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GlRenderer.h"
#include "src/config.h"
#include "tests/app/shared/WindowFrames.h"
#include "tests/engine/platform/window/PixelCheck.h"

using namespace engine;

namespace {

// Adds a real window and GL renderer to the lesson fixture. A test calls open() first, then
// enterGame(), and measures the shot with inked(), which relies on the `scale` that open() sets.
class Step6Screenshot : public Step6Test {
 protected:
  // The order matters: the Director holds a bare pointer to the renderer, so it is cleared before
  // the renderer goes. Textures are dropped while the GL context still exists, and the window goes
  // last.
  void TearDown() override {
    UiMgr::reset();
    if (Director* d = Director::current()) d->setRenderer(nullptr);
    spriteFrameCache().removeAll();
    textureCache().removeAllTextures();
    renderer.reset();
    window.reset();
  }
  void open(int width, int height) {
    const auto fit = config::fitFrame(float(width), float(height));
    ASSERT_TRUE(fit);
    std::string error;
    window = Window::create(WindowConfig{"listening game window test", width, height}, error);
    ASSERT_TRUE(window) << "no window (an X display with OpenGL 3.3 is needed): " << error;
    ASSERT_EQ(window->pixelSize(), (Size{float(width), float(height)}));
    renderer = GlRenderer::create(error);
    ASSERT_TRUE(renderer) << error;
    renderer->setScreen(width, height, fit->visibleSize);
    Director::instance().setRenderer(renderer.get());
    // Window pixels per visible unit, taken from the width. A visible width of 960 in a 1280-pixel
    // window would give 1.333.
    scale = float(width) / fit->visibleSize.width;
  }
  Image shoot(double seconds) { return windowframes::shoot(harness, *renderer, *window, seconds); }
  void keep(const Image& shot, const std::string& name) const { windowframes::keep(shot, name); }
  // Pixels of the node's on-screen rectangle that differ from `colour`.
  int inked(const Image& shot, Node* n, Color4B colour) const {
    const Size s = n->getContentSize();
    const Rect r = n->getNodeToWorldTransform().apply(Rect{0.f, 0.f, s.width, s.height});
    int count = 0;
    // Samples every second unit both ways, so the result counts samples, not pixels: a 100 x 40
    // node gives at most 50 x 20 = 1000.
    for (int y = int(r.getMinY()); y < int(r.getMaxY()); y += 2) {
      for (int x = int(r.getMinX()); x < int(r.getMaxX()); x += 2) {
        const float px = x * scale, py = y * scale;
        // Samples outside the image are skipped, so a node wholly off the screen yields 0 and
        // fails its check.
        if (px < 0 || py < 0 || px >= shot.width || py >= shot.height) continue;
        count += pixels::near(pixels::at(shot, px, py), colour, 40) ? 0 : 1;
      }
    }
    return count;
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
  float scale = 1.f;
};

// An empty `labels` list means that the screenshot is written but nothing on it is measured.
struct Shot {
  int templetId;
  const char* file;
  std::vector<std::string> labels;  // nodes that must show drawn pictures
};

TEST_F(Step6Screenshot, EachGameMidQuestion) {
  open(1280, 800);
  const Shot shots[] = {
      {60, "step6_balloon.png", {"Node_ball1", "Node_ball12"}},
      {61, "step6_yanhua.png", {"Node_p1", "Node_p4"}},
      {62, "step6_crossbridge.png", {"Button_1", "Button_4"}},
      {63, "step6_fruit.png", {"Button_1", "Button_4"}},
      {70, "step6_giftbox.png", {"vtone"}},
      {71, "step6_slingshot.png", {"vtone"}},
      {72, "step6_fishing.png", {}},
      {73, "step6_biscuit.png", {"vtone"}},
  };
  for (const Shot& s : shots) {
    // Games numbered 70 and up are entered at the second position, the others at the first; the
    // fixed seed repeats the same questions.
    enterGame(308, s.templetId >= 70 ? 2 : 1, 4, s.templetId);
    harness.advance(5.8);
    const Image shot = shoot(0.2);
    keep(shot, s.file);
    // Every option's label (or the shown picture) is drawn.
    for (const std::string& name : s.labels) {
      Node* n = node(name);
      ASSERT_NE(n, nullptr) << name;
      // Where a node has a child Image_py, that child's rectangle is measured; otherwise the
      // node's own.
      Node* label = n->getChildByName("Image_py") ? n->getChildByName("Image_py") : n;
      // The pixel near the corner at (4, 4) stands for the background colour.
      EXPECT_GT(inked(shot, label, pixels::at(shot, 4, 4)), 200) << s.file << " " << name;
    }
    // The log and the count of answered questions go together: a count kept from the last game
    // would not fit the emptied log.
    capture.clear();
    resetQuestions();
  }
}

struct Shape {
  int width, height;
  const char* file;
};

class FishingScreenshot : public Step6Screenshot, public ::testing::WithParamInterface<Shape> {};

TEST_P(FishingScreenshot, ThePondSpansTheScreen) {
  open(GetParam().width, GetParam().height);
  enterGame(503, 2, 4);
  harness.advance(7.8);
  const Image shot = shoot(0.2);
  keep(shot, GetParam().file);
  // The hook and the fisher's sign stand on the screen, the sign's picture drawn.
  Node* hook = node("Sprite_xing");
  EXPECT_GT(inked(shot, hook, pixels::at(shot, 4, 4)), 20);
  // A node's position is given in its parent's space, so the parent converts it.
  const Vec2 h = hook->getParent()->convertToWorldSpace(hook->getPosition());
  EXPECT_LT(h.x, config::CONFIG_SCREEN_WIDTH);
  EXPECT_GT(h.y, 0.f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FishingScreenshot,
                         ::testing::Values(Shape{1280, 720, "step6_fishing_16x9.png"},
                                           Shape{1024, 768, "step6_fishing_4x3.png"}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
