// The eight templates of steps 2, 4 and 5 drawn mid-show in a real GL window
// (Xvfb + Mesa in CI), step 5 also on 16:9 and 4:3 screens. With
// POPOLO_KEEP_SCREENSHOT_DIR set the screenshots are written there.
#include <cstdlib>

#include "app/mgr/UiMgr.h"
#include "app/scenes/pinyinCourse/step2/Step2Templets.h"
#include "app/scenes/pinyinCourse/step4/VoiceTone.h"
#include "app/scenes/pinyinCourse/step4/openCard.h"
#include "app/scenes/pinyinCourse/step5/Step5Templets.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GlRenderer.h"
#include "src/config.h"
#include "tests/app/shared/WindowFrames.h"
#include "tests/app/step245/Step245Fixture.h"
#include "tests/engine/platform/window/PixelCheck.h"

using namespace engine;
using pixels::at;
using pixels::near;

namespace {

// `local` is in the node's own space, so the node's scale and position apply to the offset too.
Vec2 worldOf(const Node& node, Vec2 local = {}) { return node.convertToWorldSpace(local); }

// Share of the pixels in a box around p that are not `background`.
double drawnShare(const Image& shot, Vec2 p, float half, Color4B background) {
  // The share is taken over the full area of the box, so keep the box inside the image. With half
  // = 30 it holds 3600 pixels, and a share of 0.2 means 720 of them differ from the background by
  // more than the tolerance of 24.
  const Rect box{{p.x - half, p.y - half}, {2 * half, 2 * half}};
  const int all = int(box.size.width) * int(box.size.height);
  return 1.0 - double(pixels::count(shot, box, background, 24)) / all;
}

// Adds a real window and renderer to the step fixture. A test calls open() before entering a
// lesson, since shoot() dereferences both; TearDown releases them.
class Step245Screenshot : public Step245Test {
 protected:
  void open(int width, int height) {
    // The screen fit is settled before a scene is entered, because scenes place their nodes by the
    // configured width.
    config::reset();
    const auto fit = config::fitFrame(float(width), float(height));
    ASSERT_TRUE(fit);
    std::string error;
    window = Window::create(WindowConfig{"step 2, 4, 5 window test", width, height}, error);
    ASSERT_TRUE(window) << "no window (an X display with OpenGL 3.3 is needed): " << error;
    // The tests use world coordinates directly as pixel positions, so a window of another size
    // would make them read the wrong places.
    ASSERT_EQ(window->pixelSize(), (Size{float(width), float(height)}));
    renderer = GlRenderer::create(error);
    ASSERT_TRUE(renderer) << error;
    renderer->setScreen(width, height, fit->visibleSize);
    Director::instance().setRenderer(renderer.get());
  }
  void close() {
    // Order matters: the director lets go of the renderer before it is destroyed, and textures are
    // released while their GL context still exists. The window, which owns that context, goes
    // last.
    if (Director* d = Director::current()) d->setRenderer(nullptr);
    spriteFrameCache().removeAll();
    textureCache().removeAllTextures();
    renderer.reset();
    window.reset();
  }
  void TearDown() override {
    UiMgr::reset();
    close();
  }

  // Plays `seconds`, drawing each frame; the last one's pixels.
  Image shoot(double seconds) { return windowframes::shoot(harness, *renderer, *window, seconds); }
  void keep(const Image& shot, const std::string& name) const { windowframes::keep(shot, name); }

