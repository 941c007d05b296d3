// The countdown label on the virtual clock: what the label reads after each
// second, when the end function runs, stopping and restarting.
#include "app/utils/Countdown.h"

#include <gtest/gtest.h>

#include <string>

#include "app/utils/ResendWait.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"

namespace {

// Differs from Countdown::kRunningColor, so the tests can tell a label still untouched from one a
// step has already recoloured.
constexpr engine::Color3B kOwnColour{10, 20, 30};

// Fixture that gives the countdown an owner node inside a running scene and a label under that
// owner. Countdown is driven through static calls, so its state outlives a single test; the
// fixture stops it and puts showtype back so that one test cannot influence the next.
class CountdownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = engine::make<engine::Scene>();
    owner = engine::make<engine::Node>();
    label = engine::ui::Text::create("发送验证码");
    label->setColor(kOwnColour);
    owner->addChild(label);
    scene->addChild(owner);
    harness.runScene(scene);
    Countdown::showtype = true;
  }
  // Runs before the fixture's members are destroyed, so the countdown is stopped while the label,
  // the owner and the harness still exist. The end function captures this and must not run after
  // the fixture is gone.
  void TearDown() override {
    Countdown::remove_scheduler();
    Countdown::showtype = true;
  }

  // Starts a countdown of the given time as its users do.
  void start(int hour, int minute, int second) {
    // The order matters: the time is set, then padded by add_0, then given a label, then
    // scheduled. The end function may come last because even a zero time first steps a second
    // later.
    Countdown::remove_scheduler();
    Countdown::ctor(owner.get());
    Countdown::settime(hour, minute, second);
    Countdown::add_0();
    Countdown::Showlabel(label.get());
    Countdown::scheduleFunc();
    Countdown::function_([this] {
      ++ends;
      textAtEnd = label->getString();
    });
  }

  // Plays until just after `seconds` since the start (one frame past it).
  void until(double seconds) { harness.advance(seconds - harness.now() + engine::testing::Harness::kFrame); }
  // Plays until just before `seconds`.
  void before(double seconds) { harness.advance(seconds - harness.now() - engine::testing::Harness::kFrame); }

  engine::testing::Harness harness{engine::Size{1280, 800}};
  engine::ScenePtr scene;
  engine::NodePtr owner;
  std::shared_ptr<engine::ui::Text> label;
  int ends = 0;
  std::string textAtEnd;
};

// Sixty steps take the label from 59s to 00s, and the step at second 61 finds nothing left and
// ends. A time of n seconds therefore ends at n + 1.
TEST_F(CountdownTest, OneMinuteReadsSixtyThenCountsDownInRedAndEndsAfterSixtyOneSeconds) {
  start(0, 1, 0);
  // Starting alone writes the full time; the colour changes with the first step.
  EXPECT_EQ(label->getString(), "60s");
  EXPECT_EQ(label->getColor(), kOwnColour);
  before(1);
  EXPECT_EQ(label->getString(), "60s");
  until(1);
  EXPECT_EQ(label->getString(), "59s");
  EXPECT_EQ(label->getColor(), Countdown::kRunningColor);
  until(59);
  EXPECT_EQ(label->getString(), "01s");
  until(60);
  EXPECT_EQ(label->getString(), "00s");
  // Reaching 00s is not yet the end, because the label shows it for a whole second first.
  EXPECT_EQ(ends, 0);
  before(61);
  EXPECT_EQ(ends, 0);
  until(61);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(textAtEnd, "00s") << "the last step writes before the end function runs";
  EXPECT_FALSE(Countdown::isRunning());
  const auto [h, m, s] = Countdown::gettime();
  EXPECT_EQ(h, "00");
  EXPECT_EQ(m, "00");
  EXPECT_EQ(s, "00");
  until(70);
  EXPECT_EQ(ends, 1) << "the end function runs once";
}

// The n + 1 rule with n = 0: nothing ends at the start itself, the single step at second 1 does
// it.
TEST_F(CountdownTest, ZeroTimeEndsAtTheFirstStep) {
  start(0, 0, 0);
  before(1);
  EXPECT_EQ(ends, 0);
  until(1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(label->getString(), "00s");
}

// The minutes still count although the label leaves them out: 1:59 reads 59s, 1:00 reads 00s at
// second 60, 0:59 reads 59s again, and the end comes at 120 + 1.
TEST_F(CountdownTest, TwoMinutesShowOnlyTheSecondsPart) {
  start(0, 2, 0);
  until(1);
  EXPECT_EQ(label->getString(), "59s");
  until(60);
  EXPECT_EQ(label->getString(), "00s");
  until(61);
  EXPECT_EQ(label->getString(), "59s");
  before(121);
  EXPECT_EQ(ends, 0);
  until(121);
  EXPECT_EQ(ends, 1);
}

TEST_F(CountdownTest, PartsAreNumbersWhenSetAndPaddedTextsAfterAdd0) {
  Countdown::ctor(owner.get());
  Countdown::settime(1, 5, 12);
  auto [h, m, s] = Countdown::gettime();
  EXPECT_EQ(h, 1);
  EXPECT_EQ(m, 5);
  EXPECT_EQ(s, 12);
  Countdown::add_0();
  // The same three variables take the padded texts, so the part type has to hold numbers as well
  // as texts.
  std::tie(h, m, s) = Countdown::gettime();
  EXPECT_EQ(h, "01");
  EXPECT_EQ(m, "05");
  EXPECT_EQ(s, "12");
}

TEST_F(CountdownTest, RemovedCountdownNeverEndsAndRemovingWhileIdleDoesNothing) {
  Countdown::remove_scheduler();
  start(0, 0, 5);
  until(2);
  EXPECT_EQ(label->getString(), "03s");
  // Stopped at 03s; left running, it would have ended at second 6, well before the check at 20.
  Countdown::remove_scheduler();
  EXPECT_FALSE(Countdown::isRunning());
  until(20);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(label->getString(), "03s");
  Countdown::remove_scheduler();
}

TEST_F(CountdownTest, WithoutShowtypeTheLabelKeepsSixtyButTurnsRed) {
  // Set before start, which leaves the flag alone. The opening 60s is written regardless; the flag
  // holds back the later texts but not the colour.
  Countdown::showtype = false;
  start(0, 1, 0);
  until(1);
  EXPECT_EQ(label->getString(), "60s");
  EXPECT_EQ(label->getColor(), Countdown::kRunningColor);
}

TEST_F(CountdownTest, ResettingOrMakingStopsTheRunningCountdown) {
  start(0, 0, 3);
  until(1);
  // One step has run, so the label stays at 02s. Without the stop the end would come at second 4,
  // inside the wait until 10.
  Countdown::ctor(owner.get());  // without remove_scheduler
  until(10);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(label->getString(), "02s");

  // The clock already stands just past 10, so until(11) allows one step before create() has to
  // stop the countdown.
  start(0, 0, 3);
  until(11);
  auto made = Countdown::create();
  until(20);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(Countdown::isRunning());

  // A new countdown over a running one counts at the normal speed.
  start(0, 0, 10);
  // until() counts from the harness clock's zero, not from the latest start, so later marks need
  // this base.
  const double begun = harness.now();
  // Were the earlier schedule still alive, two steps would fall in each second and the label would
  // read 08s instead of 09s after one second.
  start(0, 0, 10);
  until(begun + 1);
  EXPECT_EQ(label->getString(), "09s");
  until(begun + 5);
  EXPECT_EQ(label->getString(), "05s");
}

TEST_F(CountdownTest, StopsWhenItsOwnerLeavesTheStageAndLeavesAGoneLabelAlone) {
  start(0, 0, 5);
  until(1);
  // The label leaves together with its parent. The end was due at second 6, so playing to 10 shows
  // that it was dropped.
  owner->removeFromParent();
  until(10);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(Countdown::isRunning());

  auto other = engine::make<engine::Node>();
  scene->addChild(other);
  Countdown::ctor(other.get());
  Countdown::settime(0, 0, 1);
  {
    // This pointer goes out of scope before the first step, so the countdown has to cope with a
    // label the test no longer holds.
    auto gone = engine::ui::Text::create();
    Countdown::Showlabel(gone.get());
  }
  Countdown::scheduleFunc();
  Countdown::function_([this] { ++ends; });
  // One second of time ends at the second step, so three seconds are enough. The count of 1 comes
  // from this countdown alone, as the first one never ended.
  until(harness.now() + 3);
  EXPECT_EQ(ends, 1);
}

// Seconds left are rounded up. Login starts at 0: after 0.5 s there are 59.5 left, read as 60;
// after 20.5 s 39.5 reads 40; after 59.9 s 0.1 reads 1; after 60.1 s it is 0.
TEST(ResendWait, HoldsEachPurposeForSixtySecondsOfTheAppClock) {
  engine::testing::Harness harness{engine::Size{1280, 800}};
  // The waits are shared by the whole program, so the test clears them before and after itself.
  ResendWait::reset();
  using ResendWait::Purpose;
  EXPECT_EQ(ResendWait::secondsLeft(Purpose::Login), 0);
  ResendWait::start(Purpose::Login);
  EXPECT_EQ(ResendWait::secondsLeft(Purpose::Login), 60);
  EXPECT_EQ(ResendWait::secondsLeft(Purpose::Reset), 0) << "purposes wait apart";
  harness.advance(0.5);
  EXPECT_EQ(ResendWait::secondsLeft(Purpose::Login), 60);
  harness.advance(20);
  EXPECT_EQ(ResendWait::secondsLeft(Purpose::Login), 40);
  ResendWait::start(Purpose::Reset);
  harness.advance(39.4);
  EXPECT_EQ(ResendWait::secondsLeft(Purpose::Login), 1);
  harness.advance(0.2);
  EXPECT_EQ(ResendWait::secondsLeft(Purpose::Login), 0);
  // Reset began at 20.5 and the clock is at 60.1, so 39.6 s have passed and 20.4 left reads 21.
  EXPECT_EQ(ResendWait::secondsLeft(Purpose::Reset), 21);
  ResendWait::end(Purpose::Reset);
  EXPECT_EQ(ResendWait::secondsLeft(Purpose::Reset), 0);
  ResendWait::reset();
}

}  // namespace
