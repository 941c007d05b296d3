#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

struct TouchTest : ::testing::Test {
  std::vector<std::string> log;
  testing::Harness h;
  EventDispatcher& dispatcher() { return EventDispatcher::instance(); }

  void SetUp() override { h.runScene(make<Scene>()); }

  // A 100x100 box at (x, y) whose listener claims touches inside it.
  NodePtr box(Node* parent, const std::string& name, float x, float y, int z = 0, bool swallow = true) {
    auto n = make<Node>();
    n->setName(name);
    n->setContentSize({100, 100});
    n->setPosition(x, y);
    parent->addChild(n, z);
    listen(n.get(), name, swallow);
    return n;
  }

  TouchListenerPtr listen(Node* n, const std::string& name, bool swallow) {
    auto l = make<TouchListener>();
    l->swallowTouches = swallow;
    l->onBegan = [this, n, name](const Touch& t) {
      bool inside = Rect{{0, 0}, n->getContentSize()}.containsPoint(n->convertToNodeSpace(t.location));
      log.push_back(name + (inside ? ".began" : ".miss"));
      return inside;
    };
    l->onMoved = [this, name](const Touch& t) {
      log.push_back(name + ".moved" + std::to_string(static_cast<int>(t.location.x)));
    };
    l->onEnded = [this, name](const Touch&) { log.push_back(name + ".ended"); };
    l->onCancelled = [this, name](const Touch&) { log.push_back(name + ".cancelled"); };
    dispatcher().addTouchListener(l, n);
    return l;
  }
};

using Log = std::vector<std::string>;

TEST_F(TouchTest, TopNodeFirstAndSwallowStopsLowerOnes) {
  box(h.scene(), "bottom", 0, 0);
  box(h.scene(), "top", 50, 50);  // added later: drawn on top
  h.tap(75, 75);
  EXPECT_EQ(log, (Log{"top.began", "top.ended"}));

  log.clear();
  h.tap(25, 25);  // only the bottom box is under the finger
  EXPECT_EQ(log, (Log{"top.miss", "bottom.began", "bottom.ended"}));
}

TEST_F(TouchTest, NonSwallowingClaimLetsLowerListenersClaimToo) {
  box(h.scene(), "bottom", 0, 0);
  box(h.scene(), "top", 50, 50, 0, false);
  h.press({75, 75});
  h.move({80, 80});
  h.release({80, 80});
  EXPECT_EQ(log, (Log{"top.began", "bottom.began", "top.moved80", "bottom.moved80", "top.ended", "bottom.ended"}));
}

TEST_F(TouchTest, LocalZOrderDecidesOverAddOrder) {
  box(h.scene(), "high", 0, 0, 5);
  box(h.scene(), "low", 0, 0, 1);
  auto parent = make<Node>();
  h.scene()->addChild(parent, 3);
  box(parent.get(), "behindParent", 0, 0, -1);  // under its parent, which has none
  h.tap(10, 10);
  EXPECT_EQ(log, (Log{"high.began", "high.ended"}));

  log.clear();
  h.scene()->getChildByName("high")->setVisible(false);
  h.tap(10, 10);
  EXPECT_EQ(log, (Log{"behindParent.began", "behindParent.ended"}));
}

TEST_F(TouchTest, ChildComesBeforeParentAndGlobalZWins) {
  auto parent = box(h.scene(), "parent", 0, 0);
  box(parent.get(), "child", 0, 0);
  h.tap(10, 10);
  EXPECT_EQ(log, (Log{"child.began", "child.ended"}));
  log.clear();
  box(h.scene(), "later", 0, 0);
  h.tap(10, 10);
  EXPECT_EQ(log, (Log{"later.began", "later.ended"}));
  log.clear();
  parent->setGlobalZOrder(1.f);  // per node, not inherited by the child
  h.tap(10, 10);
  EXPECT_EQ(log, (Log{"parent.began", "parent.ended"}));
}

TEST_F(TouchTest, InvisibleNotRunningAndPausedNodesAreSkipped) {
  auto hiddenParent = make<Node>();
  h.scene()->addChild(hiddenParent, 10);
  box(hiddenParent.get(), "hidden", 0, 0);
  hiddenParent->setVisible(false);
  auto paused = box(h.scene(), "paused", 0, 0, 9);
  paused->pause();
  auto offStage = make<Node>();
  offStage->setContentSize({100, 100});
  listen(offStage.get(), "offStage", true);
  box(h.scene(), "base", 0, 0);
  h.tap(10, 10);
  EXPECT_EQ(log, (Log{"base.began", "base.ended"}));
}

