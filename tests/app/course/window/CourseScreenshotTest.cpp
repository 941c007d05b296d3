// The lesson overlay and the result popup drawn in a real GL window (Xvfb +
// Mesa in CI) over a test template. With POPOLO_KEEP_SCREENSHOT_DIR set the
// screenshots are written there.
#include <cstdlib>

#include "app/mgr/CourseMgr.h"
#include "app/mgr/UiMgr.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GlRenderer.h"
#include "tests/app/course/CourseFixture.h"
#include "tests/app/shared/WindowFrames.h"
#include "tests/engine/platform/window/PixelCheck.h"

using namespace engine;
using pixels::at;
using pixels::near;

namespace {

// Colours of the step icons (tools/assets/course): each step's own colour
// when lit, a pale inside when not.
constexpr Color4B kStepColours[] = {{236, 96, 96, 255},  {246, 150, 60, 255}, {240, 196, 40, 255},
                                    {92, 190, 90, 255},  {70, 170, 220, 255}, {150, 110, 220, 255},
                                    {220, 100, 180, 255}};
constexpr Color4B kPale{238, 232, 222, 255};
constexpr Color4B kEmptyStar{196, 190, 180, 255};
constexpr Color4B kGreenMark{92, 190, 90, 255};
constexpr Color4B kRedMark{232, 72, 72, 255};

// The centre is taken in the node's own coordinates and then converted, so the scale and position
// of its parents are included.
Vec2 centreOf(const Node& node) {
  const Size s = node.getContentSize();
  return node.convertToWorldSpace({s.width / 2.f, s.height / 2.f});
}

class CourseScreenshot : public CourseTest {
 protected:
  // Window, screen and layout size are all set to 1280 x 800, so a world position can be used
  // directly as a pixel position in a screenshot.
  static constexpr int kWidth = 1280, kHeight = 800;

  void SetUp() override {
    std::string error;
    window = Window::create(WindowConfig{"lesson window test", kWidth, kHeight}, error);
    ASSERT_TRUE(window) << "no window (an X display with OpenGL 3.3 is needed): " << error;
    // A window of another pixel size would shift every sampled point, so the test stops here.
    ASSERT_EQ(window->pixelSize(), (Size{float(kWidth), float(kHeight)}));
    renderer = GlRenderer::create(error);
    ASSERT_TRUE(renderer) << error;
    renderer->setScreen(kWidth, kHeight, Size{float(kWidth), float(kHeight)});
    // The director gets a raw pointer while the fixture keeps ownership, so TearDown has to take
    // it back before the renderer is destroyed.
    Director::instance().setRenderer(renderer.get());
  }
  void TearDown() override {
    // The order matters: the layers go first, then the director lets go of the renderer, then the
    // caches drop their textures while the GL context still exists. The renderer and the window
    // that carries the context go last.
    UiMgr::reset();
    if (Director* d = Director::current()) d->setRenderer(nullptr);
    spriteFrameCache().removeAll();
    textureCache().removeAllTextures();
    renderer.reset();
    window.reset();
  }

