// The block game: grabs and drops on 16:10, 16:9 and 4:3 (the stretched
// panel), a grab mid-slide, a cancelled touch, a grab during the first voice,
// and the end 2 s after the win animation.
#include <gtest/gtest.h>

#include "Step1Fixture.h"
#include "app/scenes/pinyinCourse/step1/Dajimu.h"
#include "engine/testing/Harness.h"

namespace step1test {
namespace {

constexpr double kFrame = engine::testing::Harness::kFrame;

class DajimuGame : public Step1Test, public ::testing::WithParamInterface<Screen> {
 protected:
  DajimuGame() : Step1Test(GetParam()) {}
  Dajimu* start() { return play<Dajimu>(kDajimuLesson); }
  static engine::Vec2 mid(const engine::Rect& r) { return {r.getMidX(), r.getMidY()}; }
  // Touch points come from the game's own hit rectangles and not from node positions, so they stay
  // inside the block or outline when the 4:3 panel is stretched.
  engine::Vec2 blockAt(Dajimu* game, int i) { return mid(game->hitRect(*game->block(i).node)); }
  engine::Vec2 outlineAt(Dajimu* game, int i) { return mid(game->hitRect(*game->block(i).outline)); }
};

TEST_P(DajimuGame, GrabAndDropTable) {
  Dajimu* game = start();
  struct Case {
    const char* what;
    int block;
    int dropOn;       // outline index, 0: empty ground
    bool placed;
  };
  double placedAt = 0;
  // The rows share one game, so their order matters: block 1 must be placed before block 2 is
  // dropped on the placed outline 1, a missed block must be home again before its next row, and
  // the last row must be the fourth placement.
  const Case cases[] = {
      {"released on another block's outline", 1, 2, false},
      {"released on the empty ground", 2, 0, false},
      {"released on its own outline", 3, 3, true},
      {"released on its own outline", 1, 1, true},
      {"released on a placed outline", 2, 1, false},
      {"released on its own outline", 2, 2, true},
      {"released on its own outline", 4, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::Vec2 home = game->block(c.block).node->getPosition();
    const engine::Vec2 to = c.dropOn ? outlineAt(game, c.dropOn) : engine::Vec2{640, 60};
    harness.drag(blockAt(game, c.block), to, 8);
    // Overwritten by each row, so after the loop it holds the time of the fourth placement, from
    // which the end of the game is measured.
    placedAt = clock();
    // The fourth placement starts the win animation, so leave before the 2.1 s of checks below,
    // which would run into the time being measured.
    if (c.placed && game->cnt == 4) break;
    if (c.placed) {
      EXPECT_EQ(game->block(c.block).state, 1);
      EXPECT_FALSE(game->block(c.block).node->isVisible());
      EXPECT_EQ(game->block(c.block).outline->getOpacity(), 0) << "the finished piece fades in";
      advance(1.0);
      EXPECT_EQ(game->block(c.block).outline->getOpacity(), 255);
      advance(1.1);
      EXPECT_TRUE(game->block(c.block).outline->isVisible()) << "after two flashes";
    } else {
      EXPECT_EQ(game->block(c.block).state, 0);
      EXPECT_EQ(game->block(c.block).node->getLocalZOrder(), 0);
      // The position is compared exactly, so one frame beyond the 0.5 s slide lets it reach its
      // end value.
      advance(0.5 + kFrame);
      EXPECT_EQ(game->block(c.block).node->getPosition(), home) << "slid home in 0.5 s";
    }
  }
  EXPECT_EQ(game->cnt, 4);
  EXPECT_TRUE(game->mascot()->isVisible());
  EXPECT_EQ(game->mascot()->getAnimationName(), "start2");
  ASSERT_TRUE(playUntil([&] { return completions() > 0; }, 4.0));
  EXPECT_NEAR(clock() - placedAt, 2.0 + 2.0, 3 * kFrame) << "2 s after the 2 s win animation";
}

TEST_P(DajimuGame, PlacedBlocksCannotBeGrabbedAndTouchesBesideThemAreNotClaimed) {
  Dajimu* game = start();
  harness.drag(blockAt(game, 1), outlineAt(game, 1), 6);
  ASSERT_EQ(game->block(1).state, 1);
  harness.press(blockAt(game, 1));
  EXPECT_EQ(game->draggedIndex, 0);
  harness.release(outlineAt(game, 1));
  // This touch begins off the blocks and only then moves over outline 2. A block is picked up at
  // the press, not on the way, so nothing is placed and cnt keeps the 1 from block 1.
  harness.press({640, 60});
  harness.move(outlineAt(game, 2));
  harness.release(outlineAt(game, 2));
  EXPECT_EQ(game->cnt, 1);
}

TEST_P(DajimuGame, AGrabMidSlideStopsTheSlideAndACancelledTouchSlidesHome) {
  Dajimu* game = start();
  const engine::Vec2 home = game->block(4).node->getPosition();
  // A drop away from outline 4 starts the 0.5 s slide, and 0.2 s later the block is still on its
  // way.
  harness.drag(blockAt(game, 4), {760, 660}, 4);
  advance(0.2);
  const engine::Vec2 midway = game->block(4).node->getPosition();
  ASSERT_NE(midway, home);
  harness.press(mid(game->hitRect(*game->block(4).node)));
  ASSERT_EQ(game->draggedIndex, 4);
  // Only 0.3 s of the slide was left, so waiting 0.5 s would show any movement that outlived the
  // grab.
  advance(0.5);
  EXPECT_EQ(game->block(4).node->getPosition(), midway) << "the slide no longer fights the finger";
  harness.move(outlineAt(game, 4));
  harness.release(outlineAt(game, 4));
  EXPECT_EQ(game->block(4).state, 1);

  harness.press(blockAt(game, 3));
  harness.move(outlineAt(game, 3));
  EXPECT_EQ(game->block(3).node->getLocalZOrder(), 1);
  // A release at this point would place block 3, as it did block 4 above, so the cancel alone
  // accounts for the different result.
  harness.cancel(outlineAt(game, 3));
  EXPECT_EQ(game->block(3).state, 0) << "a cancelled touch never places";
  EXPECT_EQ(game->block(3).node->getLocalZOrder(), 0);
  advance(0.5 + kFrame);
  EXPECT_EQ(game->block(3).node->getPositionX(), game->block(3).posx);
  EXPECT_EQ(game->block(3).node->getPositionY(), game->block(3).posy);
}

TEST_P(DajimuGame, TheGuideRunsFromTheFirstVoiceToTheFirstGrab) {
  Dajimu* game = start();
  const double voice = lengthOf(Dajimu::kFirstVoice);
  ASSERT_TRUE(playUntil([&] { return game->handGuideNode != nullptr; }, voice + 1.0));
  EXPECT_EQ(game->handGuideNode->getParent(), game);
  EXPECT_NEAR(game->handGuideNode->getPositionX(), blockAt(game, 1).x, 1.f);
  // The guide points at block 1, yet a grab of block 4 is enough to remove it.
  harness.press(blockAt(game, 4));
  EXPECT_FALSE(game->handGuideNode);
  harness.release(blockAt(game, 4));
  advance(10.0);
  EXPECT_FALSE(game->handGuideNode);
}

TEST_P(DajimuGame, AGrabDuringTheFirstVoiceKeepsTheGuideAway) {
  Dajimu* game = start();
  advance(0.5);
  harness.drag(blockAt(game, 2), outlineAt(game, 2), 5);
  EXPECT_EQ(game->block(2).state, 1) << "blocks can be placed while the voices play";
  advance(lengthOf(Dajimu::kFirstVoice) + 1.0);
  EXPECT_FALSE(game->handGuideNode);
  EXPECT_EQ(timesPlayed(Dajimu::kSecondVoice), 1) << "the voices go on";
}

// Each test runs once per shape, named after Screen::name; gtest accepts only letters, digits and
// underscores there, so a new shape's name must keep to them.
INSTANTIATE_TEST_SUITE_P(Screens, DajimuGame, ::testing::Values(k16x10, k16x9, k4x3),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace step1test
