// Screen fitting and the alignment panels on the screen shapes in use.
#include <gtest/gtest.h>

#include <cmath>

#include "FrameFixture.h"
#include "app/mgr/UiMgr.h"
#include "engine/scene/Director.h"
#include "src/config.h"

namespace {

// The expected numbers are written out, not computed, so a change to the fitting rule has to be
// carried into the rows by hand.
struct Shape {
  const char* label;
  float frameW, frameH;
  const char* policy;
  float visibleW, visibleH;
  // Frame height over width, times 1.5: 1080 / 1920 x 1.5 = 0.84375, and exactly 1 for a 3:2
  // frame.
  float scaleH;
  // Half of what the visible height lacks of the art's 800: (800 - 720) / 2 = 40. It turns
  // negative when the screen is taller than the art: (800 - 825.806) / 2 = -12.903.
  float offsetY;
};

// A frame wider than 1.5 keeps the width of 1280 and derives the height, 1280 x 1080 / 1920 = 720.
// At 1.5 or below the height of 800 stays and the width follows, 800 x 1024 / 768 = 1066.67. The
// rows for 1.5 and 1.55 hold the two sides of that switch.
const Shape kShapes[] = {
    {"16:9", 1920, 1080, "FIXED_WIDTH", 1280, 720, 0.84375f, 40},
    {"16:10", 1280, 800, "FIXED_WIDTH", 1280, 800, 0.9375f, 0},
    {"16:10 large", 2560, 1600, "FIXED_WIDTH", 1280, 800, 0.9375f, 0},
    {"4:3", 1024, 768, "FIXED_HEIGHT", 800.f * 4 / 3, 800, 1.125f, 0},
    {"3:2 exactly", 1200, 800, "FIXED_HEIGHT", 1200, 800, 1.f, 0},
    {"1.55", 1240, 800, "FIXED_WIDTH", 1280, 825.806f, 0.9677f, -12.903f},
};

class ScreenShapes : public FrameTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ScreenShapes, FittingGivesPolicyAndVisibleSize) {
  const Shape& s = GetParam();
  fit(s.frameW, s.frameH);
  EXPECT_EQ(config::CONFIG_SCREEN_AUTOSCALE, s.policy);
  EXPECT_NEAR(config::CONFIG_SCREEN_WIDTH, s.visibleW, 0.01);
  EXPECT_NEAR(config::CONFIG_SCREEN_HEIGHT, s.visibleH, 0.01);
  // The art size has to stay the same on any frame, since the offsets and scales are measured
  // against it.
  EXPECT_EQ(config::RES_SIZE_WIDTH, 1280.f);
  EXPECT_EQ(config::RES_SIZE_HEIGHT, 800.f);
  const engine::Size visible = engine::Director::instance().getVisibleSize();
  EXPECT_NEAR(visible.width, s.visibleW, 0.01);
  EXPECT_NEAR(visible.height, s.visibleH, 0.01);
  EXPECT_NEAR(UiMgr::getScaleH(), s.scaleH, 1e-3);
  EXPECT_NEAR(UiMgr::getOffsetY(), s.offsetY, 1e-2);
}

// A scene holding the alignment fixture layout.
class AlignScene : public BaseScene {
 public:
  // The layout is fitted while it loads here, so fit() must run before the scene is made.
  AlignScene() { loadCsbRes("align"); }
};

