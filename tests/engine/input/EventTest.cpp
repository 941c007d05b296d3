#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

struct EventTest : ::testing::Test {
  Log log;
  testing::Harness h;
  EventDispatcher& dispatcher() { return EventDispatcher::instance(); }
  void SetUp() override { h.runScene(make<Scene>()); }
  CustomListenerPtr add(const std::string& event, const std::string& tag, int priority) {
    return dispatcher().addCustomListener(event, [this, tag](const CustomEvent&) { log.push_back(tag); }, priority);
  }
};

TEST_F(EventTest, CustomEventsByPriorityThenRegistration) {
  add("go", "p1-first", 1);
  add("go", "p0", 0);
  add("go", "p1-second", 1);
  add("go", "p-5", -5);
  add("other", "other", 0);
  dispatcher().dispatchCustomEvent("go");
  EXPECT_EQ(log, (Log{"p-5", "p0", "p1-first", "p1-second"}));
}

TEST_F(EventTest, CarriesData) {
  int got = 0;
  dispatcher().addCustomListener("n", [&](const CustomEvent& e) { got = std::any_cast<int>(e.data); });
  dispatcher().dispatchCustomEvent("n", 42);
  EXPECT_EQ(got, 42);
  dispatcher().dispatchCustomEvent("nobody");  // no listener: nothing happens
}

TEST_F(EventTest, RemovalAndAdditionDuringDispatch) {
  CustomListenerPtr second;
  dispatcher().addCustomListener("e", [&](const CustomEvent&) {
    log.push_back("first");
    dispatcher().removeListener(second);  // not called any more in this dispatch
    add("e", "added", 0);                 // first called by the next dispatch
  });
  second = add("e", "second", 1);
  add("e", "third", 1);
  dispatcher().dispatchCustomEvent("e");
  EXPECT_EQ(log, (Log{"first", "third"}));
  log.clear();
  dispatcher().dispatchCustomEvent("e");
  EXPECT_EQ(log, (Log{"added", "first", "third"}));  // the second "added" waits again
}

TEST_F(EventTest, RemoveByNameAndByHandleAndSelfRemoval) {
  auto a = add("x", "a", 1);
  add("x", "b", 1);
  add("y", "y", 1);
  CustomListenerPtr self;
  self = dispatcher().addCustomListener("y", [&](const CustomEvent&) {
    log.push_back("self");
    dispatcher().removeListener(self);
  });
  dispatcher().removeListener(a);
  dispatcher().dispatchCustomEvent("x");
  dispatcher().removeCustomListeners("x");
  dispatcher().dispatchCustomEvent("x");
  dispatcher().dispatchCustomEvent("y");
  dispatcher().dispatchCustomEvent("y");
  EXPECT_EQ(log, (Log{"b", "y", "self", "y"}));
  EXPECT_FALSE(a->isRegistered());
}

TEST_F(EventTest, NodeBoundListenerDiesWithCleanup) {
  auto node = make<Node>();
  h.scene()->addChild(node);
  dispatcher().addCustomListener("e", [&](const CustomEvent&) { log.push_back("node"); }, 1, node.get());
  dispatcher().dispatchCustomEvent("e");
  node->removeFromParent();
  dispatcher().dispatchCustomEvent("e");
  EXPECT_EQ(log, (Log{"node"}));
}

TEST_F(EventTest, ThrowingListenerIsReportedAndOthersRun) {
  testing::Capture capture;
  dispatcher().addCustomListener("e", [](const CustomEvent&) { throw std::runtime_error("listener"); }, 0);
  add("e", "after", 1);
  dispatcher().dispatchCustomEvent("e");
  EXPECT_EQ(log, (Log{"after"}));
  ASSERT_EQ(capture.errors().size(), 1u);
  EXPECT_EQ(capture.errors()[0].where, "custom event");
}

TEST_F(EventTest, KeyboardListenersFollowTheirNode) {
  auto node = make<Node>();
  h.scene()->addChild(node);
  auto onNode = make<KeyboardListener>();
  onNode->onPressed = [&](KeyCode k) { log.push_back("down:" + std::string(keyName(k))); };
  onNode->onReleased = [&](KeyCode k) { log.push_back("up:" + std::string(keyName(k))); };
  dispatcher().addKeyboardListener(onNode, node.get());
  auto global = make<KeyboardListener>();
  global->onPressed = [&](KeyCode) { log.push_back("global"); };
  dispatcher().addKeyboardListener(global);

  h.key(KeyCode::DpadCenter);
  node->removeFromParent();
  h.key(KeyCode::Back);
  EXPECT_EQ(log, (Log{"down:DpadCenter", "global", "up:DpadCenter", "global"}));
}

TEST(KeyCode, EveryCodeHasItsOwnName) {
  std::vector<std::string_view> seen;
  for (int i = 0; i <= static_cast<int>(KeyCode::Other); ++i) {
    std::string_view name = keyName(static_cast<KeyCode>(i));
    EXPECT_FALSE(name.empty()) << i;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), name), 0) << name;
    seen.push_back(name);
  }
  EXPECT_EQ(keyName(KeyCode::Z), "Z");
  EXPECT_EQ(keyName(KeyCode::Digit9), "Digit9");
}

}  // namespace
}  // namespace engine
