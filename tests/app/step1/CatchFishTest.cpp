// The fish game: the mover on its own over uneven frame steps and both turns
// on 16:10 and 4:3, then the game headless.
#include <gtest/gtest.h>

#include <cmath>

#include "Step1Fixture.h"
#include "app/scenes/pinyinCourse/step1/CatchFish.h"
#include "app/scenes/pinyinCourse/step1/FishMover.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"

namespace step1test {
namespace {

constexpr double kFrame = engine::testing::Harness::kFrame;

// The mover needs no scene: swim() takes a step length and the visible edges, changes the swimmer
// in place and returns the turn it made.
TEST(FishMover, SwimsByElapsedTimeAndTurnsOutOfSightOnEveryScreenShape) {
  // Visible edges in the fish's parent (the 1280-wide layout centred on the screen).
  struct Shape {
    const char* name;
    float left, right;
  };
  // At 4:3 the 800-high layout shows 800 * 4 / 3 = 1066.667 of its 1280 units, so (1280 -
  // 1066.667) / 2 = 106.667 is cut from each side and the right edge is 1280 - 106.667 = 1173.333.
  const Shape shapes[] = {{"16:10", 0.f, 1280.f}, {"4:3", 106.667f, 1173.333f}};
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    // Uneven steps add up to the same distance as even ones.
    fish::Swimmer even{500.f, fish::kRight}, uneven{500.f, fish::kRight};
    for (int i = 0; i < 60; ++i) fish::swim(even, 1.f / 60.f, s.left, s.right);
    // Sixty steps of 1/60 s and these four both last 1 s: at 150 units a second 500 becomes 650,
    // far enough from either edge that no turn interferes.
    for (float dt : {0.5f, 0.01f, 0.29f, 0.2f}) fish::swim(uneven, dt, s.left, s.right);
    EXPECT_NEAR(even.x, 650.f, 1e-3);
    EXPECT_NEAR(uneven.x, 650.f, 1e-3);

    struct Case {
      float x;
      int direction;
      float dt;
      fish::Turn turn;
      float x2;
      int direction2;
    };
    // The turn is decided on the position before the step. From right + 99 a 0.1 s step just adds
    // 15, to right + 114; from right + 100 the whole step goes into the turn, which puts the fish
    // at right + 400 facing left without the 15. The left side mirrors this, and the rows that
    // start 400 out show the fish swimming back in without turning again.
    const Case cases[] = {
        {s.right + 99.f, fish::kRight, 0.1f, fish::Turn::None, s.right + 114.f, fish::kRight},
        {s.right + 100.f, fish::kRight, 0.1f, fish::Turn::Left, s.right + 400.f, fish::kLeft},
        {s.right + 400.f, fish::kLeft, 0.1f, fish::Turn::None, s.right + 385.f, fish::kLeft},
        {s.left - 99.f, fish::kLeft, 0.1f, fish::Turn::None, s.left - 114.f, fish::kLeft},
        {s.left - 100.f, fish::kLeft, 0.1f, fish::Turn::Right, s.left - 400.f, fish::kRight},
        {s.left - 400.f, fish::kRight, 0.5f, fish::Turn::None, s.left - 325.f, fish::kRight},
    };
    for (const Case& c : cases) {
      fish::Swimmer f{c.x, c.direction};
      EXPECT_EQ(fish::swim(f, c.dt, s.left, s.right), c.turn) << c.x;
      EXPECT_NEAR(f.x, c.x2, 1e-3) << c.x;
      EXPECT_EQ(f.direction, c.direction2) << c.x;
    }
  }
  // On 4:3 a fish turns only once it is wholly off the screen, not at x 1060.
  fish::Swimmer f{1060.f, fish::kRight};
  EXPECT_EQ(fish::swim(f, 0.1f, 106.667f, 1173.333f), fish::Turn::None);
}

class CatchFishGame : public Step1Test {
 protected:
  CatchFish* start() { return play<CatchFish>(kCatchFishLesson); }
  void tapFish(CatchFish* game, int i) { harness.tap(centreOf(*game->fishAt(i).button)); }
  const std::string kLetter = "sound/tone/e1.ogg";
};

TEST_F(CatchFishGame, FishStartMirroredOrNotWithTheirLettersUpright) {
  CatchFish* game = start();
  for (int i = 1; i <= 6; ++i) {
    const auto& fish = game->fishAt(i);
    const bool right = i == 1 || i == 2 || i == 5;
    EXPECT_EQ(fish.swimmer.direction, right ? fish::kRight : fish::kLeft) << i;
    // The unmirrored fish faces left, so one swimming right has a negative x scale. Its letter is
    // negative too and the signs cancel: -fishScale * -0.5 is positive, so the letter reads the
    // right way round.
    EXPECT_FLOAT_EQ(fish.node->getScaleX(), right ? -game->fishScale : game->fishScale) << i;
    EXPECT_FLOAT_EQ(fish.letter->getScaleX(), right ? -0.5f : 0.5f) << i;
    EXPECT_EQ(fish.display->getAnimationName(), "start" + std::to_string(i));
    EXPECT_EQ(fish.box->getLocalZOrder(), 1);
    // The tap zone covers what a child sees of the fish.
    const engine::Rect box = fish.display->getCascadeBoundingBox();
    EXPECT_GT(box.size.width, 150.f);
    EXPECT_GT(box.size.height, 80.f);
    EXPECT_NEAR(fish.button->getContentSize().width, box.size.width, 5.f);
    EXPECT_NEAR(fish.button->getContentSize().height, box.size.height, 5.f);
  }
  const float x = game->fishAt(1).node->getPositionX();
  advance(1.0);
  EXPECT_NEAR(game->fishAt(1).node->getPositionX() - x, 150.f, 3.f);
}

TEST_F(CatchFishGame, ATapDuringTheFirstVoiceCatchesAndCutsTheOpeningChain) {
  CatchFish* game = start();
  EXPECT_TRUE(game->isCanTounch);
  advance(0.5);
  tapFish(game, 3);
  EXPECT_FALSE(game->isCanTounch);
  EXPECT_FALSE(game->fishAt(3).button->isEnabled());
  EXPECT_EQ(game->cannon()->getAnimationName(), "start0a");
  tapFish(game, 4);
  advance(0.2);
  EXPECT_TRUE(game->fishAt(4).button->isEnabled()) << "a tap while another is caught leaves that fish free";
  ASSERT_TRUE(playUntil([&] { return game->isCanTounch; }, 4.0));
  EXPECT_EQ(game->cnt, 1);
  EXPECT_FALSE(game->fishAt(3).box->isVisible());
  EXPECT_EQ(game->fishAt(3).display->getAnimationName(), "start3a");
  // The wait begins after the catch, when part of the first voice's length has already gone by, so
  // the moment it would have led on to the guide is well past.
  advance(lengthOf(CatchFish::kFirstVoice) + 1.0);
  EXPECT_FALSE(game->handGuideNode) << "the rest of the opening never comes";
  EXPECT_EQ(timesPlayed(CatchFish::kSecondVoice), 0);
  // Were fish 3 catchable again, this tap would set isCanTounch to false as the first one did.
  tapFish(game, 3);
  EXPECT_TRUE(game->isCanTounch) << "a caught fish never answers again";
}

TEST_F(CatchFishGame, OpeningShowsTheGuideOnTheSecondFishAndTheStepEndsTwoSecondsAfterTheSixthCatch) {
  CatchFish* game = start();
  ASSERT_TRUE(playUntil([&] { return game->handGuideNode != nullptr; }, 8.0));
  EXPECT_EQ(game->handGuideNode->getParent(), game->fishAt(2).node);
  EXPECT_EQ(timesPlayed(kLetter), 1);
  ASSERT_TRUE(playUntil([&] { return timesPlayed(CatchFish::kSecondVoice) == 1; }, 3.0));
  for (int i = 1; i <= 6; ++i) {
    // A tap made while the flag is false is lost, and cnt would then stop short of 6, so each tap
    // waits for the previous catch to end.
    ASSERT_TRUE(playUntil([&] { return game->isCanTounch; }, 4.0));
    tapFish(game, i);
    if (i == 1) {
      EXPECT_FALSE(game->handGuideNode);
    }
    EXPECT_FALSE(game->isCanTounch) << i;
  }
  ASSERT_TRUE(playUntil([&] { return game->cnt == 6; }, 4.0));
  // cnt goes up when the catch ends, not at the tap, so the 2 s are measured from here; both times
  // are read on whole frames, hence the two frames of slack.
  const double caught = clock();
  ASSERT_TRUE(playUntil([&] { return completions() > 0; }, 4.0));
  EXPECT_NEAR(clock() - caught, 2.0, 2 * kFrame);
  advance(0.2);
  EXPECT_TRUE(reachedStep2());
}

class CatchFishOnFourByThree : public Step1Test {
 protected:
  CatchFishOnFourByThree() : Step1Test(k4x3) {}
};

TEST_F(CatchFishOnFourByThree, AFishTurnsOnlyOnceItHasLeftTheScreen) {
  CatchFish* game = play<CatchFish>(kCatchFishLesson);
  const auto& fish = game->fishAt(4);  // starts at 1100 swimming left
  const float visibleLeft = fish.node->getParent()->convertToNodeSpace({0, 0}).x;
  EXPECT_NEAR(visibleLeft, 106.667f, 0.01f);
  // The turn comes at 106.667 - 100 = 6.667, so the fish covers 1093.333 units from 1100, about
  // 7.3 s at 150 units a second and well inside the 12 s.
  ASSERT_TRUE(playUntil([&] { return fish.swimmer.direction == fish::kRight; }, 12.0));
  // playUntil() checks after each frame, so it stops on the turning frame, before the fish has
  // moved on from 106.667 - 400 = -293.333.
  EXPECT_NEAR(fish.node->getPositionX(), visibleLeft - 400.f, 0.01f);
  EXPECT_GT(fish.node->getScaleX() * -1.f, 0.f) << "mirrored to swim right";
  const engine::Rect seen = fish.display->getCascadeBoundingBox();
  EXPECT_LT(fish.node->convertToWorldSpace({seen.getMaxX(), 0}).x, 0.f) << "wholly off the screen";
}

}  // namespace
}  // namespace step1test
