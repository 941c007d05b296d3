// The click recogniser's rule under each option, swallowing and removal of
// its listener, and the long-press repeater (release, cancel, leaving the
// stage).
#include "app/utils/UiUtilTouch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "tests/support/CaseNames.h"
#include "engine/ui/Button.h"

namespace {

using engine::make;
using engine::Node;
using engine::Vec2;

// Sends simulated presses, moves, releases and cancels through the harness and records what the
// touch helpers report. Click tests attach a listener to a plain node and compare the names,
// positions or number of its events. Long-press tests attach a callback to a button, advance the
// virtual clock and compare the counts and times of its calls. The callback's return value decides
// whether the repeating goes on. Listeners and callbacks have to be installed before the press,
// since the gesture is followed from its beginning.
class UiUtilTouch : public WidgetTest {
 protected:
  // A node of 200 x 200 at (100, 100).
  std::shared_ptr<Node> target() {
    auto n = make<Node>();
    n->setContentSize({200, 200});
    // The node covers 100..300 on both axes, which the start and end points of the gestures rely
    // on.
    n->setPosition(100, 100);
    scene->addChild(n);
    return n;
  }
};

// One gesture and the event names it should produce, in order. With moves at 0 no move is sent,
// and cancel decides whether the gesture finishes with a cancel or a release at end.
struct Gesture {
  const char* name;
  UiUtil::NodeTouchOptions options;
  Vec2 start;
  int moves;
  Vec2 end;  // the last move goes there too
  bool cancel;
  std::vector<std::string> events;
};

class UiUtilClickRule : public UiUtilTouch, public ::testing::WithParamInterface<Gesture> {};

TEST_P(UiUtilClickRule, PassesOnWhatTheOptionsSay) {
  const Gesture& g = GetParam();
  auto node = target();
  std::vector<std::string> events;
  UiUtil::nodeTouchEvent(node.get(), [&](const UiUtil::NodeTouchEvent& e) { events.push_back(e.name); }, g.options);
  harness.press(g.start);
  // Moves are evenly spaced and the last one lands on end: from (150, 150) to (290, 290) in three
  // moves, x goes through about 196.7, 243.3 and 290. With no moves the loop is skipped, so
  // nothing is divided by zero.
  for (int i = 1; i <= g.moves; ++i) harness.move(g.start + (g.end - g.start) * (float(i) / float(g.moves)));
  if (g.cancel)
    harness.cancel(g.end);
  else
    harness.release(g.end);
  EXPECT_EQ(events, g.events);
}

using Names = std::vector<std::string>;
constexpr UiUtil::NodeTouchOptions kNone{};
// With this option an end inside the node is a click only when it lies less than 15 from the
// start. (159, 162) is 9 and 12 away from (150, 150), exactly 15, and so gives ended.
constexpr UiUtil::NodeTouchOptions kDistance{.distance_check = true};
// The number of moves counts here, not their length: five moves over 50 units still click, while
// six moves over one unit do not.
constexpr UiUtil::NodeTouchOptions kMoves{.move_check = true};
// Everything but the click is held back, so an end outside or a cancel inside reports nothing.
constexpr UiUtil::NodeTouchOptions kClickOnly{.click_only = true};

const Gesture kGestures[] = {
    {"any end inside is a click", kNone, {150, 150}, 3, {290, 290}, false, {"began", "moved", "moved", "moved", "clicked"}},
    {"a tap", kNone, {150, 150}, 0, {150, 150}, false, {"began", "clicked"}},
    {"an end outside is an ended", kNone, {150, 150}, 1, {301, 150}, false, {"began", "moved", "ended"}},
    {"the right border is inside", kNone, {150, 150}, 0, {300, 300}, false, {"began", "clicked"}},
    {"a cancel", kNone, {150, 150}, 1, {160, 150}, true, {"began", "moved", "cancelled"}},
    {"a touch beginning outside is not taken", kNone, {50, 50}, 1, {150, 150}, false, {}},
    {"distance under 15", kDistance, {150, 150}, 1, {150, 164.9f}, false, {"began", "moved", "clicked"}},
    {"distance of 15", kDistance, {150, 150}, 1, {159, 162}, false, {"began", "moved", "ended"}},
    {"five moves", kMoves, {150, 150}, 5, {200, 150}, false, {"began", "moved", "moved", "moved", "moved", "moved", "clicked"}},
    {"six moves", kMoves, {150, 150}, 6, {151, 150}, false,
     {"began", "moved", "moved", "moved", "moved", "moved", "moved", "ended"}},
    {"click only: a click", kClickOnly, {150, 150}, 4, {250, 250}, false, {"clicked"}},
    {"click only: no click", kClickOnly, {150, 150}, 1, {350, 250}, false, {}},
    {"click only: a cancel", kClickOnly, {150, 150}, 1, {150, 250}, true, {}},
};

INSTANTIATE_TEST_SUITE_P(Gestures, UiUtilClickRule, ::testing::ValuesIn(kGestures), testsupport::ByName{});

TEST_F(UiUtilTouch, TheClickCarriesTheEndPosition) {
  auto node = target();
  Vec2 where;
  // Click only, so where is written by the click alone and cannot hold the position of the press.
  UiUtil::nodeTouchEvent(node.get(), [&](const UiUtil::NodeTouchEvent& e) { where = e.point; }, kClickOnly);
  harness.press({150, 150});
  harness.release({180, 210});
  EXPECT_EQ(where, (Vec2{180, 210}));
}

// All three nodes lie under (120, 120), with the child on top. Each tap travels down until a
// listener swallows it, so the counts add up from (0, 0, 1) to (0, 1, 2) and then (1, 2, 3).
TEST_F(UiUtilTouch, TheListenerSwallowsUntilToldOtherwise) {
  auto below = target();
  auto above = target();
  auto child = make<Node>();
  child->setContentSize({50, 50});
  above->addChild(child);
  int belowClicks = 0, aboveClicks = 0, childClicks = 0;
  UiUtil::nodeTouchEvent(below.get(), [&](const auto&) { ++belowClicks; }, kClickOnly);
  UiUtil::nodeTouchEvent(above.get(), [&](const auto&) { ++aboveClicks; }, kClickOnly);
  UiUtil::nodeTouchEvent(child.get(), [&](const auto&) { ++childClicks; }, kClickOnly);
  harness.tap(120, 120);
  EXPECT_EQ(std::tuple(belowClicks, aboveClicks, childClicks), std::tuple(0, 0, 1));
  // Works on the child and what is below it, not on its parent, which therefore stops the next
  // tap.
  UiUtil::setTouchSwallowEnabledRec(child.get(), false);
  harness.tap(120, 120);
  EXPECT_EQ(std::tuple(belowClicks, aboveClicks, childClicks), std::tuple(0, 1, 2)) << "the parent still swallows";
  UiUtil::setTouchSwallowEnabledRec(above.get(), false);
  harness.tap(120, 120);
  EXPECT_EQ(std::tuple(belowClicks, aboveClicks, childClicks), std::tuple(1, 2, 3));
}

TEST_F(UiUtilTouch, RemovingTheListener) {
  auto node = target();
  int clicks = 0;
  auto handle = UiUtil::nodeTouchEvent(node.get(), [&](const auto&) { ++clicks; }, kClickOnly);
  // Both refused removals must leave the listener in place: the tap that follows still has to
  // count.
  EXPECT_FALSE(UiUtil::removeNodeTouchEvent(nullptr, handle));
  EXPECT_FALSE(UiUtil::removeNodeTouchEvent(node.get(), nullptr));
  harness.tap(150, 150);
  EXPECT_TRUE(UiUtil::removeNodeTouchEvent(node.get(), handle));
  harness.tap(150, 150);
  EXPECT_EQ(clicks, 1);
  // Without a node there is nothing to listen on, and the handle comes back empty.
  EXPECT_FALSE(UiUtil::nodeTouchEvent(nullptr, {}));
}

class UiUtilLongPress : public UiUtilTouch {
 protected:
  void SetUp() override {
    UiUtilTouch::SetUp();
    button = engine::ui::Button::create();
    button->setContentSize({100, 100});
    button->setPosition(640, 400);
    scene->addChild(button);
  }
  // The callback records (count, time) and answers `answer(count)`.
  void install(std::function<bool(int)> answer) {
    // The lambda keeps its own copy of answer, because the parameter is gone by the time the
    // button is pressed.
    UiUtil::buttonLongClick(button.get(), [this, answer](int count) {
      calls.push_back({count, harness.now()});
      return answer(count);
    });
  }
  std::vector<int> counts() const {
    std::vector<int> out;
    for (const auto& c : calls) out.push_back(c.count);
    return out;
  }

