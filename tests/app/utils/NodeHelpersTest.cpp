/*
 * Checks greying a node tree through its shader programs, and the touch test against a node's
 * rectangle in world space. The first test builds a tree three levels deep with a decor node, so
 * greying and restoring must reach children and decor alike. The second uses a scaled parent and a
 * rotated node, so the point has to pass through the full transform.
 */
#include <gtest/gtest.h>

#include "app/utils/NodeHelpers.h"
#include "engine/render/NodeProgram.h"
#include "engine/ui/Layout.h"

namespace {

bool isStandard(const engine::Node& node) { return engine::nodeProgram(node) == engine::ShaderProgram::standard(); }

TEST(NodeHelpers, DarkNodeGreysTheTreeAndCancelRestoresIt) {
  auto root = engine::make<engine::Node>();
  auto child = engine::make<engine::Node>();
  auto panel = engine::ui::Layout::create();
  panel->setBackgroundColorType(engine::ui::Layout::BackgroundType::Solid);  // its colour fill is decor
  root->addChild(child);
  child->addChild(panel);
  // Stops the test here, because front() on an empty decor list below would be undefined.
  ASSERT_FALSE(panel->getDecor().empty());

  helpers::darkNode(root.get());
  const auto& dark = engine::nodeProgram(*root);
  EXPECT_FALSE(isStandard(*root));
  // The three weights add up to 0.84, so white turns into a grey of 0.84: the tree gets darker as
  // well as colourless.
  EXPECT_NE(dark->fragmentSource().find("0.28 * (c.r + c.g + c.b)"), std::string::npos);
  EXPECT_EQ(dark->vertexSource(), engine::ShaderProgram::standardVertexSource());
  for (const engine::Node* node :
       {child.get(), static_cast<engine::Node*>(panel.get()), panel->getDecor().front().get()}) {
    // Compares the program itself, so the whole tree has to share one.
    EXPECT_EQ(engine::nodeProgram(*node), dark) << node->className();
  }

  helpers::cancleDarkNode(root.get());
  for (const engine::Node* node : {root.get(), child.get(), panel->getDecor().front().get()}) {
    EXPECT_TRUE(isStandard(*node)) << node->className();
  }
  helpers::darkNode(nullptr);
  helpers::cancleDarkNode(nullptr);
}

TEST(NodeHelpers, CheckIsTouchTestsTheNodesRectangleInWorldSpace) {
  auto parent = engine::make<engine::Node>();
  parent->setPosition(100, 100);
  parent->setScale(2);
  auto node = engine::make<engine::Node>();
  node->setContentSize({50, 20});
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition(10, 10);  // world centre (120, 120), world size 100 x 40
  parent->addChild(node);
  // The rectangle spans x 70 to 170 and y 100 to 140. Points on the edge or corner count as
  // inside, one unit beyond does not.
  const std::pair<engine::Vec2, bool> cases[] = {{{120, 120}, true}, {{70, 100}, true},   {{170, 140}, true},
                                                 {{69, 120}, false}, {{171, 120}, false}, {{120, 99}, false},
                                                 {{120, 141}, false}};
  for (auto [point, inside] : cases) {
    EXPECT_EQ(helpers::checkIsTouch(node.get(), point), inside) << point.x << "," << point.y;
  }
  // A quarter turn about the centre swaps the spans to x 100 to 140 and y 70 to 170, so (120, 165)
  // is now inside and (165, 120) outside.
  node->setRotation(90);  // now 40 wide and 100 high
  EXPECT_TRUE(helpers::checkIsTouch(node.get(), {120, 165}));
  EXPECT_FALSE(helpers::checkIsTouch(node.get(), {165, 120}));
  EXPECT_FALSE(helpers::checkIsTouch(nullptr, {0, 0}));
}

}  // namespace
