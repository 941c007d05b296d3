// The walk-through player, step by step, on the harness's virtual clock.
#include "engine/testing/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/input/EventDispatcher.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"

namespace engine::testing {
namespace {

// A screen list the tests can replace before they play a script. The order matters: entries are
// searched from the front and named in that order in failure messages, so the topmost popup goes
// first.
struct ListedScreens : OpenScreens {
  std::vector<OpenScreen> list;
  std::vector<OpenScreen> openScreens() const override { return list; }
};

// A touchable 200 x 100 widget centred at `centre` that records its touches.
struct Probe {
  ui::WidgetPtr widget = ui::Widget::create();
  // The frame number lets a test check how many frames lie between press and release.
  std::vector<std::pair<ui::TouchEventType, std::uint64_t>> events;  // with the frame
  std::vector<Vec2> moves;
  int clicks = 0;

  // The listeners capture this, so a Probe must stay where it is for as long as touches can reach
  // its widget. At the default centre the widget covers x 200 to 400 and y 150 to 250.
  Probe(Node* parent, const std::string& name, Vec2 centre = {300.f, 200.f}) {
    widget->setName(name);
    widget->setContentSize({200.f, 100.f});
    widget->setAnchorPoint({0.5f, 0.5f});
    widget->setPosition(centre);
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([this](ui::Widget* w, ui::TouchEventType type) {
      events.push_back({type, Director::instance().getFrameCount()});
      // The position is copied at each move, because the widget is asked only for its current one.
      if (type == ui::TouchEventType::Moved) moves.push_back(w->getTouchMovePosition());
    });
    widget->addClickEventListener([this](ui::Widget*) { ++clicks; });
    parent->addChild(widget);
  }
};

class ScriptPlayerTest : public ::testing::Test {
 protected:
  // The members declared below are already built when this body runs, so the harness and the scene
  // can be used here.
  ScriptPlayerTest() {
    harness.runScene(scene);
    screens->list = {{"TestScene", scene.get()}};
  }

  // Parses the script and plays it frame by frame until it ends (at most
  // `limit` seconds); returns the frames played.
  int play(const char* text, double limit = 10.0) {
    auto parsed = parsePlayScript(text);
    EXPECT_TRUE(parsed.script) << parsed.reason;
    // The player is given the screens and the hook here, so a test has to set shot before it calls
    // play(). The player stays in the fixture afterwards for checks on its exit code and failure.
    player = std::make_unique<ScriptPlayer>(std::move(*parsed.script), screens, shot);
    int frames = 0;
    // The end is checked before the first frame, so an empty script plays none. The default limit
    // of 10 seconds allows 600 frames and keeps a stuck script from hanging the test.
    while (!player->ended() && frames < limit * 60) {
      // The harness frame comes first, so what the player sends is stamped with the number of the
      // frame just played.
      harness.frames(1);
      player->frame(Harness::kFrame);
      ++frames;
    }
    return frames;
  }

