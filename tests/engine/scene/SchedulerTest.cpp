/*
 * Covers timers, per-frame updates and next-frame calls, driven by the harness clock in steps of
 * 1/60 s or by direct mainLoop() calls where one long frame is wanted. The fixture puts an empty
 * scene on stage first, because timers that belong to a node count only while that node is on
 * stage. Timers scheduled with a null target belong to no node and run regardless. Most tests
 * count calls through captured locals, while the last ones check object lifetime during dispatch.
 */
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

struct SchedulerTest : ::testing::Test {
  testing::Harness h;
  Scheduler& scheduler() { return h.director().getScheduler(); }
  void SetUp() override { h.runScene(make<Scene>()); }
};

TEST_F(SchedulerTest, NodeTimerCountsOnlyOnceOnStage) {
  auto node = make<Node>();
  int fired = 0;
  node->scheduleOnce([&] { ++fired; }, 0.5f, "once");
  h.advance(1.0);  // off stage: time does not count
  EXPECT_EQ(fired, 0);
  h.scene()->addChild(node);
  // Only time on stage counts: 0.45 s is still short of 0.5 s, and the next step brings it to 0.55
  // s. Had the earlier second counted, the timer would have fired here.
  h.advance(0.45);
  EXPECT_EQ(fired, 0);
  h.advance(0.1);
  EXPECT_EQ(fired, 1);
  h.advance(1.0);
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, NodeTimersDieAtCleanupAndDestruction) {
  auto node = make<Node>();
  h.scene()->addChild(node);
  int ticks = 0, once = 0;
  node->schedule([&](float) { ++ticks; }, 0.1f, "tick");
  node->scheduleOnce([&] { ++once; }, 1.0f, "later");
  h.advance(0.5);
  int before = ticks;
  EXPECT_GT(before, 0);
  node->removeFromParent();  // cleanup
  // Two seconds would cover both the repeating timer and the remaining half second of the single
  // call, so unchanged counts prove that both are gone.
  h.advance(2.0);
  EXPECT_EQ(ticks, before);
  EXPECT_EQ(once, 0);
  EXPECT_FALSE(node->isScheduled("tick"));

  // A node destroyed while it is detached without cleanup also stops its timers.
  auto other = make<Node>();
  h.scene()->addChild(other);
  int otherTicks = 0;
  other->schedule([&](float) { ++otherTicks; }, 0.f, "t");
  h.frames(1);
  other->removeFromParent(false);
  // The scene has already let go of the node, so this drops the last reference. The one tick
  // counted below comes from the frame before the removal.
  other.reset();
  h.frames(3);
  EXPECT_EQ(otherTicks, 1);
}

TEST_F(SchedulerTest, ExitPausesAndReEntryResumes) {
  auto node = make<Node>();
  h.scene()->addChild(node);
  int fired = 0;
  node->scheduleOnce([&] { ++fired; }, 0.5f, "once");
  h.advance(0.3);
  node->removeFromParent(false);
  // Leaving without cleanup keeps the timer and its 0.3 s. This second is not counted, so after
  // re-entry 0.15 s makes 0.45 s and another 0.1 s makes 0.55 s, which fires.
  h.advance(1.0);
  EXPECT_EQ(fired, 0);
  h.scene()->addChild(node);
  h.advance(0.15);
  EXPECT_EQ(fired, 0);
  h.advance(0.1);
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, PauseAndResumeOfNode) {
  auto node = make<Node>();
  h.scene()->addChild(node);
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, 0.f, "t");
  h.frames(2);
  // Pausing keeps the timer registered; the five frames that follow are lost and not made up after
  // resume().
  node->pause();
  h.frames(5);
  EXPECT_EQ(ticks, 2);
  node->resume();
  h.frames(1);
  EXPECT_EQ(ticks, 3);
}

TEST_F(SchedulerTest, ThrowingTimerReportedOnceOthersStillRun) {
  testing::Capture capture;
  int after = 0;
  // Scheduled ahead of "good", so the exception is thrown before the other timer has had its turn
  // in that frame.
  scheduler().scheduleOnce([] { throw std::runtime_error("bad timer"); }, nullptr, 0.f, "bad");
  scheduler().schedule([&](float) { ++after; }, nullptr, 0.f, Scheduler::kRepeatForever, 0.f, "good");
  h.frames(3);
  ASSERT_EQ(capture.errors().size(), 1u);
  EXPECT_EQ(capture.errors()[0].message, "bad timer");
  EXPECT_EQ(capture.errors()[0].where, "delayed call");
  EXPECT_EQ(after, 3);
}

