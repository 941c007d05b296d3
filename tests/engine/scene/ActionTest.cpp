/*
 * Runs actions on scene nodes in simulated time and checks what they leave behind. The fixture
 * puts one node in a running scene; a test attaches actions with runAction, then h.advance
 * (seconds) or h.frames (steps of 1/60 s) moves them on. The first tests fix end values and
 * timing, the middle ones combine, repeat, stop and clone actions, and the last ones cover
 * callbacks that throw, start actions or stop them.
 */
#include "engine/scene/Actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// The node is in the running scene before a test starts, because an action on a node outside it
// makes no progress. Both the scene and `node` keep the node alive.
struct ActionTest : ::testing::Test {
  testing::Harness h;
  NodePtr node;
  void SetUp() override {
    h.runScene(make<Scene>());
    node = make<Node>();
    node->setPosition(10, 20);
    h.scene()->addChild(node);
  }
};

// Each action runs for a duration that is no whole number of frames; the end
// value must be exact, not merely close.
TEST_F(ActionTest, EndValuesAreExact) {
  struct Case {
    std::string name;
    std::function<ActionPtr()> action;
    std::function<void(Node&)> check;
  };
  // MoveBy's result is written as the float sum 10.f + 0.1f because the comparison is exact.
  // RotateTo takes the shorter way, so 270 ends as -90, while RotateBy keeps all 725 degrees.
  std::vector<Case> cases = {
      {"MoveTo", [] { return make<MoveTo>(0.37f, Vec2{123.4f, -56.7f}); },
       [](Node& n) { EXPECT_EQ(n.getPosition(), (Vec2{123.4f, -56.7f})); }},
      {"MoveBy", [] { return make<MoveBy>(0.37f, Vec2{0.1f, 0.2f}); },
       [](Node& n) { EXPECT_EQ(n.getPosition(), (Vec2{10.f + 0.1f, 20.f + 0.2f})); }},
      {"ScaleTo", [] { return make<ScaleTo>(0.29f, 0.3f, 1.7f); },
       [](Node& n) { EXPECT_EQ(n.getScaleX(), 0.3f); EXPECT_EQ(n.getScaleY(), 1.7f); }},
      {"ScaleBy", [] { return make<ScaleBy>(0.29f, 3.f); }, [](Node& n) { EXPECT_EQ(n.getScale(), 3.f); }},
      {"RotateTo", [] { return make<RotateTo>(0.31f, 270.f); }, [](Node& n) { EXPECT_EQ(n.getRotation(), -90.f); }},
      {"RotateBy", [] { return make<RotateBy>(0.31f, 725.f); }, [](Node& n) { EXPECT_EQ(n.getRotation(), 725.f); }},
      {"FadeOut", [] { return make<FadeOut>(0.33f); }, [](Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
      {"FadeTo", [] { return make<FadeTo>(0.33f, 77); }, [](Node& n) { EXPECT_EQ(n.getOpacity(), 77); }},
      {"TintTo", [] { return make<TintTo>(0.33f, Color3B{1, 2, 3}); },
       [](Node& n) { EXPECT_EQ(n.getColor(), (Color3B{1, 2, 3})); }},
      {"JumpTo", [] { return make<JumpTo>(0.41f, Vec2{50.5f, 60.25f}, 30.f, 3); },
       [](Node& n) { EXPECT_EQ(n.getPosition(), (Vec2{50.5f, 60.25f})); }},
      {"BezierTo", [] { return make<BezierTo>(0.41f, BezierConfig{{0, 100}, {100, 100}, {77.7f, 1.1f}}); },
       [](Node& n) { EXPECT_EQ(n.getPosition(), (Vec2{77.7f, 1.1f})); }},
      {"EaseBackOut(ScaleTo)", [] { return make<EaseBackOut>(make<ScaleTo>(0.5f, 0.f)); },
       [](Node& n) { EXPECT_EQ(n.getScale(), 0.f); }},
      {"EaseElasticOut(MoveTo)", [] { return make<EaseElasticOut>(make<MoveTo>(0.5f, Vec2{3.3f, 4.4f})); },
       [](Node& n) { EXPECT_EQ(n.getPosition(), (Vec2{3.3f, 4.4f})); }},
      {"Speed(MoveTo)", [] { return make<Speed>(make<MoveTo>(1.f, Vec2{9.9f, 9.9f}), 3.f); },
       [](Node& n) { EXPECT_EQ(n.getPosition(), (Vec2{9.9f, 9.9f})); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one node, so each starts by undoing what the one before changed.
    node->stopAllActions();
    node->setPosition(10, 20);
    node->setScale(1.f);
    node->setRotation(0.f);
    node->setOpacity(255);
    node->setColor(Color3B::WHITE);
    ActionPtr a = node->runAction(c.action());
    // Enough for every case: the longest lasts 0.5 s, and the 1 s move under Speed takes a third
    // of its time at speed 3.
    h.advance(1.0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    c.check(*node);
  }
}

TEST_F(ActionTest, MoveToIsHalfwayAtHalfTime) {
  node->runAction(make<MoveTo>(1.f, Vec2{110, 20}));
  h.advance(0.5);
  EXPECT_NEAR(node->getPositionX(), 60.f, 0.01f);
}

TEST_F(ActionTest, WholeFrameDurationEndsOnItsLastFrame) {
  bool done = false;
  node->runAction(make<Sequence>(make<DelayTime>(0.5f), make<CallFunc>([&] { done = true; })));
  // 0.5 s is 30 frames, and the callback has to run in the frame that ends the delay, not in the
  // one after.
  h.frames(29);
  EXPECT_FALSE(done);
  h.frames(1);
  EXPECT_TRUE(done);
}

TEST_F(ActionTest, ZeroLengthSequenceCompletesInOneFrame) {
  std::vector<int> calls;
  node->runAction(make<Sequence>(make<CallFunc>([&] { calls.push_back(1); }), make<Place>(Vec2{1, 1}),
                                 make<DelayTime>(0.f), make<Hide>(), make<CallFunc>([&] { calls.push_back(2); })));
  h.frames(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(node->getPosition(), (Vec2{1, 1}));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceRunsInOrderAndCallbackAfterDelay) {
  std::vector<double> at;
  node->runAction(make<Sequence>(make<MoveBy>(0.2f, Vec2{10, 0}), make<DelayTime>(0.3f),
                                 make<CallFunc>([&] { at.push_back(h.now()); })));
  h.advance(0.4);
  EXPECT_TRUE(at.empty());
  EXPECT_EQ(node->getPosition(), (Vec2{20, 20}));
  h.advance(0.2);
  ASSERT_EQ(at.size(), 1u);
  // The callback is due at 0.2 + 0.3 = 0.5 s; this window accepts 0.5 to 0.5 + 2/60, up to two
  // frames late.
  EXPECT_NEAR(at[0], 0.5 + 1.0 / 60, 1.0 / 60 + 1e-6);
}

TEST_F(ActionTest, RemoveSelfDuringOwnSequenceIsSafe) {
  // Watches the node without keeping it alive, so its expiry shows that nothing else still holds
  // the node.
  std::weak_ptr<Node> weak = node;
  int after = 0;
  node->runAction(make<Sequence>(make<DelayTime>(0.1f), make<RemoveSelf>(), make<CallFunc>([&] { ++after; })));
  node.reset();  // the scene holds the only reference
  h.advance(0.5);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(after, 0);  // cleanup stopped the rest of the sequence
  EXPECT_EQ(h.scene()->getChildrenCount(), 0u);
}

TEST_F(ActionTest, RemoveSelfInsideSpawnAndRepeatIsSafe) {
  auto other = make<Node>();
  h.scene()->addChild(other);
  // The first pass removes the node while the move beside it and two more passes are still to
  // come, and by then no reference in the test is left.
  other->runAction(make<Repeat>(make<Spawn>(make<RemoveSelf>(), make<MoveBy>(0.1f, Vec2{1, 1})), 3));
  other.reset();
  h.advance(0.5);
  EXPECT_EQ(h.scene()->getChildrenCount(), 1u);  // only `node`
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsForTheLongest) {
  node->setPosition(0, 0);
  auto spawn = make<Spawn>(make<MoveBy>(0.2f, Vec2{10, 0}), make<ScaleTo>(0.5f, 2.f));
  EXPECT_FLOAT_EQ(spawn->getDuration(), 0.5f);
  node->runAction(spawn);
  h.advance(0.3);
  // At 0.3 s the 0.2 s move is over and exact, while the spawn goes on for the scale.
  EXPECT_EQ(node->getPosition(), (Vec2{10, 0}));
  EXPECT_LT(node->getScale(), 2.f);
  h.advance(0.3);
  EXPECT_EQ(node->getScale(), 2.f);
}

TEST_F(ActionTest, RepeatAndRepeatForever) {
  node->setPosition(0, 0);
  int calls = 0;
  node->runAction(make<Repeat>(make<Sequence>(make<MoveBy>(0.1f, Vec2{1, 0}), make<CallFunc>([&] { ++calls; })), 4));
  h.advance(1.0);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(node->getPositionX(), 4.f);

  int loops = 0;
  auto forever = node->runAction(make<RepeatForever>(
      make<Sequence>(make<DelayTime>(0.25f), make<CallFunc>([&] { ++loops; }))));
  h.advance(1.0);
  // 0.25 s is 15 frames, so four loops fill the 60 frames exactly. One lost frame per loop would
  // leave three.
  EXPECT_EQ(loops, 4);
  node->stopAction(forever);
  h.advance(1.0);
  EXPECT_EQ(loops, 4);
}

TEST_F(ActionTest, StopByTagAndCloneForReuse) {
  auto move = make<MoveBy>(1.f, Vec2{100, 0});
  move->setTag(5);
  node->runAction(move);
  auto other = make<Node>();
  h.scene()->addChild(other);
  // The clone keeps its own progress and target: stopping the original halfway leaves it to run
  // the full 100.
  other->runAction(move->clone());
  h.advance(0.5);
  EXPECT_EQ(node->getActionByTag(5), move);
  node->stopActionByTag(5);
  float stoppedAt = node->getPositionX();
  h.advance(1.0);
  EXPECT_EQ(node->getPositionX(), stoppedAt);
  EXPECT_EQ(other->getPositionX(), 100.f);
}

TEST_F(ActionTest, ActionsWaitForStageAndPause) {
  auto off = make<Node>();
  off->runAction(make<MoveTo>(0.5f, Vec2{50, 0}));
  // This second, like the paused one below, is twice the action's length, so progress made off the
  // stage or while paused would show.
  h.advance(1.0);
  EXPECT_EQ(off->getPosition(), (Vec2{0, 0}));
  h.scene()->addChild(off);
  off->pause();
  h.advance(1.0);
  EXPECT_EQ(off->getPosition(), (Vec2{0, 0}));
  off->resume();
  h.advance(1.0);
  EXPECT_EQ(off->getPosition(), (Vec2{50, 0}));
}

TEST_F(ActionTest, MoveByStacksWithOtherMoves) {
  node->setPosition(0, 0);
  node->runAction(make<MoveBy>(0.5f, Vec2{10, 0}));
  // Both change the position in the same frames. If a MoveBy set the position from its own start,
  // one would wipe out the other and the end would be (10, 0) or (0, 10).
  node->runAction(make<MoveBy>(0.5f, Vec2{0, 10}));
  h.advance(1.0);
  EXPECT_EQ(node->getPosition(), (Vec2{10, 10}));
}

TEST_F(ActionTest, ThrowingCallFuncIsReportedAndSequenceGoesOn) {
  testing::Capture capture;
  bool reached = false;
  // The exception must not leave the frame: it is reported once, and the next call still runs in
  // the same frame.
  node->runAction(make<Sequence>(make<CallFunc>([] { throw std::runtime_error("cb"); }),
                                 make<CallFunc>([&] { reached = true; })));
  h.frames(1);
  ASSERT_EQ(capture.errors().size(), 1u);
  EXPECT_EQ(capture.errors()[0].where, "action call");
  EXPECT_TRUE(reached);
}

TEST_F(ActionTest, ActionRunFromACallbackStartsNextFrame) {
  node->setPosition(0, 0);
  // The callback uses up the first frame. The move of 60 px over two frames then gives 30 and 60,
  // so its first step isn't taken in the frame that starts it.
  node->runAction(make<CallFunc>([&] { node->runAction(make<MoveBy>(2.f / 60.f, Vec2{60, 0})); }));
  h.frames(1);
  EXPECT_EQ(node->getPositionX(), 0.f);
  h.frames(1);
  EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3);
  h.frames(1);
  EXPECT_EQ(node->getPositionX(), 60.f);
}

TEST_F(ActionTest, StopAllActionsFromInsideACallback) {
  int later = 0;
  // Stops the sequence whose callback is running as well as the other one, so neither later call
  // may count.
  node->runAction(make<Sequence>(make<CallFunc>([&] { node->stopAllActions(); }), make<DelayTime>(0.1f),
                                 make<CallFunc>([&] { ++later; })));
  node->runAction(make<Sequence>(make<DelayTime>(0.2f), make<CallFunc>([&] { ++later; })));
  h.advance(1.0);
  EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace engine
