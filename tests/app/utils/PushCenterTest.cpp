/*
 * Exercises event registration, dispatch and removal on a new bus per test, with lambdas that
 * record what they received. A listener is keyed by event name plus tag address, so one tag can
 * serve several events but holds one place in each. Dispatch walks a copy of the list, and an
 * exception from a listener cuts the walk short and reaches the pusher. Null tags take another
 * path: they raise an error that ends the calling code.
 */
#include "app/utils/PushCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/ErrorBoundary.h"
#include "engine/testing/Capture.h"

namespace {

// Only the addresses of these two serve as tags; their values are never read.
int tagA = 0;
int tagB = 0;

TEST(PushCenter, DispatchesInRegistrationOrderWithTheArguments) {
  PushCenter bus;
  std::vector<std::string> calls;
  bus.addListener("e", [&](const EventArgs& args) { calls.push_back(std::string("A").append(std::any_cast<std::string>(args.at(0)))); }, &tagA);
  bus.addListener("e", [&](const EventArgs& args) { calls.push_back(std::string("B").append(std::any_cast<std::string>(args.at(0)))); }, &tagB);
  bus.pushEvent("e", {std::string("x")});
  EXPECT_EQ(calls, (std::vector<std::string>{"Ax", "Bx"}));
  bus.pushEvent("nobody-listens");
  EXPECT_EQ(calls.size(), 2u);
}

TEST(PushCenter, SameTagOncePerEventButForEachEvent) {
  PushCenter bus;
  std::vector<std::string> calls;
  // An id of 0 means the registration was refused, so real ids are non-zero.
  EXPECT_NE(bus.addListener("e", [&](const EventArgs&) { calls.push_back("first"); }, &tagA), 0u);
  EXPECT_EQ(bus.addListener("e", [&](const EventArgs&) { calls.push_back("second"); }, &tagA), 0u);
  bus.addListener("other", [&](const EventArgs&) { calls.push_back("other"); }, &tagA);
  bus.pushEvent("e");
  bus.pushEvent("other");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "other"}));
}

TEST(PushCenter, DispatchWorksOnACopyOfTheList) {
  PushCenter bus;
  std::vector<std::string> calls;
  // Captured by reference, since B's id exists only once A is already registered. The address of
  // calls serves as a third, distinct tag.
  ListenerId second = 0;
  bus.addListener("e", [&](const EventArgs&) {
    calls.push_back("A");
    bus.addListener("e", [&](const EventArgs&) { calls.push_back("late"); }, &calls);
    bus.removeListener(second);
  }, &tagA);
  second = bus.addListener("e", [&](const EventArgs&) { calls.push_back("B"); }, &tagB);
  bus.pushEvent("e");
  // Added during the dispatch: not called; removed during it: still called.
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
  calls.clear();
  // A tries to add "late" again here, but its tag already holds a place for this event, so the
  // list does not grow.
  bus.pushEvent("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "late"}));
}

TEST(PushCenter, RemovalsDropEmptyEventNames) {
  PushCenter bus;
  auto id = bus.addListener("e", [](const EventArgs&) {}, &tagA);
  bus.addListener("f", [](const EventArgs&) {}, &tagA);
  bus.addListener("f", [](const EventArgs&) {}, &tagB);
  bus.removeListener(id);
  EXPECT_EQ(bus.listenerCount("e"), 0u);
  bus.removeListenerByNameAndTag("f", &tagB);
  EXPECT_EQ(bus.listenerCount("f"), 1u);
  bus.addListener("g", [](const EventArgs&) {}, &tagA);
  bus.removeListenersByTag(&tagA);
  EXPECT_EQ(bus.listenerCount("f"), 0u);
  EXPECT_EQ(bus.listenerCount("g"), 0u);
  bus.addListener("g", [](const EventArgs&) {}, &tagB);
  bus.removeAllListeners();
  EXPECT_EQ(bus.listenerCount("g"), 0u);
}

TEST(PushCenter, NullTagIsAnErrorThatAbandonsTheCaller) {
  engine::testing::Capture capture;
  PushCenter bus;
  bool after = false;
  for (const auto& call : std::vector<std::function<void()>>{
           [&] { bus.addListener("e", [](const EventArgs&) {}, nullptr); },
           [&] { bus.removeListenerByNameAndTag("e", nullptr); },
           [&] { bus.removeListenersByTag(nullptr); },
       }) {
    // The boundary catches the error, so the loop can go on to the next call. One error for each
    // of the three calls is what the count below expects.
    engine::guarded("test", [&] {
      call();
      after = true;
    });
  }
  EXPECT_FALSE(after);
  ASSERT_EQ(capture.errors().size(), 3u);
  for (const auto& error : capture.errors()) EXPECT_EQ(error.message, "Tag must not be nil");
  EXPECT_EQ(bus.listenerCount("e"), 0u);
}

TEST(PushCenter, AListenerErrorEndsTheDispatch) {
  PushCenter bus;
  bool secondRan = false;
  bus.addListener("e", [](const EventArgs&) { throw std::runtime_error("boom"); }, &tagA);
  bus.addListener("e", [&](const EventArgs&) { secondRan = true; }, &tagB);
  // With no boundary around the push, the exception arrives here with its own type.
  EXPECT_THROW(bus.pushEvent("e"), std::runtime_error);
  EXPECT_FALSE(secondRan);
}

}  // namespace
