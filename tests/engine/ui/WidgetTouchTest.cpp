/*
 * Drives buttons, panels and scroll views through a live headless scene and checks which touch
 * events reach which widget, and in what order. Each test builds a UiScene, adds widgets, attaches
 * listeners and then sends taps or separate press, move and release steps through the harness.
 * Apart from the highlight and removal tests, results are read from the scene's event list, so
 * record() has to run before the touch. Coordinates are screen points, and each expected hit or
 * miss follows from the sizes, positions and transforms set just before it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/CaseNames.h"

namespace engine::ui {
namespace {

using Events = std::vector<std::string>;

// A 100 x 50 button with its centre at (100, 100), on a plain parent at the origin.
struct HitCase {
  // Printed when the case fails, and also turned into the test's name by ByName. Two descriptions
  // with the same letters and digits would give the same name, which GoogleTest rejects.
  const char* what;
  // Runs after both nodes are in the scene, so it changes a live tree. It must hold a callable:
  // calling an empty std::function throws.
  std::function<void(Node& parent, Widget& button)> setUp;
  Vec2 tap;
  bool hits;
};

// Holds no state of its own; the scene is built in the test body, so cases share nothing.
class HitTestUnderTransforms : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTestUnderTransforms, TapReachesTheButtonOnlyInsideItsTransformedArea) {
  test::UiScene s;
  auto parent = make<Node>();
  s.scene->addChild(parent);
  auto button = Button::create();
  button->setContentSize({100, 50});
  button->setPosition(100, 100);
  parent->addChild(button);
  // The size and position above are the same for all cases; only this call makes them differ.
  GetParam().setUp(*parent, *button);
  s.record(*button, "b");

  s.h.tap(GetParam().tap);

  // A hit must give the full sequence in this order. A miss must leave the list empty, so a stray
  // "began" or "canceled" fails too.
  Events expected = GetParam().hits ? Events{"b.began", "b.ended", "b.click"} : Events{};
  EXPECT_EQ(s.events, expected) << GetParam().what;
}

// For cases that test the button as first placed: x 50..150, y 75..125. The tap at y 126 therefore
// misses by one unit.
void none(Node&, Widget&) {}

// Most changed layouts are tapped both where only the new area lies and where only the old one
// did, so ignoring the transform fails in either direction. With scale 2, (190, 145) lies outside
// the original x 50..150 but inside 0..200. Scale 0 leaves no area, so even the centre has to
// miss.
INSTANTIATE_TEST_SUITE_P(
    Widget, HitTestUnderTransforms,
    ::testing::Values(
        HitCase{"plain, inside", none, {140, 120}, true},
        HitCase{"plain, just outside the top", none, {100, 126}, false},
        // Scale 2: x 0..200, y 50..150.
        HitCase{"scaled, a point only the scaled area covers", [](Node&, Widget& b) { b.setScale(2.f); },
                {190, 145}, true},
        HitCase{"scaled, beyond the scaled area", [](Node&, Widget& b) { b.setScale(2.f); }, {205, 100}, false},
        HitCase{"scaled down to nothing", [](Node&, Widget& b) { b.setScale(0.f); }, {100, 100}, false},
        // Rotated 90 degrees: x 75..125, y 50..150.
        HitCase{"rotated, a point only the rotated area covers", [](Node&, Widget& b) { b.setRotation(90.f); },
                {100, 145}, true},
        HitCase{"rotated, a point only the unrotated area covers", [](Node&, Widget& b) { b.setRotation(90.f); },
                {145, 100}, false},
        // Parent at (500, 300) scaled 0.5: the button spans x 525..575, y 337.5..362.5.
        HitCase{"moved and scaled parent, inside",
                [](Node& p, Widget&) {
                  p.setPosition(500, 300);
                  p.setScale(0.5f);
                },
                {570, 360}, true},
        HitCase{"moved and scaled parent, where the button would be without the parent",
                [](Node& p, Widget&) {
                  p.setPosition(500, 300);
                  p.setScale(0.5f);
                },
                {100, 100}, false},
        HitCase{"moved parent, outside the moved area",
                [](Node& p, Widget&) {
                  p.setPosition(500, 300);
                  p.setScale(0.5f);
                },
                {580, 350}, false}),
    testsupport::ByName());

// The release point decides between "ended" with a click and "canceled"; leaving the button in
// between is not final.
TEST(WidgetTouch, PressedThenReleasedOutsideIsCanceledNotEnded) {
  struct Case {
    const char* what;
    std::vector<Vec2> moves;
    Vec2 release;
    Events expected;
  };
  // Each move adds one "moved", even outside the button, because the pressed widget keeps
  // receiving the touch. The second case has no move at all, so the release position itself must
  // be tested, not the last moved one.
  const Case cases[] = {
      {"released inside", {}, {110, 100}, {"b.began", "b.ended", "b.click"}},
      {"released outside without moving", {}, {300, 300}, {"b.began", "b.canceled"}},
      {"moved out and released outside", {{300, 300}}, {300, 300}, {"b.began", "b.moved", "b.canceled"}},
      {"moved out and back in", {{300, 300}, {100, 100}}, {100, 100},
       {"b.began", "b.moved", "b.moved", "b.ended", "b.click"}},
  };
  for (const Case& c : cases) {
    // A new scene per case, so that events of the previous case don't pile up in the list.
    test::UiScene s;
    auto button = Button::create();
    button->setContentSize({100, 50});
    button->setPosition(100, 100);
    s.scene->addChild(button);
    s.record(*button, "b");

    s.h.press({100, 100});
    EXPECT_TRUE(button->isHighlighted()) << c.what;
    for (Vec2 m : c.moves) s.h.move(m);
    s.h.release(c.release);

    EXPECT_EQ(s.events, c.expected) << c.what;
    // Holds for both outcomes: a canceled press must drop the highlight just as a click does.
    EXPECT_FALSE(button->isHighlighted()) << c.what;
  }
}

// Checks the state between press and release, which the event list doesn't show. The button covers
// x 50..150 and y 75..125, so (400, 400) is off it and (90, 110) is on it again, though not at the
// point first pressed.
TEST(WidgetTouch, HighlightFollowsTheFingerWhilePressed) {
  test::UiScene s;
  auto button = Button::create();
  button->setContentSize({100, 50});
  button->setPosition(100, 100);
  s.scene->addChild(button);

  s.h.press({100, 100});
  EXPECT_TRUE(button->isHighlighted());
  s.h.move({400, 400});
  EXPECT_FALSE(button->isHighlighted());
  s.h.move({90, 110});
  EXPECT_TRUE(button->isHighlighted());
  s.h.release({90, 110});
  EXPECT_FALSE(button->isHighlighted());
}

// Two ways to be disabled: "alone" by its own flag, "inPanel" only through its parent, its own
// flag being left untouched.
TEST(WidgetTouch, DisabledWidgetsAndChildrenOfDisabledPanelsTakeNoTouch) {
  test::UiScene s;
  auto panel = Layout::create();
  panel->setContentSize({400, 400});
  s.scene->addChild(panel);
  auto inPanel = Button::create();
  inPanel->setContentSize({100, 100});
  inPanel->setPosition(100, 100);
  panel->addChild(inPanel);
  auto alone = Button::create();
  alone->setContentSize({100, 100});
  alone->setPosition(600, 100);
  s.scene->addChild(alone);
  s.record(*inPanel, "inPanel");
  s.record(*alone, "alone");

  alone->setEnabled(false);
  panel->setEnabled(false);
  s.h.tap({100, 100});
  s.h.tap({600, 100});
  EXPECT_TRUE(s.events.empty());
  // Disabling also changes the look of the widget, not just its response to touch.
  EXPECT_FALSE(alone->isBright());

  // The same two taps now succeed, which shows that the silence before came from the disabled
  // state and not from badly aimed points.
  alone->setEnabled(true);
  panel->setEnabled(true);
  s.h.tap({100, 100});
  s.h.tap({600, 100});
  EXPECT_EQ(s.events, (Events{"inPanel.began", "inPanel.ended", "inPanel.click", "alone.began", "alone.ended",
                              "alone.click"}));
}

// The mask is added after the button and so lies in front of it. Both cover the tapped point (640,
// 400).
TEST(WidgetTouch, FullScreenMaskSwallowsTouchesOnlyWhenSwallowing) {
  for (bool swallow : {true, false}) {
    test::UiScene s;
    auto below = Button::create();
    below->setContentSize({100, 100});
    below->setPosition(640, 400);
    s.scene->addChild(below);
    auto mask = Layout::create();
    mask->setContentSize({1280, 800});
    mask->setBackgroundColorType(Layout::BackgroundType::Solid);
    mask->setBackgroundColor(Color3B::BLACK);
    mask->setBackgroundColorOpacity(178);
    // A Layout takes no touches until this is set; without it the mask would let the tap through
    // whatever its swallow setting.
    mask->setTouchEnabled(true);
    mask->setSwallowTouches(swallow);
    s.scene->addChild(mask);
    s.record(*below, "below");
    s.record(*mask, "mask");

    s.h.tap({640, 400});

    // Without swallowing, both widgets get the touch, front one first. On release each widget
    // finishes its "ended" and "click" before the next one starts.
    Events expected = swallow ? Events{"mask.began", "mask.ended", "mask.click"}
                              : Events{"mask.began", "below.began", "mask.ended", "mask.click", "below.ended",
                                       "below.click"};
    EXPECT_EQ(s.events, expected) << "swallow " << swallow;
  }
}

// Counterpart of the mask test: the cover is in front too, but touch was never enabled on it, so
// the button gets the whole sequence.
TEST(WidgetTouch, PanelWithoutTouchLetsTouchesThrough) {
  test::UiScene s;
  auto below = Button::create();
  below->setContentSize({100, 100});
  below->setPosition(640, 400);
  s.scene->addChild(below);
  auto cover = Layout::create();
  cover->setContentSize({1280, 800});
  s.scene->addChild(cover);
  s.record(*below, "below");

  s.h.tap({640, 400});
  EXPECT_EQ(s.events, (Events{"below.began", "below.ended", "below.click"}));
}

// Runs the same taps with clipping on and off, so the miss can be put down to clipping alone.
TEST(WidgetTouch, PointClippedAwayByAClippingPanelDoesNotHit) {
  for (bool clipping : {true, false}) {
    test::UiScene s;
    auto panel = Layout::create();
    panel->setContentSize({100, 100});
    panel->setPosition(400, 400);
    panel->setClippingEnabled(clipping);
    s.scene->addChild(panel);
    auto button = Button::create();
    button->setContentSize({300, 300});
    button->setPosition(50, 50);  // spans 250..550 on the screen
    panel->addChild(button);
    s.record(*button, "b");

    s.h.tap({300, 300});  // on the button, outside the panel
    // With clipping the list must be empty; without it the same tap must have been recorded.
    EXPECT_EQ(s.events.empty(), clipping);
    // In the unclipped run the first tap left entries that would spoil the next comparison.
    s.events.clear();
    s.h.tap({450, 450});  // inside both
    EXPECT_EQ(s.events, (Events{"b.began", "b.ended", "b.click"}));
  }
}

// The view covers screen y 100..300 and the item y 70..170, so only y 100..170 of the item can be
// touched. The offset of -400 is the view height less the inner height, 200 - 600.
TEST(WidgetTouch, TapOnAnItemPartClippedAwayByAScrollViewDoesNotReachIt) {
  test::UiScene s;
  auto view = ScrollView::create();
  view->setContentSize({200, 200});
  view->setPosition(100, 100);
  view->setInnerContainerSize({200, 600});  // shows the top: inner y = -400
  s.scene->addChild(view);
  auto item = Button::create();
  item->setContentSize({200, 100});
  item->setPosition(100, 420);  // in the view: y -30..70, so screen y 70..170
  view->getInnerContainer()->addChild(item);
  s.record(*item, "item");
  // The view is recorded as well, so the last check also proves that a tap on the item produces no
  // events for the view.
  s.record(*view, "view");

  s.h.tap({200, 80});  // on the item, but below the view
  EXPECT_TRUE(s.events.empty());

  s.h.tap({200, 150});  // on the visible part
  EXPECT_EQ(s.events, (Events{"item.began", "item.ended", "item.click"}));
}

// Removing a widget from inside its own click callback must not break the touch dispatch still in
// progress.
TEST(WidgetTouch, CallbackMayRemoveTheWidget) {
  test::UiScene s;
  auto button = Button::create();
  button->setContentSize({100, 100});
  button->setPosition(100, 100);
  s.scene->addChild(button);
  int clicks = 0;
  button->addClickEventListener([&](Widget* w) {
    ++clicks;
    w->removeFromParent();
  });
  // Gives up the test's own reference, so that removeFromParent() in the callback may release the
  // last one while the click is being handled.
  button.reset();

  s.h.tap({100, 100});
  // Nothing is left at this point, so the count has to stay at 1.
  s.h.tap({100, 100});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui
