/*
 * Exercises the scene tree's nodes: child order and ownership, coordinate conversion, cascading
 * colour and opacity, the property bag and the stage hooks. Most of these work on free-standing
 * nodes built with make<Node>(), with no director or renderer. Only the life-cycle test needs the
 * harness, because hooks run when a subtree joins or leaves a running scene; there Recorder nodes
 * write the calls into a shared log.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"

namespace engine {
namespace {

// The default tolerance absorbs the float rounding of chained matrix products and sines.
void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

// Returns the names in the order in which the parent stores its children, which is what the
// sorting test compares.
std::vector<std::string> names(const Node& parent) {
  std::vector<std::string> out;
  for (const auto& c : parent.getChildren()) out.push_back(c->getName());
  return out;
}

NodePtr named(const std::string& name) {
  auto n = make<Node>();
  n->setName(name);
  return n;
}

TEST(NodeTree, ChildrenSortByZStableInOrderOfArrival) {
  auto root = make<Node>();
  root->addChild(named("a"), 1);
  root->addChild(named("b"), -1);
  root->addChild(named("c"), 1);
  root->addChild(named("d"), 0);
  root->addChild(named("e"), -1);
  EXPECT_EQ(names(*root), (std::vector<std::string>{"b", "e", "d", "a", "c"}));
  // The value is the one "a" already has, so setting an equal z-order still counts as a new
  // arrival: "a" drops behind "c".
  root->getChildByName("a")->setLocalZOrder(1);  // moves behind its equals
  EXPECT_EQ(names(*root), (std::vector<std::string>{"b", "e", "d", "c", "a"}));
}

TEST(NodeTree, AddChildRejectsBadChildren) {
  auto root = make<Node>();
  auto child = make<Node>();
  root->addChild(child);
  EXPECT_THROW(root->addChild(nullptr), std::invalid_argument);
  EXPECT_THROW(make<Node>()->addChild(child), std::invalid_argument);  // already parented
  // root already holds child, so accepting this would make the two own each other and leave a loop
  // in the tree.
  EXPECT_THROW(child->addChild(root), std::invalid_argument);         // cycle
  EXPECT_THROW(root->addChild(root), std::invalid_argument);
}

TEST(NodeTree, LookupAndRemoval) {
  auto root = make<Node>();
  root->addChild(make<Node>(), 0, 7);
  root->addChild(make<Node>(), 0, std::string("x"));
  ASSERT_NE(root->getChildByTag(7), nullptr);
  EXPECT_EQ(root->getChildByName("x")->getName(), "x");
  EXPECT_EQ(root->getChildByName("missing"), nullptr);
  // The tree holds the only lasting reference to this node, so the weak pointer expires as soon as
  // the removal lets go of it.
  std::weak_ptr<Node> weak = root->getChildByTag(7)->weak_from_this();
  root->removeChildByTag(7);
  EXPECT_TRUE(weak.expired());
  root->getChildByName("x")->removeFromParent();
  EXPECT_EQ(root->getChildrenCount(), 0u);
  make<Node>()->removeFromParent();  // no parent: nothing happens
}

TEST(NodeTransform, PositionAnchorScaleRotation) {
  auto parent = make<Node>();
  parent->setPosition(100, 50);
  auto child = make<Node>();
  child->setContentSize({20, 10});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(10, 10);
  child->setScale(2.f);
  parent->addChild(child);
  // Anchor (centre of content) sits at the position.
  expectNear(child->convertToWorldSpace({10, 5}), {110, 60});
  // The corner lies (10, 5) from the anchor; scaled by 2 that is (20, 10), and 110 - 20, 60 - 10
  // gives (90, 50).
  expectNear(child->convertToWorldSpace({0, 0}), {90, 50});
  expectNear(child->convertToNodeSpace({110, 60}), {10, 5});
  // The AR variants measure from the anchor point instead of the content's lower left corner, so
  // the anchor itself maps to (0, 0).
  expectNear(child->convertToNodeSpaceAR({110, 60}), {0, 0});
  expectNear(child->convertToWorldSpaceAR({0, 0}), {110, 60});
  // The box is in the parent's space, so the parent's (100, 50) is absent: centre (10, 10) with
  // size 40 x 20 starts at (-10, 0).
  EXPECT_EQ(child->getBoundingBox(), (Rect{-10, 0, 40, 20}));

  child->setRotation(90);  // clockwise
  // Ten units right of the anchor become 20 after scaling, and a clockwise quarter turn points
  // them down: 60 - 20 = 40. The box below swaps its width and height for the same reason.
  expectNear(child->convertToWorldSpaceAR({10, 0}), {110, 40});
  Rect box = child->getBoundingBox();
  EXPECT_NEAR(box.size.width, 20, 1e-3);
  EXPECT_NEAR(box.size.height, 40, 1e-3);
}

TEST(NodeTransform, SkewShearsAlongX) {
  auto n = make<Node>();
  n->setSkewX(45);
  // The tangent of 45 degrees is 1, so a point 10 up moves 10 to the right.
  expectNear(n->convertToWorldSpace({0, 10}), {10, 10});
  expectNear(n->convertToNodeSpace({10, 10}), {0, 10});
}

TEST(NodeTransform, VisitComputesWorldTransformWithoutRenderer) {
  auto root = make<Node>();
  auto child = make<Node>();
  root->setPosition(5, 5);
  child->setPosition(1, 2);
  root->addChild(child);
  root->visit(nullptr, AffineTransform::identity(), 0);
  expectNear(child->getWorldTransform().apply(Vec2{0, 0}), {6, 7});
}

TEST(NodeTransform, CascadeBoundingBoxJoinsVisibleDescendants) {
  auto root = make<Node>();
  root->setContentSize({10, 10});
  auto a = make<Node>();
  a->setContentSize({5, 5});
  a->setPosition(20, 0);
  auto hidden = make<Node>();
  hidden->setContentSize({5, 5});
  hidden->setPosition(-100, 0);
  hidden->setVisible(false);
  root->addChild(a);
  root->addChild(hidden);
  // Joins 0..10 of the root with 20..25 of a. The hidden child would have stretched the box to x =
  // -100.
  EXPECT_EQ(root->getCascadeBoundingBox(), (Rect{0, 0, 25, 10}));
}

TEST(NodeCascade, OpacityAndColourCascadeByDefault) {
  auto root = make<Node>();
  auto mid = make<Node>();
  auto leaf = make<Node>();
  root->addChild(mid);
  mid->addChild(leaf);
  root->setOpacity(128);
  mid->setOpacity(128);
  leaf->setOpacity(255);
  // The expected value repeats the cascade's own steps, leaf by mid and then by root, so rounding
  // after each product agrees.
  EXPECT_EQ(leaf->getDisplayedOpacity(), mulChannel(mulChannel(255, 128), 128));
  root->setColor({255, 0, 128});
  EXPECT_EQ(leaf->getDisplayedColor(), (Color3B{255, 0, 128}));

  // Turning cascade off on the parent stops both its own and higher values.
  mid->setCascadeOpacityEnabled(false);
  mid->setCascadeColorEnabled(false);
  EXPECT_EQ(leaf->getDisplayedOpacity(), 255);
  EXPECT_EQ(leaf->getDisplayedColor(), Color3B::WHITE);
  // The switch governs only what mid passes down. It still takes the root's value itself: 128 *
  // 128 / 255 is about 64.
  EXPECT_EQ(mid->getDisplayedOpacity(), 64);
}

TEST(NodeProperties, TypedBag) {
  auto n = make<Node>();
  EXPECT_FALSE(n->hasProperty("isRunningAction"));
  n->setProperty("isRunningAction", true);
  n->setProperty("layerIndex", 3);
  EXPECT_TRUE(n->getPropertyOr("isRunningAction", false));
  EXPECT_EQ(n->getPropertyOr("layerIndex", 0), 3);
  // A stored value of another type gives the default; the int 3 is not turned into text.
  EXPECT_EQ(n->getPropertyOr<std::string>("layerIndex", "wrong type"), "wrong type");
  n->removeProperty("layerIndex");
  EXPECT_EQ(n->getProperty("layerIndex"), nullptr);
}

// Records its hooks into a shared log.
class Recorder : public Node {
 public:
  Recorder(std::string tag, std::vector<std::string>& log) : tag_(std::move(tag)), log_(log) {}
  void onEnter() override {
    // The base call comes first in these hooks because it passes the hook on to the children.
    // Logging afterwards puts a child's entry before its parent's, the order the test below
    // expects.
    Node::onEnter();
    log_.push_back(tag_ + ".enter");
  }
  void onEnterTransitionFinish() override {
    Node::onEnterTransitionFinish();
    log_.push_back(tag_ + ".enterFinish");
  }
  void onExitTransitionStart() override {
    Node::onExitTransitionStart();
    log_.push_back(tag_ + ".exitStart");
  }
  void onExit() override {
    Node::onExit();
    log_.push_back(tag_ + ".exit");
  }
  void cleanup() override {
    Node::cleanup();
    log_.push_back(tag_ + ".cleanup");
  }

 private:
  std::string tag_;
  std::vector<std::string>& log_;
};

TEST(NodeLifeCycle, AddingAndRemovingOnStageRunsHooks) {
  std::vector<std::string> log;
  testing::Harness h;
  h.runScene(make<Scene>());
  auto parent = make<Recorder>("p", log);
  auto child = make<Recorder>("c", log);
  parent->addChild(child);
  EXPECT_TRUE(log.empty());
  h.scene()->addChild(parent);
  EXPECT_EQ(log, (std::vector<std::string>{"c.enter", "p.enter", "c.enterFinish", "p.enterFinish"}));
  EXPECT_TRUE(child->isRunning());

  log.clear();
  // Passing false skips cleanup, so the log holds only the exit hooks and the same subtree can go
  // back on stage below.
  parent->removeFromParent(false);
  EXPECT_EQ(log, (std::vector<std::string>{"c.exitStart", "p.exitStart", "c.exit", "p.exit"}));
  EXPECT_FALSE(child->isRunning());

  log.clear();
  h.scene()->addChild(parent);
  parent->removeFromParent();
  EXPECT_EQ(log.back(), "p.cleanup");
  EXPECT_NE(std::find(log.begin(), log.end(), "c.cleanup"), log.end());
}

}  // namespace
}  // namespace engine
