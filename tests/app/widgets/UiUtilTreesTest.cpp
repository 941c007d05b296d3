// Fades and pausing over node trees, and the scroll helpers.
#include "app/utils/UiUtilTrees.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::make;
using engine::Node;
using engine::Vec2;

using UiUtilTrees = WidgetTest;

// Root passes its opacity to cascaded, but cascaded passes nothing on, so the fade needs two
// starting points: root and own. Only those two end at 128. Cascaded and deeper keep 255 and show
// 128 through their parents; fading deeper as well would show it at about 64 (128 * 128 / 255).
TEST_F(UiUtilTrees, FadeReachesTheTargetWithoutFadingCascadedNodesTwice) {
  auto root = make<Node>();
  auto cascaded = make<Node>();      // takes root's opacity
  auto own = make<Node>();           // under a node that does not pass its opacity on
  auto deeper = make<Node>();        // takes own's opacity
  // The flag governs what cascaded hands to its children, not what it takes, so cascaded itself
  // still dims with root.
  cascaded->setCascadeOpacityEnabled(false);
  cascaded->addChild(own);
  own->addChild(deeper);
  root->addChild(cascaded);
  scene->addChild(root);
  int done = 0;
  UiUtil::fadeActionAll(root.get(), 0.5f, 128, [&] { ++done; });
  harness.advance(0.25);
  EXPECT_EQ(done, 0);
  // Now 0.75 s in, past the 0.5 s fade. Two nodes were faded, yet the callback must run once for
  // the whole tree.
  harness.advance(0.5);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(root->getOpacity(), 128);
  EXPECT_EQ(cascaded->getOpacity(), 255);
  EXPECT_EQ(own->getOpacity(), 128);
  EXPECT_EQ(deeper->getOpacity(), 255);
  // Each shows at the target, not at the target twice over.
  for (Node* n : {root.get(), cascaded.get(), own.get(), deeper.get()}) EXPECT_EQ(n->getDisplayedOpacity(), 128);
  UiUtil::fadeActionAll(nullptr, 0.5f);
}

TEST_F(UiUtilTrees, ActiveNodeRecPausesAndResumesTheWholeTree) {
  auto root = make<Node>();
  auto child = make<Node>();
  auto grandchild = make<Node>();
  child->addChild(grandchild);
  root->addChild(child);
  scene->addChild(root);
  // Positions are relative to the parent, so each node counts its own 100 units and the moves of
  // its ancestors do not add up in getPositionX.
  for (Node* n : {root.get(), child.get(), grandchild.get()}) n->runAction(make<engine::MoveBy>(1.f, Vec2{100, 0}));
  harness.advance(0.5);
  UiUtil::activeNodeRec(root.get(), false);
  for (Node* n : {root.get(), child.get(), grandchild.get()}) EXPECT_TRUE(n->isPaused());
  // Long enough to finish the 1 s move four times over from its half, so a node left running would
  // stand at 100 instead of 50.
  harness.advance(2.0);
  for (Node* n : {root.get(), child.get(), grandchild.get()}) EXPECT_NEAR(n->getPositionX(), 50, 2);
  UiUtil::activeNodeRec(root.get(), true);
  // The remaining half second fits in this step. The move has to carry on from where it stopped:
  // one started afresh at 50 would end at 150.
  harness.advance(1.0);
  for (Node* n : {root.get(), child.get(), grandchild.get()}) EXPECT_FLOAT_EQ(n->getPositionX(), 100);
}

class UiUtilScroll : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    view = engine::ui::ScrollView::create();
    view->setDirection(engine::ui::ScrollDirection::Both);
    view->setContentSize({200, 100});
    // The inner container is 400 wider and 300 taller than the view, so its position runs from
    // -400 to 0 in x and from -300 to 0 in y. With y pointing up, -300 shows the top and 0 the
    // bottom.
    view->setInnerContainerSize({600, 400});
    view->setPosition(300, 200);
    scene->addChild(view);
    harness.frames(1);
  }
  Vec2 inner() const { return view->getInnerContainerPosition(); }
  engine::ui::ScrollViewPtr view;
};

TEST_F(UiUtilScroll, TheEdgesAtOnce) {
  int calls = 0;
  auto count = [&] { ++calls; };
  UiUtil::scrollToTop(view.get(), 0.f, count);
  EXPECT_EQ(inner(), (Vec2{0, -300}));
  // The other axis is not kept: y goes from -300 to 0 along with the move to the right edge.
  UiUtil::scrollToRight(view.get());
  EXPECT_EQ(inner(), (Vec2{-400, 0}));
  // A negative duration acts like zero, with the jump made at once and the callback still run.
  UiUtil::scrollToBottom(view.get(), -1.f, count);
  EXPECT_EQ(inner(), (Vec2{0, 0}));
  UiUtil::scrollBy(view.get(), -50, -20);
  UiUtil::scrollToLeft(view.get(), 0.f, count);
  EXPECT_EQ(inner(), (Vec2{0, 0}));
  EXPECT_EQ(calls, 3);
}

TEST_F(UiUtilScroll, ByAndToAtOnceAndOverTime) {
  int calls = 0;
  auto count = [&] { ++calls; };
  const Vec2 start = inner();
  EXPECT_EQ(start, (Vec2{0, -300})) << "a new view shows the top";
  UiUtil::scrollBy(view.get(), -40, 30, 0.f, count);
  EXPECT_EQ(inner(), (Vec2{-40, -270}));
  UiUtil::scrollTo(view.get(), -100, std::nullopt, 0.f, count);
  EXPECT_EQ(inner(), (Vec2{-100, -270}));
  EXPECT_EQ(calls, 2);

  // From (-100, -270) this leads to (-200, -220), so x is near -150 halfway through.
  UiUtil::scrollBy(view.get(), -100, 50, 0.5f, count);
  harness.advance(0.25);
  EXPECT_EQ(calls, 2);
  EXPECT_NEAR(inner().x, -150, 3);
  harness.advance(0.35);
  EXPECT_EQ(calls, 3);
  EXPECT_NEAR(inner().x, -200, 1e-3);
  EXPECT_NEAR(inner().y, -220, 1e-3);

  // The axis given as nullopt keeps its value, here x at -200, in a timed scroll just as in an
  // immediate one.
  UiUtil::scrollTo(view.get(), std::nullopt, -250, 0.4f, count);
  harness.advance(0.5);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(inner(), (Vec2{-200, -250}));

  UiUtil::scrollToBottom(view.get(), 0.3f);
  harness.advance(0.4);
  EXPECT_EQ(inner(), (Vec2{0, 0}));
}

}  // namespace
