// The per-node task queue on the virtual clock: one task at a time in order,
// each a delay after the previous one, only while the node runs actions.
#include "app/utils/UiUtilTaskQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"

namespace {

using engine::make;
using engine::Node;

// Queues named tasks on a node and steps a virtual clock to see when and in what order they run.
// Tasks made by record append their name and the current time to runs, while running and queued
// read the queue's state from properties on the node itself. The first task starts a runner that
// waits as an action of the node, so the queue moves only while that node's actions do.
class UiUtilTaskQueue : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    node = make<Node>();
    scene->addChild(node);
  }
  UiUtil::Task record(std::string name) {
    return [this, name] { runs.push_back({name, harness.now()}); };
  }
  bool running() const { return node->getPropertyOr<bool>(UiUtil::kTaskRunningKey, false); }
  std::size_t queued() const { return node->getPropertyOr<UiUtil::TaskQueue>(UiUtil::kTaskQueueKey, {}).size(); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& r : runs) out.push_back(r.name);
    return out;
  }

  struct Run {
    std::string name;
    double time;
  };
  std::shared_ptr<Node> node;
  std::vector<Run> runs;
};

TEST_F(UiUtilTaskQueue, RunsOneAtATimeInOrderEachAfterTheDelay) {
  for (const char* name : {"a", "b", "c"}) UiUtil::runTaskOnNode(node.get(), record(name));
  EXPECT_TRUE(running());
  EXPECT_EQ(queued(), 2u) << "the first was taken off to wait";
  EXPECT_TRUE(runs.empty()) << "nothing runs before the delay";
  harness.advance(0.5);
  // Stops the test on a mismatch, which keeps the indexing of runs below within bounds.
  ASSERT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_GE(runs[0].time, UiUtil::kTaskDelay);
  // Tasks run on frames, so a gap may exceed the delay but must not fall short of it.
  for (std::size_t i = 1; i < runs.size(); ++i)
    EXPECT_GE(runs[i].time - runs[i - 1].time, UiUtil::kTaskDelay) << "task " << i;
  EXPECT_FALSE(running());
  EXPECT_EQ(queued(), 0u);
}

TEST_F(UiUtilTaskQueue, ATaskQueuedMeanwhileJoinsTheEnd) {
  UiUtil::runTaskOnNode(node.get(), [this] {
    // Builds a recording task and runs it at once, so the name is logged before the next task is
    // queued.
    record("first")();
    UiUtil::runTaskOnNode(node.get(), record("from inside"));
  });
  UiUtil::runTaskOnNode(node.get(), record("second"));
  // One frame is enough for the first delay but must not let a second task through.
  harness.frames(1);
  EXPECT_EQ(names(), (std::vector<std::string>{"first"}));
  UiUtil::runTaskOnNode(node.get(), record("third"));
  harness.advance(0.5);
  EXPECT_EQ(names(), (std::vector<std::string>{"first", "second", "from inside", "third"}));
  // After the queue ran dry a new task starts the runner again.
  UiUtil::runTaskOnNode(node.get(), record("later"));
  // This works only if the runner cleared its running flag when the queue emptied; otherwise the
  // task would just be stored.
  harness.advance(0.1);
  EXPECT_EQ(runs.back().name, "later");
}

TEST_F(UiUtilTaskQueue, WaitsWhileTheNodeIsOffStage) {
  auto offStage = make<Node>();
  int ran = 0;
  UiUtil::runTaskOnNode(offStage.get(), [&] { ++ran; });
  harness.advance(0.5);
  EXPECT_EQ(ran, 0);
  scene->addChild(offStage);
  harness.advance(0.1);
  EXPECT_EQ(ran, 1);
}

// Task a had left the queue to wait in the action, so stopping the actions loses it. The running
// flag stays set, so c is appended without starting a new runner.
TEST_F(UiUtilTaskQueue, StoppingTheNodesActionsStopsTheQueueForGood) {
  for (const char* name : {"a", "b"}) UiUtil::runTaskOnNode(node.get(), record(name));
  node->stopAllActions();
  UiUtil::runTaskOnNode(node.get(), record("c"));
  harness.advance(1.0);
  EXPECT_TRUE(runs.empty());
  EXPECT_TRUE(running());
  EXPECT_EQ(queued(), 2u) << "b and c wait in the queue";
}

}  // namespace
