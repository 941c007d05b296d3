// The shells: the gate while a letter rises and while it flies, shells in
// the child's order, the end 3 s after the fifth letter lands.
#include <gtest/gtest.h>

#include "Step1Fixture.h"
#include "app/scenes/pinyinCourse/step1/Washa.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"

namespace step1test {
namespace {

// Time is counted in the harness's own frames, so waits such as 1.0 + kFrame end one frame past
// the moment under test.
constexpr double kFrame = engine::testing::Harness::kFrame;
const std::string kLetter = "sound/tone/o1.ogg";

class WashaGame : public Step1Test {
 protected:
  Washa* start() { return play<Washa>(kWashaLesson); }
  // Goes in as a screen tap at the button's centre, so the game's gate and the button's enabled
  // flag decide whether it counts.
  void tapShell(Washa* game, int i) { harness.tap(centreOf(*game->shell(i).button)); }
};

TEST_F(WashaGame, ShellsFillInTheChildsOrderWithTheGateShutWhileALetterRisesOrFlies) {
  Washa* game = start();
  EXPECT_FALSE(game->field("Button_shatan")->isVisible());
  for (int i = 1; i <= 5; ++i) {
    EXPECT_LT(game->shell(i).display->getOpacity(), 20) << "fading in";
    EXPECT_FALSE(game->shell(i).letter->isVisible());
    EXPECT_GT(game->shell(i).button->getContentSize().width, 100.f) << "the tap zone covers the shell";
  }
  advance(1.0 + kFrame);
  EXPECT_EQ(game->shell(1).display->getOpacity(), 255);

  // An accepted shell ends up disabled, so a button still enabled shows that the tap was ignored.
  tapShell(game, 2);
  EXPECT_TRUE(game->shell(2).button->isEnabled()) << "no letter yet";
  ASSERT_TRUE(playUntil([&] { return game->risingLetter() != nullptr; }, 10.0));
  EXPECT_FALSE(game->risingLetter()->isVisible());
  ASSERT_TRUE(game->handGuideNode);
  EXPECT_EQ(game->handGuideNode->getPosition(), game->shell(1).position);
  const engine::Vec2 ban = game->field("Image_ban")->getPosition();
  EXPECT_EQ(game->risingLetter()->getPosition(), (engine::Vec2{ban.x, ban.y + 50}));
  advance(0.2 + kFrame);
  EXPECT_TRUE(game->risingLetter()->isVisible());
  EXPECT_EQ(game->risingLetter()->getAnimationName(), "start0");
  tapShell(game, 2);
  EXPECT_TRUE(game->shell(2).button->isEnabled()) << "the letter is still rising";
  ASSERT_TRUE(playUntil([&] { return game->isCanTounch; }, 3.0));
  EXPECT_EQ(timesPlayed(kLetter), 1);

  // Each round also taps the next shell of this list while the letter flies: with n = 0 shell 4 is
  // filled and shell 1 is tried. In the last round the modulo wraps back to shell 4, already used,
  // so that check stops at n < 4.
  const int order[] = {4, 1, 5, 2, 3};
  double landed = 0;
  for (int n = 0; n < 5; ++n) {
    const int i = order[n];
    SCOPED_TRACE(i);
    ASSERT_TRUE(playUntil([&] { return game->isCanTounch; }, 3.0));
    // Held here so that the checks after the landing look at this letter and not at a later one.
    auto letter = game->risingLetter();
    tapShell(game, i);
    EXPECT_FALSE(game->isCanTounch);
    EXPECT_FALSE(game->handGuideNode);
    EXPECT_EQ(game->shell(i).display->getAnimationName(), "start1");
    const int other = order[(n + 1) % 5];
    if (n < 4) {
      ASSERT_TRUE(playUntil([&] { return letter->getNumberOfRunningActions() > 0; }, 2.0));
      tapShell(game, other);
      EXPECT_TRUE(game->shell(other).button->isEnabled()) << "a tap while the letter flies does nothing";
    }
    ASSERT_TRUE(playUntil([&] { return game->cnt == n + 1; }, 3.0));
    // Overwritten every round, so after the loop it holds the landing of the fifth letter, from
    // which the 3 s are measured.
    landed = clock();
    EXPECT_FALSE(letter->isVisible());
    EXPECT_TRUE(game->shell(i).letter->isVisible());
    EXPECT_FALSE(game->shell(i).button->isEnabled());
  }
  ASSERT_TRUE(playUntil([&] { return completions() > 0; }, 5.0));
  EXPECT_NEAR(clock() - landed, 3.0, 2 * kFrame);
}

}  // namespace
}  // namespace step1test