  Image shoot(double seconds) { return windowframes::shoot(harness, *renderer, *window, seconds); }
  void keep(const Image& shot, const std::string& name) const { windowframes::keep(shot, name); }
  // The colour inside a step icon's disc, left of its digit.
  Color4B iconColour(const Image& shot, int button) const {
    const Vec2 c = centreOf(*templet()->field("Button_step" + std::to_string(button)));
    // Fifteen pixels left of the centre misses the digit, whose own colour would spoil the
    // comparison.
    return at(shot, c.x - 15.f, c.y);
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
};

TEST_F(CourseScreenshot, SixStepOverlay) {
  // Only template 20, the one step 2 of this lesson plays, needs an idle plan to hold the overlay
  // still for the shot.
  plan({{20, {-1.f, {}, 1.f}}});
  learnLessons(1);
  startLesson(100, 2);
  const Image shot = shoot(0.5);
  keep(shot, "course_overlay_six_step2.png");
  for (int step = 1; step <= 6; ++step) {
    // The colour table starts at 0, so step 2 has entry 1; each other icon must show the pale
    // inside.
    EXPECT_TRUE(near(iconColour(shot, step), step == 2 ? kStepColours[1] : kPale, 12)) << "step icon " << step;
  }
  // Back and skip buttons at the top corners.
  const Vec2 back = centreOf(*templet()->field("Button_back"));
  const Vec2 jump = centreOf(*templet()->field("Button_jump"));
  EXPECT_LT(back.x, 200.f);
  EXPECT_GT(jump.x, 1080.f);
  EXPECT_TRUE(near(at(shot, back.x, back.y - 30.f), {120, 190, 250, 255}, 16));
  EXPECT_TRUE(near(at(shot, jump.x, jump.y - 30.f), {246, 150, 60, 255}, 16));
}

// Step 6 must light Button_step7 in colour 7, and step 7 must light Button_step6 in colour 6. The
// last check of the loop confirms the reason: Button_step7 stands to the left of Button_step6.
TEST_F(CourseScreenshot, NasalOverlayLightsItsSixthAndSeventhPlacesCrosswise) {
  const TempletPlan idle{-1.f, {}, 1.f};
  plan({{41, idle}, {62, idle}});
  const struct {
    int step;
    const char* file;
    int litButton;   // Button_step7 stands at the sixth place
    int litColour;   // step number of the lit frame
  } cases[] = {{6, "course_overlay_nasal_step6.png", 7, 7}, {7, "course_overlay_nasal_step7.png", 6, 6}};
  for (const auto& c : cases) {
    startLesson(400, c.step);
    const Image shot = shoot(0.5);
    keep(shot, c.file);
    EXPECT_TRUE(near(iconColour(shot, c.litButton), kStepColours[c.litColour - 1], 12)) << c.step;
    // The other button of the swapped pair must stay pale, which rules out that both are lit.
    EXPECT_TRUE(near(iconColour(shot, c.litButton == 7 ? 6 : 7), kPale, 12)) << c.step;
    for (int step = 1; step <= 5; ++step) EXPECT_TRUE(near(iconColour(shot, step), kPale, 12)) << step;
    EXPECT_LT(centreOf(*templet()->field("Button_step7")).x, centreOf(*templet()->field("Button_step6")).x);
  }
}

TEST_F(CourseScreenshot, ResultPopupWithThreeTwoOneAndNoStars) {
  const TempletPlan idle{-1.f, {}, 1.f};
  plan({{60, idle}});
  const struct {
    CourseMgr::AnswerScores scores;
    int stars;
    const char* file;
  } cases[] = {{{1, 1, 1, 1, 1}, 3, "course_result_3.png"},
               {{1, 1, 0, 1, 1}, 2, "course_result_2.png"},
               {{0, 1, 0, 0, 1}, 1, "course_result_1.png"},
               {{1, 1}, 0, "course_result_0.png"}};
  // The last case gives only two scores, fewer than the five a result needs, so it expects no
  // stars and no marks.
  for (const auto& c : cases) {
    startLesson(100, 6);
    for (int score : c.scores) CourseMgr::setAnswerScore(score);
    UiMgr::popLayer(CourseMgr::kResultLayer);
    // The third star is due 1.3 s after the opening, so at 2.5 s all the won stars are in place.
    const Image shot = shoot(2.5);
    keep(shot, c.file);
    auto* popup = resultPopup();
    ASSERT_NE(popup, nullptr);
    for (int place = 1; place <= 3; ++place) {
      const Vec2 p = popup->field("Node_star" + std::to_string(place))->convertToWorldSpace({0, 0});
      // The comparison works both ways: with two stars, places 1 and 2 must not show the empty
      // grey, and place 3 must.
      EXPECT_EQ(near(at(shot, p.x, p.y), kEmptyStar, 10), place > c.stars) << c.stars << " stars, place " << place;
    }
    for (int i = 1; i <= 5; ++i) {
      auto* mark = popup->field("result" + std::to_string(i));
      // The sample lies 14 units in from the mark's left edge at half its height, converted from
      // the mark's own coordinates.
      const Vec2 p = mark->convertToWorldSpace({14.f, mark->getContentSize().height / 2.f});
      // Leaving the round here also keeps the lookup below within the list: with two scores, mark
      // 3 would read a third entry that does not exist.
      if (c.scores.size() < 5) {
        EXPECT_FALSE(near(at(shot, p.x, p.y), kGreenMark, 10));
        continue;
      }
      EXPECT_TRUE(near(at(shot, p.x, p.y), c.scores[static_cast<std::size_t>(i - 1)] ? kGreenMark : kRedMark, 10))
          << c.stars << " stars, mark " << i;
    }
    popup->closeSelf();
    // This shot is thrown away; it only lets half a second pass so that the popup can close before
    // the next lesson starts.
    shoot(0.5);
  }
}

}  // namespace
