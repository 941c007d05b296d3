// Each step-1 game drawn in a real GL window (Xvfb + Mesa in CI) on 16:10
// and 4:3: mid-play with its letters and the hand guide, then its ending.
// With POPOLO_KEEP_SCREENSHOT_DIR set the screenshots are written there.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "app/scenes/pinyinCourse/step1/CatchFish.h"
#include "app/scenes/pinyinCourse/step1/Dajimu.h"
#include "app/scenes/pinyinCourse/step1/Migong.h"
#include "app/scenes/pinyinCourse/step1/PickFruit.h"
#include "app/scenes/pinyinCourse/step1/Washa.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Button.h"
#include "tests/app/shared/WindowFrames.h"
#include "tests/app/step1/Step1Fixture.h"
#include "tests/engine/platform/window/PixelCheck.h"

using namespace engine;

namespace step1test {
namespace {

class Step1Screenshot : public Step1Test, public ::testing::WithParamInterface<Screen> {
 protected:
  // The same screen size goes to the fixture and to the window, so the layout under test matches
  // the pixels it is drawn on.
  Step1Screenshot() : Step1Test(GetParam()) {}

  void SetUp() override {
    const Screen s = GetParam();
    std::string error;
    // The window comes before the renderer because GL calls need its context. The renderer is then
    // told both the pixel size and the director's visible size, and only after that is it handed
    // to the director, which draws through a raw pointer while this fixture keeps ownership.
    window = Window::create(WindowConfig{"step-1 window test", int(s.width), int(s.height)}, error);
    ASSERT_TRUE(window) << "no window (an X display with OpenGL 3.3 is needed): " << error;
    renderer = GlRenderer::create(error);
    ASSERT_TRUE(renderer) << error;
    renderer->setScreen(int(s.width), int(s.height), harness.director().getVisibleSize());
    harness.director().setRenderer(renderer.get());
    // Pixels per layout unit, taken from the width and used for both axes by the pixel helpers
    // below.
    scale = s.width / harness.director().getVisibleSize().width;
  }
  // The order matters: the director lets go of the renderer first, the cached frames and textures
  // are dropped while the GL context still exists, then the renderer goes and the window last. The
  // director may already be gone, hence the null check.
  void TearDown() override {
    if (Director* d = Director::current()) d->setRenderer(nullptr);
    spriteFrameCache().removeAll();
    textureCache().removeAllTextures();
    renderer.reset();
    window.reset();
  }

  // Plays frames, each drawn, until done() or `seconds`; the last frame's pixels.
  Image shootUntil(const std::function<bool()>& done, double seconds) {
    // Stays an empty image if `seconds` is zero or less, since the loop then never runs.
    Image shot;
    for (double t = 0; t < seconds; t += engine::testing::Harness::kFrame) {
      renderer->beginFrame({0, 0, 0, 1});
      harness.frames(1);
      renderer->endFrame();
      // Decided after the frame has been played, so done() sees the state that was just drawn. The
      // second half is true when one more step would reach the limit, which makes a timeout return
      // a picture too.
      const bool last = done() || t + engine::testing::Harness::kFrame >= seconds;
      if (last) shot = captureScreen(*renderer);
      // The capture has to come before this call, because the back buffer's contents are undefined
      // after a swap.
      window->swap();
      if (last) break;
    }
    return shot;
  }
  // Plays frames without drawing them, until done() or `seconds`.
  void skipUntil(const std::function<bool()>& done, double seconds) {
    // Without a renderer the frames only advance the game, which shortens long waits. done() is
    // tested before each frame, so a condition that already holds costs none. A timeout is not
    // reported here; the checks that follow have to notice it.
    harness.director().setRenderer(nullptr);
    for (double t = 0; t < seconds && !done(); t += engine::testing::Harness::kFrame) harness.frames(1);
    harness.director().setRenderer(renderer.get());
  }
  void skip(double seconds) {
    skipUntil([] { return false; }, seconds);
  }
  Image shoot(double seconds) {
    return shootUntil([] { return false; }, seconds);
  }
  void keep(const Image& shot, const std::string& what) const {
    windowframes::keep(shot, "step1_" + what + "_" + GetParam().name + ".png");
  }
  // Takes a point in layout units and reads the pixel at that point times scale.
  Color4B at(const Image& shot, Vec2 p) const { return pixels::at(shot, p.x * scale, p.y * scale); }
  // The background covers the whole screen: no black left at its corners.
  void expectCovered(const Image& shot) {
    const Size v = harness.director().getVisibleSize();
    // Each sample lies 3 units inside a corner, and a colour within 10 of black counts as not
    // covered.
    for (Vec2 p : {Vec2{3, 3}, Vec2{v.width - 3, 3}, Vec2{3, v.height - 3}, Vec2{v.width - 3, v.height - 3}})
      EXPECT_FALSE(pixels::near(at(shot, p), {0, 0, 0, 255}, 10)) << p.x << "," << p.y;
  }
  // Pixels of `want` inside the node's content box on the screen.
  int pixelsIn(const Image& shot, const Node& node, Color4B want, int tolerance) const {
    const Size size = node.getContentSize();
    // Two opposite corners are converted to world space. A mirrored node can swap them, so the
    // minimum and the absolute difference give a box with positive sides. With corners (300, 100)
    // and (200, 180) and a scale of 0.5, the box starts at (100, 50) and is 50 by 40 pixels.
    const Vec2 a = node.convertToWorldSpace({0, 0});
    const Vec2 b = node.convertToWorldSpace({size.width, size.height});
    const Rect box{std::min(a.x, b.x) * scale, std::min(a.y, b.y) * scale, std::fabs(b.x - a.x) * scale,
                   std::fabs(b.y - a.y) * scale};
    return pixels::count(shot, box, want, tolerance);
  }
  // The finger's skin and a letter's white rim are drawn where their nodes are.
  void expectGuide(const Image& shot, const NodePtr& guide) const {
    // A fatal check leaves only this helper, which is enough to keep the null guide from being
    // dereferenced below; the calling test goes on.
    ASSERT_TRUE(guide);
    EXPECT_GT(pixelsIn(shot, *guide, kSkin, 12), 400) << "the hand guide is drawn";
  }
  // The caller passes the threshold because the letters differ in size and visible rim from game
  // to game.
  void expectLetter(const Image& shot, const Node& letter, int atLeast) const {
    EXPECT_GT(pixelsIn(shot, letter, kRim, 12), atLeast) << "the letter is drawn";
  }