  // Members are built from top to bottom and destroyed in reverse: the player goes first, and the
  // capture still takes log lines while the harness shuts down.
  Capture capture;
  Harness harness;
  ScenePtr scene = make<Scene>();
  std::shared_ptr<ListedScreens> screens = std::make_shared<ListedScreens>();
  ScriptPlayer::ShotHook shot;
  std::unique_ptr<ScriptPlayer> player;
};

// The press falls on the first frame and the release on the second, which makes the two frames
// that play() returns.
TEST_F(ScriptPlayerTest, TapByNamePressesAtTheCentreAndReleasesAFrameLater) {
  Probe ok(scene.get(), "ok", {300.f, 200.f});
  EXPECT_EQ(play("tap ok"), 2);
  EXPECT_EQ(player->exitCode(), 0);
  ASSERT_EQ(ok.events.size(), 2u);
  EXPECT_EQ(ok.events[0].first, ui::TouchEventType::Began);
  EXPECT_EQ(ok.events[1].first, ui::TouchEventType::Ended);
  EXPECT_EQ(ok.events[1].second, ok.events[0].second + 1);
  EXPECT_EQ(ok.widget->getTouchBeganPosition(), Vec2(300.f, 200.f));
  EXPECT_EQ(ok.clicks, 1);
}

TEST_F(ScriptPlayerTest, TapAtDesignCoordinates) {
  Probe ok(scene.get(), "ok", {300.f, 200.f});
  // The first point is inside the widget but not at its centre, which shows that the given point
  // is used. The second hits nothing and still succeeds, because a tap at coordinates looks for no
  // node.
  play("tap 380 240\ntap 600 600");
  EXPECT_EQ(player->exitCode(), 0);
  EXPECT_EQ(ok.clicks, 1);
  // Still the first tap's point, since the second never reached the widget.
  EXPECT_EQ(ok.widget->getTouchEndPosition(), Vec2(380.f, 240.f));
}

TEST_F(ScriptPlayerTest, WaitPassesGameTimeBeforeTheNextStep) {
  Probe ok(scene.get(), "ok");
  const auto start = harness.director().getFrameCount();
  play("wait 1\ntap ok\nwait 0\nwait 0.5");
  ASSERT_FALSE(ok.events.empty());
  // The first frame plays the wait's start; 60 more frames make a second.
  EXPECT_EQ(ok.events[0].second - start, 61u);
  // The tap presses on frame 61, the same frame in which the wait ends, and releases on frame 62.
  // "wait 0" takes no frame of its own, so the half second also starts on frame 62 and ends on
  // frame 92.
  EXPECT_EQ(harness.director().getFrameCount() - start, 61u + 1u + 30u);
}

// Makes a panel with its lower left corner at the origin given; clip decides whether children
// outside its area count as hidden.
ui::LayoutPtr panelAt(Node& parent, Vec2 origin, Size size, bool clip) {
  auto panel = ui::Layout::create();
  panel->setPosition(origin);
  panel->setContentSize(size);
  panel->setClippingEnabled(clip);
  parent.addChild(panel);
  return panel;
}

// Makes a 100 x 100 touchable widget that would be found as it stands. A case then changes one
// thing about it through the returned pointer, so a refusal has one cause.
ui::WidgetPtr targetAt(Node& parent, Vec2 centre) {
  auto w = ui::Widget::create();
  w->setName("target");
  w->setContentSize({100.f, 100.f});
  w->setAnchorPoint({0.5f, 0.5f});
  w->setPosition(centre);
  w->setTouchEnabled(true);
  parent.addChild(w);
  return w;
}

struct TapCase {
  const char* name;
  std::function<void(Node& scene)> build;  // adds nodes named "target"
  bool found;
};

// Prints the case name on failure, as a std::function has no readable form.
void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }

// Adds the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class TapTargetRules : public ScriptPlayerTest, public ::testing::WithParamInterface<TapCase> {};

// Each case builds one or more nodes named "target"; a found target is clicked.
TEST_P(TapTargetRules, TapsOnlyAVisibleTouchableNode) {
  // The nodes must be in the scene before play(), which searches for them as it runs the step.
  GetParam().build(*scene);
  play("tap target");
  EXPECT_EQ(player->failed(), !GetParam().found) << player->failure();
  if (!GetParam().found) {
    // The message is the same whatever the cause, hidden, clipped, disabled or off the screen.
    EXPECT_EQ(player->failure(), "play: line 1: no visible, touchable node named \"target\" (open: TestScene)");
  }
}

// The centre decides, not the outline. A target at x 1300 spans 1250 to 1350 and so still shows a
// strip on the 1280 wide screen, yet it is refused; one centred exactly on 1280 is accepted.
// Likewise a centre at x 350 lies outside a clipping panel 300 wide, and the same centre is fine
// when the panel doesn't clip.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapTargetRules,
    ::testing::Values(
        TapCase{"Shown", [](Node& s) { targetAt(s, {640, 400}); }, true},
        TapCase{"Hidden", [](Node& s) { targetAt(s, {640, 400})->setVisible(false); }, false},
        TapCase{"UnderAHiddenAncestor",
                [](Node& s) {
                  // The target's own visible flag stays on, so the search has to look at its
                  // ancestors too.
                  auto group = make<Node>();
                  s.addChild(group);
                  targetAt(*group, {640, 400});
                  group->setVisible(false);
                },
                false},
        TapCase{"CentreOffTheScreen", [](Node& s) { targetAt(s, {1300, 400}); }, false},
        TapCase{"CentreOnTheScreenEdge", [](Node& s) { targetAt(s, {1280, 400}); }, true},
        TapCase{"CentreClippedAwayByAPanel",
                [](Node& s) { targetAt(*panelAt(s, {0, 0}, {300, 300}, true), {350, 150}); }, false},
        TapCase{"InsideAClippingPanel",
                [](Node& s) { targetAt(*panelAt(s, {0, 0}, {300, 300}, true), {150, 150}); }, true},
        TapCase{"OutsideANonClippingPanel",
                [](Node& s) { targetAt(*panelAt(s, {0, 0}, {300, 300}, false), {350, 150}); }, true},
        TapCase{"OutsideAClippingNodesStencil",
                [](Node& s) {
                  // The stencil sits around (100, 100), far from the target's centre at (640,
                  // 400), so nothing is drawn there.
                  auto stencil = Sprite::createWithTexture(Texture::white());
                  stencil->setScale(100.f);
                  stencil->setPosition(100, 100);
                  auto clip = ClippingNode::create(stencil);
                  s.addChild(clip);
                  targetAt(*clip, {640, 400});
                },
                false},
        TapCase{"InsideAnInvertedStencilsHole",
                [](Node& s) {
                  auto stencil = Sprite::createWithTexture(Texture::white());
                  stencil->setScale(200.f);
                  stencil->setPosition(640, 400);
                  auto clip = ClippingNode::create(stencil);
                  // Inverting keeps what is outside the stencil. The target's centre is the
                  // stencil's centre, so it falls in the hole.
                  clip->setInverted(true);
                  s.addChild(clip);
                  targetAt(*clip, {640, 400});
                },
                false},
        TapCase{"Disabled", [](Node& s) { targetAt(s, {640, 400})->setEnabled(false); }, false},
        TapCase{"UnderADisabledWidget",
                [](Node& s) {
                  // The panel covers the screen and doesn't clip, which leaves its disabled state
                  // as the only ground for refusal.
                  auto panel = panelAt(s, {0, 0}, {1280, 800}, false);
                  targetAt(*panel, {640, 400});
                  panel->setEnabled(false);
                },
                false},
        TapCase{"TakesNoTouches", [](Node& s) { targetAt(s, {640, 400})->setTouchEnabled(false); }, false},
        TapCase{"PlainNodeAroundATouchableWidget",
                [](Node& s) {
                  // A plain node takes no touches itself; it counts when a touchable widget inside
                  // it covers its centre. The group's centre is 590 + 50, 350 + 50 = (640, 400),
                  // and the inner widget is centred there too.
                  auto group = make<Node>();
                  group->setName("target");
                  group->setPosition(590, 350);
                  group->setContentSize({100, 100});
                  s.addChild(group);
                  auto inner = targetAt(*group, {50, 50});
                  // Renamed so that "target" matches the group alone and not the widget inside it.
                  inner->setName("inner");
                },
                true},
        TapCase{"PlainNodeWhoseWidgetMissesTheCentre",
                [](Node& s) {
                  auto group = make<Node>();
                  group->setName("target");
                  group->setPosition(590, 350);
                  group->setContentSize({100, 100});
                  s.addChild(group);
                  // The widget's centre is at x 590 + 300 = 890, so it spans 840 to 940 and misses
                  // the group's centre at 640.
                  targetAt(*group, {300, 50})->setName("inner");
                },
                false},
        TapCase{"PlainNodeWhoseWidgetIsHidden",
                [](Node& s) {
                  auto group = make<Node>();
                  group->setName("target");
                  group->setPosition(590, 350);
                  group->setContentSize({100, 100});
                  s.addChild(group);
                  auto inner = targetAt(*group, {50, 50});
                  inner->setName("inner");
                  // It lies over the group's centre as in the accepted case, but a hidden widget
                  // can't take the touch.
                  inner->setVisible(false);
                },
                false},
        TapCase{"FirstOfTwoIsHiddenSoTheSecond",
                [](Node& s) {
                  // A match that can't be tapped doesn't end the search; the next node of that
                  // name is tried.
                  targetAt(s, {200, 200})->setVisible(false);
                  targetAt(s, {640, 400});
                },
                true}),
    [](const auto& info) { return std::string(info.param.name); });