  struct Call {
    int count;
    double time;
  };
  std::shared_ptr<engine::ui::Button> button;
  std::vector<Call> calls;
};

TEST_F(UiUtilLongPress, CallsAtTheFirstDelayPlusOneRepeatThenEveryRepeat) {
  install([](int) { return true; });
  harness.press({640, 400});
  harness.advance(0.95);
  harness.release({640, 400});
  harness.advance(1.0);
  // Has to stop the test on a wrong count, because the loop below indexes five expected times by
  // the number of calls.
  ASSERT_EQ(counts(), (std::vector<int>{1, 2, 3, 4, 5}));
  const double frame = engine::testing::Harness::kFrame;
  const double expected[] = {0.0, 0.6, 0.7, 0.8, 0.9};
  // Calls land on frames, hence the tolerance of two frames.
  for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_NEAR(calls[i].time, expected[i], 2 * frame) << "call " << i + 1;
}

// The button stays pressed for two seconds, so it is the false answer and not a release that
// prevents the repeats.
TEST_F(UiUtilLongPress, FalseAtTheFirstCallNeverRepeats) {
  install([](int) { return false; });
  harness.press({640, 400});
  harness.advance(2.0);
  EXPECT_EQ(counts(), (std::vector<int>{1}));
}

TEST_F(UiUtilLongPress, FalseLaterStopsTheRepeating) {
  // False is given in the third call itself, so that call is still counted and the fourth is not
  // made.
  install([](int count) { return count < 3; });
  harness.press({640, 400});
  harness.advance(2.0);
  EXPECT_EQ(counts(), (std::vector<int>{1, 2, 3}));
}

TEST_F(UiUtilLongPress, ACancelStopsIt) {
  install([](int) { return true; });
  harness.press({640, 400});
  // At 0.3 the first call has been made and the wait for the second is still on; the cancel has to
  // end that wait too.
  harness.advance(0.3);
  harness.cancel({640, 400});
  harness.advance(1.0);
  EXPECT_EQ(counts(), (std::vector<int>{1}));
  // Stopped while repeating too.
  calls.clear();
  harness.press({640, 400});
  // By 0.75 the calls at 0, 0.6 and 0.7 have been made, counted from 1 again for the new press.
  harness.advance(0.75);
  harness.cancel({640, 400});
  harness.advance(1.0);
  EXPECT_EQ(counts(), (std::vector<int>{1, 2, 3}));
}

TEST_F(UiUtilLongPress, LeavingTheStageStopsIt) {
  install([](int) { return true; });
  harness.press({640, 400});
  harness.advance(0.65);
  // The button is put back later without having been released, so repeating that was merely paused
  // would go on and add a third call. The fixture's pointer keeps the button alive meanwhile.
  button->removeFromParent(false);
  harness.advance(0.5);
  scene->addChild(button);
  harness.advance(1.0);
  EXPECT_EQ(counts(), (std::vector<int>{1, 2}));
}

TEST_F(UiUtilLongPress, APressAfterAReleaseStartsAgainFromOne) {
  install([](int) { return true; });
  harness.press({640, 400});
  harness.advance(0.65);
  harness.release({640, 400});
  // No time passes between release and press, so anything left of the first repeat would mix extra
  // calls into the second series.
  harness.press({640, 400});
  harness.advance(0.65);
  harness.release({640, 400});
  EXPECT_EQ(counts(), (std::vector<int>{1, 2, 1, 2}));
}

}  // namespace
