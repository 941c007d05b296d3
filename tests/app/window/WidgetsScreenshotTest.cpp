// The step picker and the two loading overlays in real windows of 16:10,
// 16:9, 1.55 and 4:3: the picker's buttons drawn with their titles inside the
// screen, the overlays' gradient from white to light blue over every corner
// with their animation in the middle.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "PopupWindow.h"
#include "app/component/Transit.h"
#include "app/component/Waiting.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/CourseStepScene.h"
#include "engine/render/LayerColor.h"
#include "engine/ui/Button.h"
#include "src/config.h"
#include "tests/engine/platform/window/PixelCheck.h"

using namespace engine;

namespace {

class WidgetsWindow : public FramedWindowTest {
 protected:
  void SetUp() override {
    FramedWindowTest::SetUp();
    if (HasFatalFailure()) return;
  }
  // Tests speak in design points and the shot is in pixels, so both helpers multiply by `scale`.
  // In the shot y counts upwards from the bottom.
  Color4B at(const Image& shot, Vec2 design) const { return pixels::at(shot, design.x * scale, design.y * scale); }
  int matching(const Image& shot, Rect box, Color4B c, int tolerance) const {
    return pixels::count(shot, {box.origin.x * scale, box.origin.y * scale, box.size.width * scale, box.size.height * scale},
                         c, tolerance);
  }
  // "StepPicker" on the 4:3 frame becomes "StepPicker_4x3.png", so the frames do not overwrite
  // each other's pictures.
  std::string name(const char* what) const { return std::string(what) + GetParam().suffix + ".png"; }

};

}  // namespace

TEST_P(WidgetsWindow, TheStepPickerShowsEveryButtonWithItsTitleOnScreen) {
  UiMgr::showScene("CourseStepScene");
  const Image shot = shoot(0.5);
  keep(shot, name("StepPicker"));
  // The cast gives null if another scene is running, and the assertion stops the test before the
  // pointer is used.
  auto* picker = dynamic_cast<CourseStepScene*>(harness.scene());
  ASSERT_NE(picker, nullptr);
  const Size visible = config::visibleSize();
  const Color4B brown{122, 64, 38, 255};
  for (const auto& button : CourseStepScene::kButtons) {
    auto* node = picker->field<ui::Button>(button.name);
    const Vec2 a = node->convertToWorldSpace({0, 0});
    const Vec2 b = node->convertToWorldSpace(Vec2{node->getContentSize().width, node->getContentSize().height});
    EXPECT_GE(a.x, 0.f) << button.name;
    EXPECT_LE(b.x, visible.width) << button.name;
    EXPECT_GE(a.y, 0.f) << button.name;
    EXPECT_LE(b.y, visible.height) << button.name;
    // The same box limits the colour counts. The face has to fill more than 30% of it, so a 200 x
    // 100 button needs over 6000 matching pixels.
    const Rect box{a.x, a.y, b.x - a.x, b.y - a.y};
    // The cream face, the orange rim and the brown title.
    EXPECT_GT(matching(shot, box, {255, 244, 214, 255}, 12), int(box.size.width * box.size.height * 0.3f)) << button.name;
    // Rim and title have fixed minimum counts instead of a share of the box, with wider tolerances
    // than the face.
    EXPECT_GT(matching(shot, box, {255, 150, 45, 255}, 30), 100) << button.name;
    EXPECT_GT(matching(shot, box, brown, 40), 60) << button.name;
  }
  Node* back = picker->field("Button_back");
  // Just the centre is tested, and only against the left and top edges, so part of this button may
  // reach past them.
  const Vec2 c = back->convertToWorldSpace({back->getContentSize().width / 2, back->getContentSize().height / 2});
  EXPECT_GE(c.x, 0.f);
  EXPECT_LE(c.y, visible.height);
}

TEST_P(WidgetsWindow, BothOverlaysCoverTheScreenWithTheGradientAndTheirAnimation) {
  const Size visible = config::visibleSize();
  for (bool waiting : {false, true}) {
    auto scene = make<Scene>();
    // Pure green is far from both ends of the gradient, white and light blue, so a spot left
    // uncovered cannot pass for the overlay.
    scene->addChild(LayerColor::create({0, 255, 0, 255}));
    harness.runScene(scene);
    std::shared_ptr<LoadingOverlay> overlay;
    if (waiting) {
      overlay = Waiting::create();
    } else {
      overlay = Transit::create();
    }
    scene->addChild(overlay);
    const Image shot = shoot(0.7);
    keep(shot, name(waiting ? "Waiting" : "Transit"));
    // Nothing of the green scene shows anywhere.
    EXPECT_EQ(matching(shot, {0, 0, visible.width, visible.height}, {0, 255, 0, 255}, 40), 0);
    // White at the top corners, light blue at the bottom ones.
    for (float x : {1.f, visible.width - 2.f}) {
      // Samples sit one or two points inside the edges, because a coordinate equal to the full
      // width or height would fall off the shot.
      EXPECT_TRUE(pixels::near(at(shot, {x, visible.height - 2.f}), {255, 255, 255, 255}, 8)) << x;
      EXPECT_TRUE(pixels::near(at(shot, {x, 1.f}), {207, 229, 250, 255}, 8)) << x;
    }
    // The animation draws in the middle: colours off the gradient there.
    const Rect middle{visible.width / 2 - 60, visible.height / 2 - 60, 120, 120};
    // The reference colour comes from 150 points above the centre, outside the square that ends at
    // 60. Red drops by 48 from top to bottom; if evenly, on an 800 point screen it changes by
    // about 13 down to the square's lower edge, which the tolerance of 16 absorbs.
    const Color4B plain = at(shot, {visible.width / 2, visible.height / 2 + 150});
    const int area = int(120 * scale) * int(120 * scale);
    // At scale 1 the area is 14400, so more than 720 pixels must differ from the plain gradient.
    EXPECT_GT(area - matching(shot, middle, plain, 16), area / 20) << (waiting ? "Waiting" : "Transit");
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, WidgetsWindow,
                         ::testing::Values(WindowFrame{1280, 800, "_16x10"}, WindowFrame{1280, 720, "_16x9"},
                                           WindowFrame{1240, 800, "_155"}, WindowFrame{1024, 768, "_4x3"}),
                         [](const ::testing::TestParamInfo<WindowFrame>& info) {
                           // Drops the leading underscore: "_16x10" names the test "16x10". These
                           // names must be unique within the suite.
                           return std::string(info.param.suffix).substr(1);
                         });
