/*
 * Exercises the test support itself: node lookup by name and path, the harness that plays frames
 * on a virtual clock, and the capture of log lines and errors. The harness tests compare the
 * director's frame count with the clocks, because both must move together for timed tests to be
 * exact. Scoped blocks end one harness or capture before the checks that follow, so those checks
 * see what its destructor, or the next constructor, leaves in the process-wide director,
 * dispatcher and log sink.
 */
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/input/EventDispatcher.h"
#include "engine/testing/Capture.h"

namespace engine::testing {
namespace {

// The parent keeps the node alive, so a caller may drop the returned pointer, as the "inner" node
// below shows.
NodePtr named(Node* parent, const std::string& name) {
  auto n = make<Node>();
  n->setName(name);
  parent->addChild(n);
  return n;
}

TEST(Find, DepthFirstFirstMatchAndPaths) {
  auto root = make<Node>();
  auto a = named(root.get(), "a");
  auto deep = named(named(a.get(), "inner").get(), "target");
  auto late = named(root.get(), "target");
  // The search goes down through "a" before it looks at the root's second child, so the deeper
  // node wins.
  EXPECT_EQ(findByName(root.get(), "target"), deep.get());
  EXPECT_EQ(findByName(root.get(), "missing"), nullptr);
  EXPECT_EQ(findByName(nullptr, "a"), nullptr);
  EXPECT_EQ(findByPath(root.get(), "a/inner/target"), deep.get());
  EXPECT_EQ(findByPath(root.get(), "target"), late.get());
  // Each path part has to be a direct child; "target" sits under "inner", not under "a".
  EXPECT_EQ(findByPath(root.get(), "a/target"), nullptr);
  EXPECT_EQ(findAs<Node>(root.get(), "a"), a.get());
}

TEST(Harness, AdvancePlaysWholeFramesAndVirtualTime) {
  Harness h;
  h.runScene(make<Scene>());
  std::uint64_t before = h.director().getFrameCount();
  h.advance(0.5);
  EXPECT_EQ(h.director().getFrameCount() - before, 30u);
  h.advance(0.001);  // any positive time plays a frame
  EXPECT_EQ(h.director().getFrameCount() - before, 31u);
  // The clocks count from the harness's start, so the frame played by runScene adds to the 31: 1 +
  // 30 + 1 = 32.
  EXPECT_NEAR(clock::wallSeconds() - Harness::kStartWallSeconds, 32.0 / 60.0, 1e-6);
  EXPECT_NEAR(clock::frameSeconds(), 32.0 / 60.0, 1e-5);
}

TEST(Harness, EachHarnessStartsFresh) {
  {
    Harness h;
    h.runScene(make<Scene>());
    h.director().setVisibleSize({800, 600});
    EventDispatcher::instance().addCustomListener("e", [](const CustomEvent&) { FAIL() << "stale listener"; });
    h.frames(10);
  }
  Harness h;
  EXPECT_EQ(h.director().getRunningScene(), nullptr);
  EXPECT_EQ(h.director().getFrameCount(), 0u);
  EXPECT_EQ(h.director().getVisibleSize(), Director::kDefaultVisibleSize);
  EXPECT_EQ(clock::frameSeconds(), 0.0);
  // Had the first harness's listener survived, this dispatch would run its FAIL().
  EventDispatcher::instance().dispatchCustomEvent("e");
}

TEST(Capture, CollectsLogAndErrorsThenRestoresDefaults) {
  {
    Capture c;
    log::info("hello there");
    reportError("bad", "timer");
    EXPECT_TRUE(c.logged("hello"));
    EXPECT_FALSE(c.logged("absent"));
    ASSERT_EQ(c.errors().size(), 1u);
    EXPECT_EQ(c.errors()[0].where, "timer");
    EXPECT_TRUE(c.lines().size() == 1u);  // the error went to the handler, not the log
  }
  // Defaults again: an error reaches the log sink.
  std::vector<std::string> lines;
  log::setSink([&](log::Level, std::string_view t) { lines.emplace_back(t); });
  reportError("after", "x");
  // The sink refers to the local vector, so it must go before the vector does.
  log::setSink({});
  EXPECT_EQ(lines, (std::vector<std::string>{"x: after"}));
}

}  // namespace
}  // namespace engine::testing