  // Declared before the renderer so that it is destroyed after it, even where close() has not run.
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
};

// The microphone's pink head, a little above the display's origin.
constexpr Color4B kMicrophonePink{245, 100, 130, 255};

TEST_F(Step245Screenshot, StepTwoMidShow) {
  open(1280, 800);
  // `at` is the number of seconds played before the picture is taken. It has to fall while both
  // the letter and the mnemonic picture are shown, which the assertions below check.
  const struct {
    int lesson;
    int templet;
    double at;
    const char* file;
  } cases[] = {{100, 20, 7.0, "step2_soundrecord_a.png"},
               {101, 21, 7.0, "step2_washaship_o.png"},
               {200, 22, 8.5, "step2_pearbasket_b.png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    enter(c.lesson, c.templet);
    const Image shot = shoot(c.at);
    // Saved before the checks, so a failing case still leaves its picture to look at.
    keep(shot, c.file);
    auto* s = scene<ShowAndSay>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->letter()->isVisible());
    ASSERT_TRUE(s->xingxiang()->isVisible());
    // The letter and the mnemonic picture stand out from the scenery.
    const Vec2 letter = worldOf(*s->letter());
    const Vec2 picture = worldOf(*s->xingxiang());
    // Two ways to pass: the pixel is close to the letter's cream colour, or it clearly differs
    // from the scenery in the same column at y = 790. The second covers a letter whose centre is
    // not cream.
    EXPECT_TRUE(near(at(shot, letter.x, letter.y), {255, 240, 200, 255}, 60) ||
                !near(at(shot, letter.x, letter.y), at(shot, letter.x, 790.f), 30))
        << "letter at " << letter.x << "," << letter.y;
    // The scenery colour is sampled 200 to the side of the picture, outside the 120 x 120 box
    // being measured.
    EXPECT_GT(drawnShare(shot, picture, 60.f, at(shot, picture.x + 200.f, 790.f)), 0.3) << "the mnemonic picture";
    // The microphone may be hidden at the chosen moment, and then it is not checked.
    if (s->maikefeng()->isVisible()) {
      const Vec2 mic = worldOf(*s->maikefeng(), {0.f, 38.f});
      EXPECT_TRUE(near(at(shot, mic.x, mic.y), kMicrophonePink, 40)) << "microphone at " << mic.x << "," << mic.y;
    }
  }
}

TEST_F(Step245Screenshot, StepFourMidShow) {
  open(1280, 800);
  enter(101, 40);
  // A tone lasts 1.25 s, so the large letter's four take 5 s; at 6.5 s the small letters are on
  // show for the second pass.
  Image shot = shoot(6.5);
  keep(shot, "step4_voicetone_o.png");
  auto* tones = scene<VoiceTone>();
  ASSERT_NE(tones, nullptr);
  for (const auto& small : tones->smallLetters) {
    ASSERT_TRUE(small->isVisible());
    const Vec2 p = worldOf(*small);
    // The background is read 150 away from the letter, beyond the 60 x 60 box.
    EXPECT_GT(drawnShare(shot, p, 30.f, at(shot, p.x, p.y + 150.f)), 0.2) << "a small letter at " << p.x;
  }

  // The second lesson is entered in the same window; only the scene changes.
  enter(200, 41);
  shot = shoot(7.5);
  keep(shot, "step4_opencard_b.png");
  auto* cards = scene<openCard>();
  ASSERT_NE(cards, nullptr);
  // Card 1 in the middle, face up: its white face fills the middle.
  const Vec2 middle = worldOf(*cards->letter, {0.f, 20.f});
  // The comparison colour comes from a fixed point near the side of the screen, away from the
  // card.
  EXPECT_GT(drawnShare(shot, middle, 80.f, at(shot, 40.f, 600.f)), 0.8);
}

// `name` ends up in both the file names and the test names, so it must be unique and hold only
// letters, digits or underscores.
struct Shape {
  int width, height;
  const char* name;
};

class Step245ScreenShape : public Step245Screenshot, public ::testing::WithParamInterface<Shape> {};

TEST_P(Step245ScreenShape, StepFiveMidShow) {
  const Shape shape = GetParam();
  // The times follow each lesson's opening delay: 5 s for lessons 100 and 504, 2 s for 200. The
  // pictures therefore fall 2 to 2.5 s into the first station.
  const struct {
    int lesson;
    int templet;
    double at;
    const char* name;
  } cases[] = {{100, 50, 7.5, "rollercoaster_a"}, {200, 51, 4.0, "smallcar_b"}, {504, 52, 7.5, "skiing_zhi"}};
  // One window serves all three vehicles of a shape.
  open(shape.width, shape.height);
  for (const auto& c : cases) {
    const std::string file = std::string("step5_") + c.name + "_" + shape.name + ".png";
    SCOPED_TRACE(file);
    enter(c.lesson, c.templet);
    const Image shot = shoot(c.at);
    keep(shot, file);
    auto* s = scene<ToneRide>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->Vtone->isVisible());
    ASSERT_TRUE(s->maikefeng->isVisible());
    // Everything stays on the screen: the sign, the vehicle and the microphone.
    for (const Node* node : {static_cast<Node*>(s->Vtone.get()), static_cast<Node*>(s->letter.get()),
                             static_cast<Node*>(s->maikefeng.get())}) {
      // This is the display's origin, so a node passes when that point is on the screen, whatever
      // the extent of its drawing.
      const Vec2 p = worldOf(*node);
      EXPECT_GT(p.x, 0.f);
      EXPECT_LT(p.x, float(shape.width));
      EXPECT_LT(p.y, float(shape.height));
    }
    const Vec2 mic = worldOf(*s->maikefeng, {0.f, 38.f});
    EXPECT_TRUE(near(at(shot, mic.x, mic.y), kMicrophonePink, 40)) << "microphone";
    // The sign stands clear above the vehicle.
    const Vec2 sign = worldOf(*s->Vtone);
    // The 40 x 40 box sits just above the sign's origin, and over half of it must differ from the
    // scenery near the corner.
    EXPECT_GT(drawnShare(shot, {sign.x, sign.y + 20.f}, 20.f, at(shot, 20.f, 20.f)), 0.5) << "the sign";
  }
}

// 4:3 at a height of 800 is 1066.67 wide, rounded to 1067 whole pixels.
INSTANTIATE_TEST_SUITE_P(Shapes, Step245ScreenShape,
                         ::testing::Values(Shape{1280, 800, "16x10"}, Shape{1280, 720, "16x9"},
                                           Shape{1067, 800, "4x3"}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