// The table above checks only that a target was found; this checks which of two namesakes gets the
// click.
TEST_F(ScriptPlayerTest, ATapTargetIsClickedWhereItIs) {
  auto hidden = targetAt(*scene, {200, 200});
  hidden->setVisible(false);
  auto shown = targetAt(*scene, {640, 400});
  int hiddenClicks = 0, shownClicks = 0;
  hidden->addClickEventListener([&](ui::Widget*) { ++hiddenClicks; });
  shown->addClickEventListener([&](ui::Widget*) { ++shownClicks; });
  play("tap target");
  EXPECT_EQ(hiddenClicks, 0);
  EXPECT_EQ(shownClicks, 1);
}

// Popups are children of the scene; the topmost popup is searched first, and
// a touch on a scene node under a popup's mask goes to the mask.
TEST_F(ScriptPlayerTest, SearchesTheTopmostPopupFirstAndDispatchesAsAFinger) {
  Probe inScene(scene.get(), "ok", {300.f, 200.f});
  Probe onlyInScene(scene.get(), "below", {900.f, 600.f});
  auto popup = ui::Layout::create();
  popup->setContentSize({1280.f, 800.f});
  popup->setTouchEnabled(true);  // the mask: swallows what it covers
  // Added after the probes, so the popup lies over them and is offered the touch first.
  scene->addChild(popup);
  // The popup stands at the scene's origin, so this local position is also the position on the
  // screen.
  Probe inPopup(popup.get(), "ok", {640.f, 400.f});
  // Both screens hold an "ok", and the order of this list decides which one is tapped.
  screens->list = {{"Popup", popup.get()}, {"TestScene", scene.get()}};

  play("tap ok\ntap below");
  // A tap by name succeeds once its node is found; whether the node received the touch doesn't
  // matter to the script.
  EXPECT_EQ(player->exitCode(), 0) << player->failure();
  EXPECT_EQ(inPopup.clicks, 1);
  EXPECT_EQ(inScene.clicks, 0);
  EXPECT_EQ(onlyInScene.clicks, 0);  // found in the scene, but the mask took the touch
  EXPECT_TRUE(onlyInScene.events.empty());
}