// The panel's box in world (screen) coordinates.
engine::Rect screenBox(const engine::Node& panel) {
  // Two opposite corners are enough because the panels are not rotated. The minimum and the
  // absolute difference keep the box upright even if a negative scale swaps the corners.
  const engine::Size size = panel.getContentSize();
  const engine::Vec2 a = panel.convertToWorldSpace({0, 0});
  const engine::Vec2 b = panel.convertToWorldSpace({size.width, size.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Low is left or bottom and High is right or top, as y grows upwards.
enum class Edge { Low, Middle, High };

struct Pin {
  const char* panel;
  Edge h, v;
};

const Pin kPins[] = {
    {"Panel_alignCenter", Edge::Middle, Edge::Middle},   {"Panel_alignLeftTop", Edge::Low, Edge::High},
    {"Panel_alignCenterTop", Edge::Middle, Edge::High},  {"Panel_alignRightTop", Edge::High, Edge::High},
    {"Panel_alignCenterLeft", Edge::Low, Edge::Middle},  {"Panel_alignCenterRight", Edge::High, Edge::Middle},
    {"Panel_alignBottomLeft", Edge::Low, Edge::Low},     {"Panel_alignBottomRight", Edge::High, Edge::Low},
    {"Panel_alignBottomCenter", Edge::Middle, Edge::Low},
};

float edgeOf(float low, float extent, Edge edge) {
  switch (edge) {
    case Edge::Low: return low;
    case Edge::Middle: return low + extent / 2.f;
    case Edge::High: return low + extent;
  }
  // Not reached for the three enumerators; it gives the function a return value on the path after
  // the switch.
  return 0.f;
}

TEST_P(ScreenShapes, PinnedPanelsTouchTheirPointOfTheVisibleScreen) {
  const Shape& s = GetParam();
  fit(s.frameW, s.frameH);
  auto scene = engine::make<AlignScene>();
  harness.runScene(scene);
  for (const Pin& pin : kPins) {
    SCOPED_TRACE(pin.panel);
    const engine::Rect box = screenBox(*scene->field(pin.panel));
    // The same edge is taken from the box and from the screen. At 16:9 the right top panel must
    // have its right edge at 1280 and its top edge at 720, whatever its own size.
    EXPECT_NEAR(edgeOf(box.origin.x, box.size.width, pin.h), edgeOf(0, s.visibleW, pin.h), 0.01);
    EXPECT_NEAR(edgeOf(box.origin.y, box.size.height, pin.v), edgeOf(0, s.visibleH, pin.v), 0.01);
  }
}

TEST_P(ScreenShapes, FilledPanelsCoverTheScreenAndKeepTheirChildrenSquare) {
  const Shape& s = GetParam();
  fit(s.frameW, s.frameH);
  auto scene = engine::make<AlignScene>();
  harness.runScene(scene);
  // The smaller of the two ratios keeps a child square and inside the screen. At 16:9 it is min(1,
  // 0.9) = 0.9, so a 100 wide child measures 90 x 90; at 4:3 it is 0.8333.
  const float m = std::min(s.visibleW / 1280.f, s.visibleH / 800.f);
  for (const char* name : {"Panel_alignCenterAll", "Panel_alignCenterAll_3"}) {
    SCOPED_TRACE(name);
    const engine::Rect box = screenBox(*scene->field(name));
    EXPECT_NEAR(box.origin.x, 0, 0.01);
    EXPECT_NEAR(box.origin.y, 0, 0.01);
    EXPECT_NEAR(box.size.width, s.visibleW, 0.01);
    EXPECT_NEAR(box.size.height, s.visibleH, 0.01);
  }
  for (const char* name : {"Panel_fillChild1", "Panel_fillChild2", "Panel_fillChild3"}) {
    SCOPED_TRACE(name);
    const engine::Rect box = screenBox(*scene->field(name));
    // The layout's own scale of 2 on the first child is replaced.
    EXPECT_NEAR(box.size.width, 100 * m, 0.01);
    EXPECT_NEAR(box.size.height, 100 * m, 0.01);
  }
  // Stretched with its children: the child keeps its own scale of 0.5.
  const engine::Rect stretched = screenBox(*scene->field("Panel_stretchChild"));
  // Width and height follow their own ratios here, so the child may lose its square shape: 50 x 45
  // at 16:9.
  EXPECT_NEAR(stretched.size.width, 50 * s.visibleW / 1280.f, 0.01);
  EXPECT_NEAR(stretched.size.height, 50 * s.visibleH / 800.f, 0.01);
}

// Guards against a fit that builds on its own result: a second pass must not shift a panel or
// multiply a scale again. The comparisons are exact, so even a small drift fails.
TEST_P(ScreenShapes, FittingAgainGivesTheSameResult) {
  fit(GetParam().frameW, GetParam().frameH);
  auto scene = engine::make<AlignScene>();
  harness.runScene(scene);
  auto* panel = scene->field("Panel_alignRightTop");
  auto* child = scene->field("Panel_fillChild1");
  const engine::Vec2 position = panel->getPosition();
  const float childScale = child->getScaleX();
  UiMgr::doFit(scene->fields());
  EXPECT_EQ(panel->getPosition().x, position.x);
  EXPECT_EQ(panel->getPosition().y, position.y);
  EXPECT_EQ(child->getScaleX(), childScale);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "16:10 large" becomes
// "16_10_large". Labels must still differ after the replacement, because duplicate names are
// rejected.
INSTANTIATE_TEST_SUITE_P(Frames, ScreenShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) {
                           std::string name = info.param.label;
                           for (char& c : name) {
                             // The cast matters because isalnum is undefined for negative char
                             // values.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

using ScreenFit = FrameTest;

// Positions here are in the layout root, not on the screen, so the scene need not run. At 16:9 the
// top edge is 720 + 40 = 760 and the bottom edge is 40. At 4:3 the left edge is (1280 - 1066.667)
// / 2 = 106.667.
TEST_F(ScreenFit, ExamplePositionsInTheLayoutRoot) {
  struct Case {
    float frameW, frameH;
    const char* panel;
    float x, y;
  };
  const Case cases[] = {
      {1920, 1080, "Panel_alignLeftTop", 0, 760},       {1920, 1080, "Panel_alignBottomCenter", 640, 40},
      {1024, 768, "Panel_alignCenter", 640, 400},       {1024, 768, "Panel_alignCenterLeft", 106.667f, 400},
      {1280, 800, "Panel_alignRightTop", 1280, 800},    {1280, 800, "Panel_alignLeftTop", 0, 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " on " + std::to_string(int(c.frameW)) + "x" + std::to_string(int(c.frameH)));
    fit(c.frameW, c.frameH);
    auto scene = engine::make<AlignScene>();
    auto* panel = scene->field(c.panel);
    EXPECT_NEAR(panel->getPositionX(), c.x, 0.01);
    EXPECT_NEAR(panel->getPositionY(), c.y, 0.01);
  }
}

TEST_F(ScreenFit, OnlyTheLaterOfTwoSameNamedPanelsIsFitted) {
  fit(1920, 1080);
  auto scene = engine::make<AlignScene>();
  auto* group = scene->field("Panel_group");
  ASSERT_EQ(group->getChildrenCount(), 1u);
  // A borrowed pointer, valid while the scene keeps the group and its child.
  const engine::Node* nested = group->getChildren().front().get();
  EXPECT_NE(scene->field("Panel_alignBottomLeft"), nested);
  // 12 and 34 are the position stored in the layout, so the nested panel was not moved, while its
  // namesake below went to the bottom edge at 40.
  EXPECT_EQ(nested->getPosition().x, 12.f);
  EXPECT_EQ(nested->getPosition().y, 34.f);
  EXPECT_NEAR(scene->field("Panel_alignBottomLeft")->getPositionY(), 40, 0.01);
}

TEST_F(ScreenFit, ZeroSizedFrameLeavesTheFittingAsItWas) {
  // Starts from the fixed height policy because the defaults use fixed width; a reset to the
  // defaults would therefore show up below.
  fit(1024, 768);
  for (auto [w, h] : {std::pair{0.f, 800.f}, {1280.f, 0.f}, {0.f, 0.f}}) {
    EXPECT_FALSE(config::fitFrame(w, h));
    // With no usable ratio the policy in force is returned. For 1280 x 0 a plain division would
    // give infinity and pick fixed width instead.
    EXPECT_EQ(config::choosePolicy(w, h), engine::FitPolicy::FixedHeight);
    EXPECT_EQ(config::CONFIG_SCREEN_AUTOSCALE, "FIXED_HEIGHT");
    EXPECT_NEAR(config::CONFIG_SCREEN_WIDTH, 1066.67, 0.01);
    EXPECT_EQ(config::CONFIG_SCREEN_HEIGHT, 800.f);
  }
}

// The policy must come from the new frame alone; nothing of the earlier 1066.67 x 800 may remain.
TEST_F(ScreenFit, AWindowResizedBackToAWideShapeFitsByWidthAgain) {
  fit(1024, 768);
  fit(1920, 1080);
  EXPECT_EQ(config::CONFIG_SCREEN_AUTOSCALE, "FIXED_WIDTH");
  EXPECT_EQ(config::CONFIG_SCREEN_WIDTH, 1280.f);
  EXPECT_EQ(config::CONFIG_SCREEN_HEIGHT, 720.f);
}

TEST_F(ScreenFit, AlignLeavesNodesAloneUnderAnUnknownPolicy) {
  // Written straight into the setting, because config::load refuses this value and would keep a
  // known policy.
  config::CONFIG_SCREEN_AUTOSCALE = "SHOW_ALL";
  auto node = engine::make<engine::Node>();
  node->setPosition(3, 4);
  UiMgr::align(node.get(), UiMgr::kAlignLeftTop);
  EXPECT_EQ(node->getPosition().x, 3.f);
  EXPECT_EQ(node->getPosition().y, 4.f);
}

}  // namespace
