// The message dialog and the parental gate drawn in a real window: the dim
// mask, the panel, the text and the buttons where the layouts put them.
#include <gtest/gtest.h>

#include <string>

#include "PopupWindow.h"
#include "app/mgr/UiMgr.h"
#include "app/views/DialogLayer.h"
#include "app/views/VerificationLayer.h"
#include "engine/base/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/engine/platform/window/PixelCheck.h"

using namespace engine;
using pixels::at;
using pixels::near;

namespace {

// Colours of the popup pictures (tools/assets/frame).
constexpr Color4B kCream{255, 248, 230, 255};
constexpr Color4B kGreen{92, 190, 90, 255};
constexpr Color4B kCoral{244, 128, 96, 255};
constexpr Color4B kSky{120, 190, 250, 255};
constexpr Color4B kRed{232, 72, 72, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBrown{122, 64, 38, 255};

// The scene under the 70 % black mask.
constexpr Color4B dimmed(Color4B c) {
  auto dim = [](std::uint8_t v) { return std::uint8_t((v * (255 - 178) + 127) / 255); };
  return {dim(c.r), dim(c.g), dim(c.b), 255};
}

// Pixels in `box` that differ from `background` by more than `tolerance`.
int differing(const Image& img, Rect box, Color4B background, int tolerance) {
  const int all = int(box.size.width) * int(box.size.height);
  return all - pixels::count(img, box, background, tolerance);
}

// World centre of a node's content box.
Vec2 centreOf(const Node& node) {
  const Size s = node.getContentSize();
  return node.convertToWorldSpace({s.width / 2.f, s.height / 2.f});
}

void expectMaskedCorners(const Image& shot, Color4B scene) {
  const Color4B want = dimmed(scene);
  for (Vec2 p : {Vec2{10, 10}, Vec2{1270, 10}, Vec2{10, 790}, Vec2{1270, 790}})
    EXPECT_TRUE(near(at(shot, p.x, p.y), want, 3)) << "mask at " << p.x << "," << p.y;
}

using PopupScreenshot = PopupWindowTest;

TEST_F(PopupScreenshot, DialogWithConfirmAndCancel) {
  auto dialog = std::dynamic_pointer_cast<DialogLayer>(UiMgr::showDialog("测试一下", [] {}, [] {}));
  ASSERT_TRUE(dialog);
  const Image shot = shoot(0.5);
  ASSERT_EQ(shot.width, kWidth);
  keep(shot, "DialogLayer.png");

  expectMaskedCorners(shot, kSceneColor);
  // The panel (720 x 440 at the centre): cream inside its orange rim.
  EXPECT_TRUE(near(at(shot, 640, 400), kCream, 3));
  EXPECT_TRUE(near(at(shot, 320, 600), kCream, 3));
  EXPECT_TRUE(near(at(shot, 960, 200), kCream, 3));
  EXPECT_TRUE(near(at(shot, 270, 400), dimmed(kSceneColor), 3)) << "left of the panel";

  // The message inside its text box.
  const auto* text = dialog->field<ui::Text>("Text_msg");
  const Rect textBox = worldBox(*text);
  EXPECT_NEAR(textBox.getMidX(), 640, 1);
  EXPECT_NEAR(textBox.getMidY(), 450, 1);
  EXPECT_GT(differing(shot, textBox, kCream, 40), 300) << "the message is drawn";
  EXPECT_GT(pixels::count(shot, textBox, kBrown, 40), 150) << "in brown";

  // Confirm right of the centre, cancel left, both at 80 %; no close button.
  const auto* confirm = dialog->field<ui::Button>("Button_comfirm");
  const auto* cancel = dialog->field<ui::Button>("Button_cancle");
  const Vec2 c = centreOf(*confirm), k = centreOf(*cancel);
  EXPECT_NEAR(c.x, 766.27f, 1);
  EXPECT_NEAR(k.x, 513.73f, 1);
  EXPECT_NEAR(c.y, 270, 1);
  for (float dx : {-60.f, 60.f}) {
    EXPECT_TRUE(near(at(shot, c.x + dx, c.y), kGreen, 6)) << "confirm face at " << dx;
    EXPECT_TRUE(near(at(shot, k.x + dx, k.y), kCoral, 6)) << "cancel face at " << dx;
  }
  const Rect titleBox{c.x - 40, c.y - 20, 80, 40};
  EXPECT_GT(pixels::count(shot, titleBox, kWhite, 30), 100) << "confirm title";
  EXPECT_GT(pixels::count(shot, Rect{k.x - 40, k.y - 20, 80, 40}, kWhite, 30), 100) << "cancel title";
  EXPECT_TRUE(near(at(shot, 640, 270), kCream, 3)) << "the buttons are apart";
  EXPECT_EQ(pixels::count(shot, Rect{945, 565, 80, 80}, kRed, 40), 0) << "no close button";
}

TEST_F(PopupScreenshot, GateWithItsQuestionAndSixAnswers) {
  random::seed(7);
  auto gate = std::dynamic_pointer_cast<VerificationLayer>(UiMgr::popLayer("VerificationLayer", Args{Callback([] {}), Callback([] {})}));
  ASSERT_TRUE(gate);
  const Image shot = shoot(0.5);
  ASSERT_EQ(shot.width, kWidth);
  keep(shot, "VerificationLayer.png");

  expectMaskedCorners(shot, kSceneColor);
  // The panel (800 x 560 at the centre).
  EXPECT_TRUE(near(at(shot, 300, 200), kCream, 3));
  EXPECT_TRUE(near(at(shot, 980, 600), kCream, 3));
  EXPECT_TRUE(near(at(shot, 230, 400), dimmed(kSceneColor), 3)) << "left of the panel";

  // Title and question.
  EXPECT_GT(pixels::count(shot, worldBox(*gate->field("Text_title")), kBrown, 40), 200) << "title";
  for (const char* name : {"AtlasLabel_q1", "AtlasLabel_q2"})
    EXPECT_GT(pixels::count(shot, worldBox(*gate->field(name)), kBrown, 40), 150) << name;
  for (const char* name : {"Text_times", "Text_equals"})
    EXPECT_GT(pixels::count(shot, worldBox(*gate->field(name)), Color4B{246, 150, 60, 255}, 40), 100) << name;

  // Six answer buttons in two rows of three, each with its number.
  const Vec2 places[] = {{440, 400}, {640, 400}, {840, 400}, {440, 260}, {640, 260}, {840, 260}};
  for (int i = 1; i <= VerificationLayer::kAnswers; ++i) {
    SCOPED_TRACE("answer " + std::to_string(i));
    const auto* button = gate->field("Button_a" + std::to_string(i));
    const Vec2 centre = centreOf(*button);
    EXPECT_NEAR(centre.x, places[i - 1].x, 1);
    EXPECT_NEAR(centre.y, places[i - 1].y, 1);
    EXPECT_TRUE(near(at(shot, centre.x - 65, centre.y), kSky, 6));
    EXPECT_TRUE(near(at(shot, centre.x + 65, centre.y), kSky, 6));
    const auto* number = gate->field("AtlasLabel_a" + std::to_string(i));
    EXPECT_GT(pixels::count(shot, worldBox(*number), kBrown, 40), 150) << "its number";
  }

  // The close button: red around its white cross; the wrong mark hidden.
  const Vec2 close = centreOf(*gate->field("Button_close"));
  EXPECT_TRUE(near(at(shot, close.x, close.y + 25), kRed, 6));
  EXPECT_TRUE(near(at(shot, close.x, close.y), kWhite, 10));
  EXPECT_TRUE(near(at(shot, 640, 330), kCream, 3)) << "the wrong mark stays hidden";
}

}  // namespace