TEST_F(ScriptPlayerTest, DragMovesOnceAFrameAndReleasesAtTheEnd) {
  Probe pad(scene.get(), "pad", {640.f, 400.f});
  // Grown around its centre, the pad now covers the whole screen, so every point of the drag stays
  // inside it and the touch ends as Ended.
  pad.widget->setContentSize({1280.f, 800.f});
  const int frames = play("drag 100 400 700 400 0.5");
  EXPECT_EQ(player->exitCode(), 0);
  // One frame presses and 0.5 s x 60 = 30 frames move; the last of these also releases.
  EXPECT_EQ(frames, 31);
  ASSERT_EQ(pad.moves.size(), 30u);
  // 600 units over 30 frames is 20 a frame, so the first move is at 120 and the fifteenth at 100 +
  // 15 x 20 = 400.
  EXPECT_NEAR(pad.moves[0].x, 120.f, 0.01f);
  EXPECT_NEAR(pad.moves[14].x, 400.f, 0.01f);
  // The last move has to land exactly on the end point, so no tolerance is given here.
  EXPECT_EQ(pad.moves.back(), Vec2(700.f, 400.f));
  EXPECT_EQ(pad.widget->getTouchBeganPosition(), Vec2(100.f, 400.f));
  EXPECT_EQ(pad.widget->getTouchEndPosition(), Vec2(700.f, 400.f));
  EXPECT_EQ(pad.events.back().first, ui::TouchEventType::Ended);
}

TEST_F(ScriptPlayerTest, DragOfNoTimeMovesAndReleasesAtTheNextFrame) {
  Probe pad(scene.get(), "pad", {640.f, 400.f});
  pad.widget->setContentSize({1280.f, 800.f});
  // Even without a duration the press has a frame to itself; the one move and the release share
  // the second.
  EXPECT_EQ(play("drag 100 400 700 400 0"), 2);
  EXPECT_EQ(pad.moves, std::vector<Vec2>{Vec2(700.f, 400.f)});
  EXPECT_EQ(pad.widget->getTouchEndPosition(), Vec2(700.f, 400.f));
}

TEST_F(ScriptPlayerTest, KeyPressesAndReleasesAFrameLater) {
  std::vector<std::pair<std::string, std::uint64_t>> keys;
  auto listener = make<KeyboardListener>();
  // The name recorded is the one from keyName, such as "Back", not the upper-case word of the
  // script.
  listener->onPressed = [&](KeyCode code) { keys.push_back({"down " + std::string(keyName(code)), harness.director().getFrameCount()}); };
  listener->onReleased = [&](KeyCode code) { keys.push_back({"up " + std::string(keyName(code)), harness.director().getFrameCount()}); };
  EventDispatcher::instance().addKeyboardListener(listener, scene.get());
  play("key BACK\nkey RIGHT");
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].first, "down Back");
  EXPECT_EQ(keys[1].first, "up Back");
  EXPECT_EQ(keys[1].second, keys[0].second + 1);
  // The second key starts after the first is released, so the two never overlap.
  EXPECT_EQ(keys[2].first, "down Right");
  EXPECT_EQ(keys[3].first, "up Right");
}

TEST_F(ScriptPlayerTest, TypeGoesToTheFocusedFieldUnderItsRules) {
  auto phone = ui::TextField::create();
  phone->setName("phone");
  phone->setContentSize({400.f, 60.f});
  phone->setAnchorPoint({0.5f, 0.5f});
  phone->setPosition(640, 400);
  // The limit counts accepted characters only, which the typed text below shows.
  phone->setMaxLength(11);
  phone->setInputMode(ui::InputMode::Numeric);
  int inserts = 0;
  phone->addEventListener([&](ui::TextField*, ui::TextFieldEventType t) {
    if (t == ui::TextFieldEventType::InsertText) ++inserts;
  });
  scene->addChild(phone);
  // The tap comes first because it gives the field its focus. Of the text, the numeric mode drops
  // the space, the dash and the x, which leaves 13 digits; the limit of 11 then cuts the final
  // "99".
  play("tap phone\ntype 138 0013-8000x99");
  EXPECT_EQ(player->exitCode(), 0) << player->failure();
  EXPECT_EQ(phone->getString(), "13800138000");
  EXPECT_EQ(inserts, 11);  // one key at a time
  // The tap left the field focused; this gives the focus up before the test ends.
  phone->detachWithIME();
}

TEST_F(ScriptPlayerTest, TypeFailsWithoutAFocusedField) {
  play("wait 0.1\ntype hello");
  EXPECT_EQ(player->exitCode(), ScriptPlayer::kExitFailed);
  EXPECT_EQ(player->failure(), "play: line 2: no text field has the focus");
  EXPECT_TRUE(capture.logged("play: line 2: no text field has the focus"));
}

TEST_F(ScriptPlayerTest, ShotGoesThroughTheHookAndFailsWhenNotWritten) {
  std::vector<std::string> files;
  // Returning false fails the step, and the text put in error becomes the end of the message.
  shot = [&](const std::string& file, std::string& error) {
    files.push_back(file);
    if (file == "bad.png") {
      error = "no room";
      return false;
    }
    return true;
  };
  play("shot out/a.png\nshot bad.png\nshot never.png");
  // "never.png" is missing because a failed step ends the script.
  EXPECT_EQ(files, (std::vector<std::string>{"out/a.png", "bad.png"}));
  EXPECT_EQ(player->failure(), "play: line 2: shot bad.png not written: no room");
}

TEST_F(ScriptPlayerTest, ShotWithoutAHookDoesNothing) {
  // The fixture's hook is empty here, and a shot then counts as done.
  play("shot out/a.png");
  EXPECT_EQ(player->exitCode(), 0);
}

TEST_F(ScriptPlayerTest, ExpectChecksTheSceneAndThePopups) {
  auto popup = make<Node>();
  scene->addChild(popup);
  screens->list = {{"DialogLayer", popup.get()}, {"TestScene", scene.get()}};
  // A name may match any entry of the list, front or back. The third step fails at once, so the
  // long wait is never played.
  play("expect TestScene\nexpect DialogLayer\nexpect MainScene\nwait 5");
  EXPECT_EQ(player->exitCode(), ScriptPlayer::kExitFailed);
  EXPECT_EQ(player->failure(), "play: line 3: expected \"MainScene\" (open: DialogLayer, TestScene)");
}

TEST_F(ScriptPlayerTest, ATapWithNoNodeFailsAndStopsTheScript) {
  Probe ok(scene.get(), "ok");
  play("# first a miss\ntap missing\ntap ok");
  EXPECT_EQ(player->failure(), "play: line 2: no visible, touchable node named \"missing\" (open: TestScene)");
  EXPECT_EQ(ok.clicks, 0);
}

TEST_F(ScriptPlayerTest, StopFailsTheRunningStepOnce) {
  auto parsed = parsePlayScript("wait 0.5\nwait 10\nexpect TestScene");
  ScriptPlayer p(std::move(*parsed.script), screens);
  for (int i = 0; i < 40; ++i) {
    harness.frames(1);
    p.frame(Harness::kFrame);
  }
  p.stop("--run-for ended before the script");
  EXPECT_EQ(p.failure(), "play: line 2: --run-for ended before the script");
  p.stop("again");
  // The first reason stands; a player that has already failed ignores later stops.
  EXPECT_EQ(p.failure(), "play: line 2: --run-for ended before the script");
  EXPECT_EQ(p.exitCode(), ScriptPlayer::kExitFailed);
}

TEST_F(ScriptPlayerTest, AStopMidTapReleasesTheTouch) {
  Probe ok(scene.get(), "ok");
  auto parsed = parsePlayScript("tap ok");
  ScriptPlayer p(std::move(*parsed.script), screens);
  harness.frames(1);
  // One frame only presses; the release would come with the next frame, which is never played.
  p.frame(Harness::kFrame);
  p.stop("the window was closed before the script ended");
  // Without a release on stop, the dispatcher would go on holding this touch.
  EXPECT_EQ(EventDispatcher::instance().activeTouchCount(), 0u);
  EXPECT_TRUE(p.failed());
}

TEST_F(ScriptPlayerTest, AnEmptyScriptEndsAtOnceAndStopDoesNothingAfterTheEnd) {
  auto parsed = parsePlayScript("# nothing to do\n");
  ScriptPlayer p(std::move(*parsed.script), screens);
  // With no steps the player has ended from its construction on, before any frame.
  EXPECT_TRUE(p.ended());
  p.stop("late");
  // Stopping after the end isn't a failure, so a caller can call stop() without asking first
  // whether the script is done.
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_TRUE(p.failure().empty());
}

}  // namespace
}  // namespace engine::testing
