/*
 * Checks scrolling by jumps, drags, flings, bounces and timed moves, along with the events they
 * send. The fixture's container is 800 higher than the view, so its y runs from -800 at the top to
 * 0 at the bottom, and dragging the finger upwards raises it. Tests drive simulated touches and
 * time through the shared scene, then compare the container's position and the recorded events.
 * Inertia is on and bounce is off unless a test changes them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {
namespace {

using Kinds = std::vector<ScrollEventType>;

int count(const Kinds& kinds, ScrollEventType k) {
  return static_cast<int>(std::count(kinds.begin(), kinds.end(), k));
}

// A 200 x 200 vertical view at (100, 100) over 200 x 1000 of content.
struct ScrollViewTest : ::testing::Test {
  test::UiScene s;
  ScrollViewPtr view = ScrollView::create();
  // Tests clear this between steps so that a count covers just the step that follows.
  Kinds kinds;

  // The container's size is set before the listener is added, so whatever the setup reports stays
  // out of kinds.
  void SetUp() override {
    view->setContentSize({200, 200});
    view->setPosition(100, 100);
    view->setInnerContainerSize({200, 1000});
    view->addEventListener([this](ScrollView*, ScrollEventType t) { kinds.push_back(t); });
    s.scene->addChild(view);
  }
  // The container's bottom edge relative to the view's bottom: -800 shows the top of the content,
  // 0 its end.
  float innerY() const { return view->getInnerContainerPosition().y; }
};

TEST_F(ScrollViewTest, StartsAtTheTopAndGrowsTheContainerToTheView) {
  EXPECT_FLOAT_EQ(innerY(), -800.f);
  // The container is never smaller than the view. Asking for 50 x 50 gives 200 x 200, which leaves
  // no range and puts it at 0.
  view->setInnerContainerSize({50, 50});
  EXPECT_EQ(view->getInnerContainerSize(), (Size{200, 200}));
  EXPECT_FLOAT_EQ(innerY(), 0.f);
}

TEST_F(ScrollViewTest, ResizingTheContainerKeepsItsTopEdgeInPlace) {
  view->jumpToPosition({0, -500});  // content top at 500 above the view's top
  // The top edge is at -500 + 1000 = 500 in the view's coordinates. With a height of 1200 the
  // container has to move down to -700 to keep it there, so the visible content does not shift.
  view->setInnerContainerSize({200, 1200});
  EXPECT_FLOAT_EQ(innerY(), -700.f);
}

TEST_F(ScrollViewTest, JumpToPercentVerticalCountsFromTheTop) {
  struct Case {
    float percent, y;
  };
  // The position is -800 + 800 * percent / 100, so 25 gives -600. Values outside 0 to 100 end at
  // the nearer edge, and reading the percentage back gives the clamped value.
  for (Case c : {Case{0, -800}, Case{25, -600}, Case{50, -400}, Case{100, 0}, Case{-10, -800}, Case{140, 0}}) {
    view->jumpToPercentVertical(c.percent);
    EXPECT_FLOAT_EQ(innerY(), c.y) << c.percent;
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), std::clamp(c.percent, 0.f, 100.f)) << c.percent;
  }
}

TEST_F(ScrollViewTest, JumpsSendScrollEventsAndEdgeEvents) {
  view->jumpToPercentVertical(50);
  // The exact comparison also shows that a stop in mid-range sends no edge event.
  EXPECT_EQ(kinds, (Kinds{ScrollEventType::Scrolling, ScrollEventType::ContainerMoved}));
  kinds.clear();
  view->jumpToBottom();
  EXPECT_EQ(count(kinds, ScrollEventType::ScrollToBottom), 1);
  kinds.clear();
  view->jumpToTop();
  EXPECT_EQ(count(kinds, ScrollEventType::ScrollToTop), 1);
  kinds.clear();
  // A jump to where the view already is still counts as a move.
  view->jumpToTop();
  EXPECT_EQ(count(kinds, ScrollEventType::ContainerMoved), 1);
}

// Events come from the view's own scrolling calls. The percentage is read from the container's
// actual position, so it still follows: (800 - 300) / 800 is 62.5 percent.
TEST_F(ScrollViewTest, MovingTheInnerContainerItselfSendsNothing) {
  view->getInnerContainer()->setPosition(0, -300);
  EXPECT_TRUE(kinds.empty());
  EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 62.5f);
}

TEST_F(ScrollViewTest, HorizontalPercentCountsFromTheLeft) {
  view->setDirection(ScrollDirection::Horizontal);
  view->setInnerContainerSize({1000, 200});
  view->jumpToPercentHorizontal(50);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -400.f);
  EXPECT_FLOAT_EQ(view->getScrolledPercentHorizontal(), 50.f);
  view->jumpToPercentHorizontal(100);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -800.f);
}

// With container and view equal in size the range is 0, and a plain division by it would not give
// a usable number.
TEST_F(ScrollViewTest, AViewThatCannotScrollReportsZeroPercent) {
  view->setInnerContainerSize({200, 200});
  EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0.f);
  EXPECT_FLOAT_EQ(view->getScrolledPercentHorizontal(), 0.f);
}

TEST_F(ScrollViewTest, DragMovesTheContentWithTheFingerAlongItsDirectionOnly) {
  view->setInertiaScrollEnabled(false);
  s.h.press({200, 200});
  s.h.move({230, 260});
  // A frame passes between the moves, so they arrive as separate steps. Each sends one pair of
  // events, and the release at the last point adds none.
  s.h.frames(1);
  s.h.move({230, 300});
  s.h.release({230, 300});
  // The finger rose by 60 and then 40, so the container goes from -800 to -700. The 30 sideways is
  // ignored.
  EXPECT_FLOAT_EQ(innerY(), -700.f);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0.f);
  EXPECT_EQ(count(kinds, ScrollEventType::Scrolling), 2);
  EXPECT_EQ(count(kinds, ScrollEventType::ContainerMoved), 2);
}

TEST_F(ScrollViewTest, DragStopsAtTheEdgesWithoutBounce) {
  view->setInertiaScrollEnabled(false);
  s.h.drag({200, 200}, {200, 100}, 5);  // pulls the top further down
  EXPECT_FLOAT_EQ(innerY(), -800.f);
}

TEST_F(ScrollViewTest, FlingKeepsScrollingThenSlowsToAStopInsideTheRange) {
  s.h.drag({200, 120}, {200, 280}, 4);
  float atRelease = innerY();
  // The drag itself accounts for exactly 160. What comes after is the fling.
  EXPECT_FLOAT_EQ(atRelease, -640.f);
  s.h.frames(2);
  EXPECT_GT(innerY(), atRelease);
  // Cleared while the fling is still running, so the single AutoscrollEnded counted below is the
  // one sent when it comes to rest.
  kinds.clear();
  s.h.advance(3.0);
  EXPECT_FALSE(view->isAutoScrolling());
  float resting = innerY();
  EXPECT_GT(resting, atRelease + 50.f);
  EXPECT_LE(resting, 0.f);
  EXPECT_EQ(count(kinds, ScrollEventType::AutoscrollEnded), 1);
  s.h.advance(0.5);
  EXPECT_FLOAT_EQ(innerY(), resting);
}

TEST_F(ScrollViewTest, FlingWithoutBounceStopsAtTheEdge) {
  // 95 percent is y = -40, so the drag of 160 already reaches the edge and the fling has nowhere
  // left to go.
  view->jumpToPercentVertical(95);
  s.h.drag({200, 120}, {200, 280}, 4);
  s.h.advance(3.0);
  EXPECT_FLOAT_EQ(innerY(), 0.f);
}

TEST_F(ScrollViewTest, NoFlingWhenTheFingerRestsBeforeRelease) {
  s.h.press({200, 120});
  for (int i = 1; i <= 4; ++i) {
    s.h.move({200, 120.f + 40.f * i});
    s.h.frames(1);
  }
  // The moves alone would be fast enough for a fling. Half a second of rest before the release
  // makes the recent speed zero.
  s.h.advance(0.5);
  s.h.release({200, 280});
  float atRelease = innerY();
  s.h.advance(1.0);
  EXPECT_FLOAT_EQ(innerY(), atRelease);
}

TEST_F(ScrollViewTest, BounceBackFromBeyondTheTopEdge) {
  view->setBounceEnabled(true);
  view->setInertiaScrollEnabled(false);
  s.h.drag({200, 250}, {200, 150}, 5);  // 100 down: beyond the top
  // Beyond the edge the content lags behind the finger: a pull of 100 lands near -850, between the
  // two limits checked.
  EXPECT_LT(innerY(), -800.f);
  EXPECT_GT(innerY(), -900.f);  // the part beyond the edge follows half-way
  EXPECT_EQ(count(kinds, ScrollEventType::BounceTop), 1);
  EXPECT_TRUE(view->isAutoScrolling());
  kinds.clear();
  // The extra 0.05 seconds let the last frame of the bounce run, after which the position is
  // exactly the edge again.
  s.h.advance(ScrollView::kBounceTime + 0.05);
  EXPECT_FLOAT_EQ(innerY(), -800.f);
  EXPECT_EQ(count(kinds, ScrollEventType::AutoscrollEnded), 1);
}

TEST_F(ScrollViewTest, ScrollToPercentMovesOverTimeAndEndsOnce) {
  view->scrollToPercentVertical(100, 0.5f, false);
  s.h.advance(0.25);
  // Half the time should cover half of the 800. The tolerance of 40 matches 25 milliseconds at
  // this speed, enough for time advancing in whole frames.
  EXPECT_NEAR(innerY(), -400.f, 40.f);
  EXPECT_EQ(count(kinds, ScrollEventType::AutoscrollEnded), 0);
  s.h.advance(0.4);
  EXPECT_FLOAT_EQ(innerY(), 0.f);
  EXPECT_EQ(count(kinds, ScrollEventType::AutoscrollEnded), 1);
  EXPECT_EQ(count(kinds, ScrollEventType::ScrollToBottom), 1);
}

TEST_F(ScrollViewTest, APressStopsAnAutomaticScroll) {
  view->scrollToBottom(1.f);
  s.h.advance(0.2);
  // The finger stays down without moving, so any change of position afterwards could only come
  // from the automatic scroll.
  s.h.press({200, 200});
  float y = innerY();
  s.h.advance(0.5);
  EXPECT_FLOAT_EQ(innerY(), y);
  s.h.release({200, 200});
}

TEST_F(ScrollViewTest, DragThatBeginsOnAButtonScrollsAndCancelsTheButton) {
  view->setInertiaScrollEnabled(false);
  auto button = Button::create();
  button->setContentSize({200, 100});
  // In the container the button covers y 800 to 900. With the container at -800 and the view at
  // 100, that is 100 to 200 on screen.
  button->setPosition(100, 850);  // on screen: y 100..200 of the 100..300 view... centre 150
  view->getInnerContainer()->addChild(button);
  s.record(*button, "b");

  s.h.drag({200, 150}, {200, 250}, 5);

  EXPECT_FLOAT_EQ(innerY(), -700.f);
  ASSERT_FALSE(s.events.empty());
  EXPECT_EQ(s.events.front(), "b.began");
  // Once the view takes the touch over as a drag, the button gets a cancel instead of a click, so
  // scrolling over a button does not trigger it.
  EXPECT_EQ(s.events.back(), "b.canceled");
  EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ScrollViewTest, SmallWobbleOnAButtonStillClicksIt) {
  auto button = Button::create();
  button->setContentSize({200, 100});
  button->setPosition(100, 850);
  view->getInnerContainer()->addChild(button);
  s.record(*button, "b");

  // Five pixels are too few to count as a drag, so the touch stays with the button and ends as a
  // click.
  s.h.drag({200, 150}, {200, 155}, 2);
  EXPECT_EQ(s.events.back(), "b.click");
}

TEST_F(ScrollViewTest, ScaledViewScrollsByItsOwnUnits) {
  view->setInertiaScrollEnabled(false);
  view->setScale(2.f);  // 100 screen pixels are 50 of the view's
  // Touches arrive in screen coordinates and are converted to the view's own: 100 / 2 = 50, which
  // takes -800 to -750.
  s.h.drag({300, 200}, {300, 300}, 4);
  EXPECT_FLOAT_EQ(innerY(), -750.f);
}

TEST_F(ScrollViewTest, CloneCopiesTheContentAndTheScroll) {
  auto item = Button::create();
  item->setName("Button_item");
  item->setContentSize({50, 50});
  view->getInnerContainer()->addChild(item);
  // The scroll position is moved away from the start so that a copy which merely began at the top
  // would fail.
  view->jumpToPercentVertical(50);
  auto copy = std::dynamic_pointer_cast<ScrollView>(view->clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->getInnerContainerSize(), (Size{200, 1000}));
  EXPECT_FLOAT_EQ(copy->getInnerContainerPosition().y, -400.f);
  ASSERT_EQ(copy->getInnerContainer()->getChildrenCount(), 1u);
  EXPECT_EQ(copy->getInnerContainer()->getChildren()[0]->getName(), "Button_item");
}

}  // namespace
}  // namespace engine::ui
