// Hit tests in world coordinates under moved, scaled and rotated parents,
// buttons included (no anchor offset), the size rule for empty nodes, and
// which child a point picks.
#include "app/utils/UiUtilHitTests.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "tests/support/CaseNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {

using engine::make;
using engine::Node;
using engine::NodePtr;
using engine::Size;
using engine::Vec2;

using UiUtilHitTests = WidgetTest;

// Puts nodes of known size and place on a scene and asks the hit-test helpers whether a world
// point falls on them. Most tests build plain nodes with box, whose position is its corner of
// least x and y, and add them to the scene before testing, so that parent transforms count. The
// parameterised test goes the other way round: it picks points in the target's own space, takes
// them to the world and expects the helpers to bring them back.
NodePtr box(Size size, Vec2 position, int z = 0) {
  auto n = make<Node>();
  n->setContentSize(size);
  n->setPosition(position);
  n->setLocalZOrder(z);
  return n;
}

TEST_F(UiUtilHitTests, AButtonsAreaIsItsBoxOnScreen) {
  auto button = engine::ui::Button::create();
  button->setContentSize({100, 40});
  button->setAnchorPoint({0.5f, 0.5f});
  button->setPosition(300, 200);
  scene->addChild(button);
  // The box is 250..350 x 180..220, borders included.
  const std::pair<Vec2, bool> cases[] = {
      {{300, 200}, true},  {{250, 180}, true},  {{350, 220}, true},  {{350.5f, 200}, false},
      {{300, 220.5f}, false}, {{249.5f, 200}, false}, {{300, 179.5f}, false}, {{400, 240}, false},
  };
  for (const auto& [p, inside] : cases) EXPECT_EQ(UiUtil::checkNodeByPoint(button.get(), p), inside) << p.x << "," << p.y;
  // Node space starts at the box's corner, not at its anchor: the centre (300, 200) less half the
  // size is (250, 180), which maps to (0, 0).
  EXPECT_EQ(UiUtil::convertToNodeSpace(*button, {250, 180}), (Vec2{0, 0}));
  EXPECT_TRUE(UiUtil::isButton(button.get()));
}

struct Transform {
  const char* name;
  Vec2 position;
  float scale;
  float rotation;
  Vec2 anchor;
};

// Joins the widget fixture with the parameter interface, so each Transform gets a fresh scene.
class UiUtilHitTestsUnderParents : public UiUtilHitTests, public ::testing::WithParamInterface<Transform> {};

TEST_P(UiUtilHitTestsUnderParents, FollowTheNodesSpace) {
  const Transform& t = GetParam();
  auto outer = box({10, 10}, t.position);
  outer->setScale(t.scale);
  outer->setRotation(t.rotation);
  // The uneven scale makes the x and y factors differ, so a helper that used one scale for both
  // would fail. In the moved case the target's point (40, 25) becomes (70, 65) in inner, (55,
  // 82.5) in outer and (255, 182.5) in the world.
  auto inner = box({0, 0}, {20, -15});
  inner->setScale(0.5f, 1.5f);
  auto target = engine::ui::ImageView::create();
  // Set before the size, because the points below count on the view measuring exactly 80 x 50.
  target->ignoreContentAdaptWithSize(false);
  target->setContentSize({80, 50});
  target->setAnchorPoint(t.anchor);
  target->setPosition(30, 40);
  inner->addChild(target);
  outer->addChild(inner);
  scene->addChild(outer);
  // Points given in the target's own space, taken to the world.
  const std::pair<Vec2, bool> cases[] = {
      {{40, 25}, true}, {{0.01f, 0.01f}, true}, {{79.99f, 49.99f}, true}, {{79.99f, 0.01f}, true},
      {{0.01f, 49.99f}, true}, {{-0.5f, 25}, false}, {{80.5f, 25}, false}, {{40, -0.5f}, false},
      {{40, 50.5f}, false}, {{-40, -25}, false},
  };
  for (const auto& [local, inside] : cases) {
    const Vec2 world = target->convertToWorldSpace(local);
    EXPECT_EQ(UiUtil::checkNodeByPoint(target.get(), world), inside) << local.x << "," << local.y;
    EXPECT_NEAR(UiUtil::convertToNodeSpace(*target, world).x, local.x, 1e-3);
  }
}