TEST_F(SchedulerTest, ThrowingRepeatingTimerIsReportedEachFireAndKeepsGoing) {
  testing::Capture capture;
  int calls = 0;
  // A repeat count of 2 means three calls, and a call that throws uses up its turn like any other.
  // Five frames therefore give three calls and three reports.
  scheduler().schedule([&](float) {
    ++calls;
    throw std::runtime_error("again");
  }, nullptr, 0.f, 2, 0.f, "r");
  h.frames(5);
  EXPECT_EQ(calls, 3);
  ASSERT_EQ(capture.errors().size(), 3u);
  EXPECT_EQ(capture.errors()[0].where, "timer");
}

TEST_F(SchedulerTest, ScheduledDuringDispatchRunsOnALaterFrame) {
  std::vector<std::string> log;
  std::uint64_t outerFrame = 0;
  scheduler().scheduleOnce([&] {
    outerFrame = h.director().getFrameCount();
    log.push_back("outer");
    scheduler().scheduleOnce([&] { log.push_back("timer@" + std::to_string(h.director().getFrameCount() - outerFrame)); },
                             nullptr, 0.f, "inner");
    // Scheduled after the timer and yet run before it: the order in a frame is next-frame calls,
    // then updates, then timers, whatever the order of registration.
    scheduler().performInNextFrame([&] { log.push_back("next@" + std::to_string(h.director().getFrameCount() - outerFrame)); });
    scheduler().scheduleUpdate("hook", 0, [&](float) { log.push_back("update@" + std::to_string(h.director().getFrameCount() - outerFrame)); });
  }, nullptr, 0.f, "outer");
  h.frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
  h.frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "next@1", "update@1", "timer@1"}));
}

TEST_F(SchedulerTest, RepeatCountIntervalAndDelay) {
  std::vector<std::uint64_t> frames;
  std::uint64_t start = h.director().getFrameCount();
  // The first call comes after the delay alone, not delay plus interval: 1.0 s is frame 60, and
  // each further 0.5 s adds 30 frames.
  scheduler().schedule([&](float) { frames.push_back(h.director().getFrameCount() - start); }, nullptr, 0.5f, 2,
                       1.0f, "r");
  h.advance(5.0);
  // repeat 2 = three fires, on the exact frames despite float frame times.
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{60, 90, 120}));
}

TEST_F(SchedulerTest, LongFrameFiresOnceAndKeepsPhase) {
  std::vector<float> dts;
  scheduler().schedule([&](float dt) { dts.push_back(dt); }, nullptr, 0.1f, Scheduler::kRepeatForever, 0.f, "r");
  // Three whole intervals are used up by a single call, which receives the full 0.35 s as its dt.
  // The remainder of 0.05 s is carried over, so the timer keeps its rhythm.
  h.director().mainLoop(0.35f);  // three intervals in one frame
  ASSERT_EQ(dts.size(), 1u);
  EXPECT_NEAR(dts[0], 0.35f, 1e-6);
  h.director().mainLoop(0.04f);  // 0.05 carried + 0.04 < 0.1
  EXPECT_EQ(dts.size(), 1u);
  // 0.05 + 0.04 + 0.02 = 0.11 s, past the interval of 0.1 s.
  h.director().mainLoop(0.02f);
  EXPECT_EQ(dts.size(), 2u);
}