TEST_F(TouchTest, ListenersDieWithCleanupButNotWithPlainRemoval) {
  auto a = box(h.scene(), "a", 0, 0);
  a->removeFromParent(false);
  h.scene()->addChild(a);
  h.tap(10, 10);
  EXPECT_EQ(log, (Log{"a.began", "a.ended"}));
  log.clear();
  a->removeFromParent();
  h.scene()->addChild(a);
  h.tap(10, 10);
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, MultiTouchIdsAreTrackedApart) {
  box(h.scene(), "left", 0, 0);
  box(h.scene(), "right", 200, 0);
  h.press({10, 10}, 1);
  h.press({210, 10}, 2);
  h.move({20, 10}, 1);
  h.release({210, 10}, 2);
  h.move({30, 10}, 1);
  h.cancel({30, 10}, 1);
  h.move({40, 10}, 1);  // gone: nobody hears it
  EXPECT_EQ(log, (Log{"right.miss", "left.began", "right.began", "left.moved20", "right.ended", "left.moved30",
                      "left.cancelled"}));
  EXPECT_EQ(dispatcher().activeTouchCount(), 0u);
}

TEST_F(TouchTest, RemovingANodeDuringItsTouchStopsFurtherEvents) {
  auto a = box(h.scene(), "a", 0, 0);
  h.press({10, 10});
  a->removeFromParent();
  h.move({20, 10});
  h.release({20, 10});
  EXPECT_EQ(log, (Log{"a.began"}));
}

// A handler that takes its own node off the stage (a close button) runs to
// its end with the node still alive.
TEST_F(TouchTest, HandlerRemovingItsOwnNodeOutlivesTheCall) {
  struct Watched : Node {
    explicit Watched(bool& inHandler, bool& died) : inHandler_(inHandler), died_(died) {}
    ~Watched() override {
      if (inHandler_) died_ = true;
    }
    bool& inHandler_;
    bool& died_;
  };
  for (const char* phase : {"began", "ended"}) {
    bool inHandler = false, died = false;
    std::weak_ptr<Node> watch;
    {
      auto node = make<Watched>(inHandler, died);
      node->setContentSize({100, 100});
      h.scene()->addChild(node);
      watch = node;
      auto l = make<TouchListener>();
      Node* self = node.get();
      auto closeSelf = [&inHandler, self] {
        inHandler = true;
        self->removeFromParent();
        inHandler = false;
      };
      const bool onBegan = std::string(phase) == "began";
      l->onBegan = [=](const Touch&) {
        if (onBegan) closeSelf();
        return true;
      };
      l->onEnded = [=](const Touch&) { closeSelf(); };
      dispatcher().addTouchListener(l, self);
    }
    h.tap(50, 50);
    EXPECT_TRUE(watch.expired()) << phase;
    EXPECT_FALSE(died) << phase;
  }
}

TEST_F(TouchTest, ListenerRemovedOrAddedDuringBeganIsSafe) {
  auto bottom = box(h.scene(), "bottom", 0, 0, 0, false);
  auto top = make<Node>();
  top->setContentSize({100, 100});
  h.scene()->addChild(top, 1);
  auto l = make<TouchListener>();
  l->onBegan = [&](const Touch&) {
    log.push_back("top.began");
    dispatcher().removeListenersForNode(bottom.get());
    listen(top.get(), "added", false);
    return false;
  };
  dispatcher().addTouchListener(l, top.get());
  h.tap(10, 10);
  EXPECT_EQ(log, (Log{"top.began"}));
}

TEST_F(TouchTest, ThrowingHandlerIsReportedAndDispatchGoesOn) {
  testing::Capture capture;
  box(h.scene(), "bottom", 0, 0);
  auto top = make<Node>();
  h.scene()->addChild(top, 1);
  auto l = make<TouchListener>();
  l->onBegan = [](const Touch&) -> bool { throw std::runtime_error("touch failed"); };
  dispatcher().addTouchListener(l, top.get());
  h.tap(10, 10);
  EXPECT_EQ(log, (Log{"bottom.began", "bottom.ended"}));
  ASSERT_EQ(capture.errors().size(), 1u);
  EXPECT_EQ(capture.errors()[0].where, "touch began");
}

TEST_F(TouchTest, DragReportsPathInDesignCoordinates) {
  box(h.scene(), "pad", 0, 0);
  h.drag({0, 50}, {100, 50}, 4);
  EXPECT_EQ(log, (Log{"pad.began", "pad.moved25", "pad.moved50", "pad.moved75", "pad.moved100", "pad.ended"}));
}

}  // namespace
}  // namespace engine