// The anchors vary because they move the target on screen but must not shift its own coordinates.
const Transform kTransforms[] = {
    {"moved", {200, 100}, 1, 0, {0, 0}},
    {"scaled", {640, 400}, 2.5f, 0, {0.5f, 0.5f}},
    {"rotated", {640, 400}, 1, 90, {0.5f, 0.5f}},
    {"scaled and rotated", {300, 500}, 0.75f, 35, {1, 0.25f}},
};

INSTANTIATE_TEST_SUITE_P(Parents, UiUtilHitTestsUnderParents, ::testing::ValuesIn(kTransforms),
                         testsupport::ByName{});

TEST_F(UiUtilHitTests, AnEmptyNodeUsesItsCascadeBoundingBox) {
  auto holder = box({0, 0}, {100, 100});
  holder->addChild(box({60, 40}, {0, 0}));
  scene->addChild(holder);
  // The holder has no size, so its child's box stands in: from (100, 100) it reaches (160, 140),
  // which is still inside, while x = 161 is out.
  EXPECT_EQ(UiUtil::hitSize(*holder), (Size{60, 40}));
  EXPECT_TRUE(UiUtil::checkNodeByPoint(holder.get(), 160, 140));
  EXPECT_FALSE(UiUtil::checkNodeByPoint(holder.get(), 161, 120));
  EXPECT_FALSE(UiUtil::checkNodeByPoint(nullptr, 0, 0));
}

// first covers 0..100, second 50..150 and third 300..400 on both axes, so (75, 75) lies in two of
// them. At (250, 250) the parent itself is hit, yet the answer is null because it looks at
// children alone.
TEST_F(UiUtilHitTests, FindChildByPointTakesTheHighestZThenTheFirst) {
  auto parent = box({500, 500}, {0, 0});
  auto first = box({100, 100}, {0, 0});
  auto second = box({100, 100}, {50, 50});
  auto third = box({100, 100}, {300, 300}, -1);
  parent->addChild(first);
  parent->addChild(second);
  parent->addChild(third);
  scene->addChild(parent);
  EXPECT_EQ(UiUtil::findChildByPoint(parent.get(), 75, 75), first.get()) << "equal z: the earliest child";
  EXPECT_EQ(UiUtil::findChildByPoint(parent.get(), 120, 120), second.get());
  EXPECT_EQ(UiUtil::findChildByPoint(parent.get(), 350, 350), third.get());
  EXPECT_EQ(UiUtil::findChildByPoint(parent.get(), 250, 250), nullptr);
  // The order is changed after the child was added, so the search has to use the current z values.
  second->setLocalZOrder(3);
  EXPECT_EQ(UiUtil::findChildByPoint(parent.get(), {75, 75}), second.get()) << "the higher z wins";
  EXPECT_EQ(UiUtil::findChildByPoint(nullptr, {75, 75}), nullptr);
}

TEST_F(UiUtilHitTests, IsButtonAndDistance) {
  EXPECT_TRUE(UiUtil::isButton(engine::ui::Button::create().get()));
  EXPECT_FALSE(UiUtil::isButton(engine::ui::ImageView::create().get()));
  EXPECT_FALSE(UiUtil::isButton(make<Node>().get()));
  EXPECT_FALSE(UiUtil::isButton(nullptr));
  EXPECT_FLOAT_EQ(UiUtil::distance({1, 2}, {4, 6}), 5.f);
  EXPECT_FLOAT_EQ(UiUtil::distance(-1, -1, -1, 2), 3.f);
}

}  // namespace