TEST_F(SchedulerTest, UnscheduleByKeyByNodeAndAll) {
  auto node = make<Node>();
  h.scene()->addChild(node);
  int a = 0, b = 0, g = 0;
  node->schedule([&](float) { ++a; }, 0.f, "a");
  node->schedule([&](float) { ++b; }, 0.f, "b");
  scheduler().schedule([&](float) { ++g; }, nullptr, 0.f, Scheduler::kRepeatForever, 0.f, "g");
  h.frames(1);
  node->unschedule("a");
  h.frames(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  // Clears only what belongs to this node; "g" has no target and goes on to its third call.
  node->unscheduleAllCallbacks();
  h.frames(1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(g, 3);
  scheduler().unscheduleAll();
  h.frames(1);
  EXPECT_EQ(g, 3);
}

TEST_F(SchedulerTest, SameKeyReplacesAndSelfUnscheduleIsSafe) {
  int first = 0, second = 0, self = 0;
  scheduler().schedule([&](float) { ++first; }, nullptr, 0.f, Scheduler::kRepeatForever, 0.f, "k");
  // The same key on the same target replaces the first entry, which had no frame in which to run.
  scheduler().schedule([&](float) { ++second; }, nullptr, 0.f, Scheduler::kRepeatForever, 0.f, "k");
  scheduler().schedule([&](float) {
    ++self;
    // Removes the entry whose callback is running at this moment, so the scheduler must not depend
    // on that entry once the callback returns.
    scheduler().unschedule("self", nullptr);
  }, nullptr, 0.f, Scheduler::kRepeatForever, 0.f, "self");
  h.frames(3);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 3);
  EXPECT_EQ(self, 1);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrder) {
  std::vector<std::string> log;
  struct Updater : Node {
    // A pointer filled in afterwards, because make<Updater>() builds the node without arguments.
    std::vector<std::string>* log;
    std::string tag;
    void update(float) override { log->push_back(tag); }
  };
  auto n = make<Updater>();
  n->log = &log;
  n->tag = "node0";
  h.scene()->addChild(n);
  // Shares priority 0 with "zero" and is registered before it, which decides the tie. Lower
  // priorities run first.
  n->scheduleUpdate(0);
  scheduler().scheduleUpdate("late", 5, [&](float) { log.push_back("late"); });
  scheduler().scheduleUpdate("early", -5, [&](float) { log.push_back("early"); });
  scheduler().scheduleUpdate("zero", 0, [&](float) { log.push_back("zero"); });
  h.frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "node0", "zero", "late"}));
}

TEST_F(SchedulerTest, NodeDestroyedDuringDispatchGetsNoCallback) {
  auto a = make<Node>();
  auto b = make<Node>();
  h.scene()->addChild(a);
  h.scene()->addChild(b);
  int bCalls = 0;
  // A raw pointer, so that the closure does not keep b alive; after the reset below the scene is
  // its only owner.
  Node* bRaw = b.get();
  // Due in the same frame as "victim" and scheduled before it, so b is destroyed while its own
  // timer is waiting in that dispatch.
  a->scheduleOnce([&] { bRaw->removeFromParent(); }, 0.f, "kill");
  b->scheduleOnce([&] { ++bCalls; }, 0.f, "victim");
  b.reset();
  h.frames(2);
  EXPECT_EQ(bCalls, 0);
}

// A node that takes itself off the stage from its own update or timer must
// live until that callback has returned.
struct SelfRemovingNode : Node {
  SelfRemovingNode(bool& running, bool& diedWhileRunning) : running_(running), died_(diedWhileRunning) {}
  ~SelfRemovingNode() override {
    // Both flags live in the test, outside the node, so the verdict can still be read after the
    // node is gone.
    if (running_) died_ = true;
  }
  void update(float) override {
    running_ = true;
    removeFromParent();
    // Reaches the flag through this node, so the scheduler has to hold a reference until update()
    // returns. Otherwise removeFromParent() would free the node one line earlier.
    running_ = false;
  }
  bool& running_;
  bool& died_;
};

TEST_F(SchedulerTest, NodeRemovingItselfInItsOwnCallbackOutlivesTheCall) {
  for (bool fromTimer : {false, true}) {
    bool running = false, diedWhileRunning = false;
    std::weak_ptr<Node> watch;
    {
      auto node = make<SelfRemovingNode>(running, diedWhileRunning);
      watch = node;
      h.scene()->addChild(node);
      if (fromTimer) {
        // The closure takes a raw pointer; an owning one would keep the node alive by itself and
        // hide what is tested.
        Node* self = node.get();
        node->scheduleOnce([self] { self->update(0.f); }, 0.f, "remove");
      } else {
        node->scheduleUpdate();
      }
    }
    h.frames(1);
    EXPECT_TRUE(watch.expired()) << (fromTimer ? "timer" : "update");
    EXPECT_FALSE(diedWhileRunning) << (fromTimer ? "timer" : "update");
  }
}

}  // namespace
}  // namespace engine