  static constexpr Color4B kSkin{255, 214, 178, 255};  // common/finger.png
  static constexpr Color4B kRim{255, 255, 255, 255};   // the letters' rim

  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
  float scale = 1.f;
};

TEST_P(Step1Screenshot, PickApple) {
  auto* game = play<PickFruit>(kPickAppleLesson);
  // The appearance of the hand guide serves as the sign that the opening is over and the game is
  // ready for its mid-play picture.
  skipUntil([&] { return game->handGuideNode != nullptr; }, 12.0);
  const Image mid = shoot(0.2);
  keep(mid, "pickapple_mid");
  expectCovered(mid);
  expectGuide(mid, game->handGuideNode);
  // The letter is taken as the last child of the button, so this depends on nothing being added to
  // the button after it.
  for (int i = 2; i <= 6; ++i)
    expectLetter(mid, *game->field("Button_apple" + std::to_string(i))->getChildren().back(), 300);
  for (int i = 1; i <= 6; ++i) {
    tapNode(*game->field("Button_apple" + std::to_string(i)));
    // The short pause lets the game run some frames between taps. All six picks are confirmed by
    // pickedCnt at the end.
    skip(0.15);
  }
  skipUntil([&] { return game->winDisplay()->isVisible(); }, 6.0);
  const Image won = shoot(0.8);
  keep(won, "pickapple_end");
  expectCovered(won);
  EXPECT_EQ(game->pickedCnt, 6);
}

TEST_P(Step1Screenshot, PickPear) {
  auto* game = play<PickFruit>(kPickPearLesson);
  skipUntil([&] { return game->handGuideNode != nullptr; }, 12.0);
  const Image mid = shoot(0.2);
  keep(mid, "pickpear_mid");
  expectCovered(mid);
  expectGuide(mid, game->handGuideNode);
  for (int i = 2; i <= 6; ++i)
    expectLetter(mid, *game->field("Button_apple" + std::to_string(i))->getChildren().back(), 200);
  // The taps are split in two halves so that a picture can be taken with three picked and three
  // still hanging.
  for (int i = 1; i <= 3; ++i) {
    tapNode(*game->field("Button_apple" + std::to_string(i)));
    skip(0.4);
  }
  const Image three = shoot(0.5);
  keep(three, "pickpear_three");
  for (int i = 4; i <= 6; ++i) {
    tapNode(*game->field("Button_apple" + std::to_string(i)));
    skip(0.4);
  }
  skipUntil([&] { return game->winDisplay()->isVisible(); }, 6.0);
  const Image won = shoot(0.8);
  keep(won, "pickpear_end");
}

TEST_P(Step1Screenshot, CatchFish) {
  auto* game = play<CatchFish>(kCatchFishLesson);
  // The guide swims with fish 2: shot once that fish is well on the screen.
  skipUntil(
      [&] {
        // The guide must exist and fish 2 must be more than 200 units from both sides, otherwise
        // the guide could be cut off by the edge and its skin pixels would be too few.
        const float x = centreOf(*game->fishAt(2).button).x;
        return game->handGuideNode && x > 200 && x < harness.director().getVisibleSize().width - 200;
      },
      16.0);
  const Image mid = shoot(0.2);
  keep(mid, "catchfish_mid");
  expectCovered(mid);
  expectGuide(mid, game->handGuideNode);
  for (int i = 1; i <= 6; ++i) {
    const Vec2 c = centreOf(*game->fishAt(i).button);
    // A fish within 80 units of a side may be partly outside the picture, so its letter is not
    // counted.
    if (c.x > 80 && c.x < harness.director().getVisibleSize().width - 80) expectLetter(mid, *game->fishAt(i).letter, 150);
  }
  int caught = 0;
  // The fish keep moving, so each try looks for one that can be tapped now. The 0.1 s pause after
  // each try gives 600 tries at least 60 s of swimming. `caught` counts the taps sent; the game's
  // own cnt is what the test checks at the end.
  for (int tries = 0; tries < 600 && caught < 6; ++tries) {
    skipUntil([&] { return game->isCanTounch; }, 3.0);
    for (int i = 1; i <= 6; ++i) {
      const auto& fish = game->fishAt(i);
      const Vec2 c = centreOf(*fish.button);
      const Size v = harness.director().getVisibleSize();
      if (fish.button->isEnabled() && c.x > 80 && c.x < v.width - 80) {
        harness.tap(c);
        ++caught;
        // One tap per try, so that the next one waits for the gate again.
        break;
      }
    }
    skip(0.1);
  }
  skipUntil([&] { return game->cnt == 6; }, 4.0);
  keep(shoot(0.3), "catchfish_end");
  EXPECT_EQ(game->cnt, 6);
}

TEST_P(Step1Screenshot, Dajimu) {
  auto* game = play<Dajimu>(kDajimuLesson);
  skipUntil([&] { return game->handGuideNode != nullptr; }, 8.0);
  const Image mid = shoot(0.8);
  keep(mid, "dajimu_mid");
  expectCovered(mid);
  expectGuide(mid, game->handGuideNode);
  for (int i = 2; i <= 4; ++i) expectLetter(mid, *game->block(i).node->getChildren().back(), 150);
  for (int i = 1; i <= 4; ++i) {
    // The game's own hit rectangles give both ends of the drag, from the middle of the block to
    // the middle of its outline. They are read anew for each block, right before it is dragged.
    const Rect from = game->hitRect(*game->block(i).node);
    const Rect to = game->hitRect(*game->block(i).outline);
    harness.drag({from.getMidX(), from.getMidY()}, {to.getMidX(), to.getMidY()}, 6);
    if (i == 2) keep(shoot(0.5), "dajimu_two");
  }
  // Time for what follows the last block before the ending is drawn.
  skip(1.2);
  const Image won = shoot(0.3);
  keep(won, "dajimu_end");
  EXPECT_EQ(game->cnt, 4);
}

TEST_P(Step1Screenshot, Migong) {
  auto* game = play<Migong>(kMigongLesson);
  skipUntil([&] { return game->handGuideNode != nullptr; }, 16.0);
  const Image mid = shoot(0.2);
  keep(mid, "migong_mid");
  expectCovered(mid);
  expectGuide(mid, game->handGuideNode);
  for (int k = 2; k <= 7; ++k) expectLetter(mid, *game->pumpkin(k).letter, 30);
  for (int k = 1; k <= 7; ++k) {
    // The gate is awaited before each pumpkin, since a tap sent while it is shut would be lost and
    // the later ones would be out of step.
    skipUntil([&] { return game->isCanTounch; }, 8.0);
    harness.tap(centreOf(*game->pumpkin(k).button));
    if (k == 3) keep(shoot(1.0), "migong_running");
  }
  // The runner may not exist yet, so it is tested before its name is read. The picture is then
  // taken 0.4 s into "right2".
  skipUntil([&] { return game->finaleRunner() && game->finaleRunner()->getAnimationName() == "right2"; }, 10.0);
  const Image finale = shoot(0.4);
  keep(finale, "migong_end");
  expectCovered(finale);
}

TEST_P(Step1Screenshot, Washa) {
  auto* game = play<Washa>(kWashaLesson);
  skipUntil([&] { return game->isCanTounch; }, 12.0);
  const Image mid = shoot(0.1);
  keep(mid, "washa_mid");
  expectCovered(mid);
  expectGuide(mid, game->handGuideNode);
  // The shells are tapped out of number order, as a child may do. Shell 1 is the second tap, so
  // the picture in flight also shows one shell already filled.
  for (int i : {3, 1, 5, 2, 4}) {
    skipUntil([&] { return game->isCanTounch; }, 4.0);
    harness.tap(centreOf(*game->shell(i).button));
    if (i == 1) keep(shoot(0.7), "washa_flying");
  }
  // cnt reaches 5 when the last letter has landed, which is what lets the loop below expect a
  // visible letter in every shell.
  skipUntil([&] { return game->cnt == 5; }, 4.0);
  const Image end = shoot(0.5);
  keep(end, "washa_end");
  EXPECT_EQ(game->cnt, 5);
  for (int i = 1; i <= 5; ++i) expectLetter(end, *game->shell(i).letter, 30);
}

// Every test above runs once per screen, twelve runs in all. The screen's name becomes the test
// suffix, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, Step1Screenshot, ::testing::Values(k16x10, k4x3),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace step1test
