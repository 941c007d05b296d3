// The pumpkin maze: the first tap needs the runner's entrance and the
// opening voices, in either order; each leg runs the route table's times and
// animations; the finale; "show.ogg" after a replay.
#include <gtest/gtest.h>

#include "Step1Fixture.h"
#include "app/mgr/CourseMgr.h"
#include "app/scenes/pinyinCourse/step1/MazeRoute.h"
#include "app/scenes/pinyinCourse/step1/Migong.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"

namespace step1test {
namespace {

constexpr double kFrame = engine::testing::Harness::kFrame;

class MigongGame : public Step1Test {
 protected:
  Migong* start() { return play<Migong>(kMigongLesson); }
  // A reached pumpkin has no button any more, so the tap then goes to its node's origin.
  void tapPumpkin(Migong* game, int i) {
    const auto& p = game->pumpkin(i);
    harness.tap(p.button ? centreOf(*p.button) : p.node->convertToWorldSpace({0, 0}));
  }
  // The flag stands for the end of the voices only until the first accepted tap; after that each
  // leg shuts and reopens it.
  bool voicesDone(Migong* game) { return game->isCanTounch; }
};

TEST_F(MigongGame, TheFirstTapWaitsForTheEntranceAndTheVoices) {
  Migong* game = start();
  EXPECT_FALSE(game->field("Panel_maskbg")->isVisible());
  EXPECT_EQ(game->runner()->getAnimationName(), "start0");
  for (int i = 1; i <= 7; ++i) {
    EXPECT_FALSE(game->pumpkin(i).button->isEnabled()) << i;
    EXPECT_EQ(game->pumpkin(i).display->getAnimationName(), "start0");
  }
  ASSERT_TRUE(playUntil([&] { return game->pumpkin(1).button->isEnabled(); }, 3.0));
  EXPECT_EQ(game->runner()->getAnimationName(), "start2");
  EXPECT_EQ(timesPlayed(Migong::kFadeout), 1);
  // Two conditions guard the first tap: the entrance enables the button, the voices set
  // isCanTounch. Here only the first holds, so the tap lands on an enabled button and still starts
  // nothing.
  tapPumpkin(game, 1);
  advance(0.2);
  EXPECT_TRUE(game->pumpkin(1).button->isEnabled()) << "the voices have not ended: the gate is shut";
  EXPECT_EQ(timesPlayed(Migong::kRun), 0);
  ASSERT_TRUE(playUntil([&] { return voicesDone(game); }, 20.0));
  ASSERT_TRUE(game->handGuideNode);
  EXPECT_EQ(game->handGuideNode->getParent(), game->pumpkin(1).node);
  tapPumpkin(game, 2);
  EXPECT_TRUE(game->isCanTounch) << "only the next pumpkin answers";
  tapPumpkin(game, 1);
  EXPECT_FALSE(game->isCanTounch);
  EXPECT_FALSE(game->handGuideNode);
}

TEST_F(MigongGame, VoicesEndingFirstStillWaitForTheEntrance) {
  Migong* game = start();
  // At 0.02 the entrance takes fifty times as long, which lets the voices end first; the scale
  // goes back to 1 below so the rest is not played at that pace.
  game->runner()->setTimeScale(0.02f);  // an entrance slower than the voices
  ASSERT_TRUE(playUntil([&] { return voicesDone(game); }, 20.0));
  EXPECT_FALSE(game->pumpkin(1).button->isEnabled());
  tapPumpkin(game, 1);
  EXPECT_TRUE(game->isCanTounch) << "the runner has not come in: pumpkin 1 takes no tap";
  game->runner()->setTimeScale(1.f);
  ASSERT_TRUE(playUntil([&] { return game->pumpkin(1).button->isEnabled(); }, 60.0));
  tapPumpkin(game, 1);
  EXPECT_FALSE(game->isCanTounch);
}

TEST_F(MigongGame, EveryLegRunsTheRouteTableThenTheFinaleEndsTheStep) {
  Migong* game = start();
  ASSERT_TRUE(playUntil([&] { return voicesDone(game) && game->pumpkin(1).button->isEnabled(); }, 20.0));
  engine::Node* role = game->field("Node_role");
  const engine::Vec2 start{game->roleFx, game->roleFy};
  for (int k = 1; k <= maze::kPumpkins; ++k) {
    SCOPED_TRACE(k);
    const maze::Leg& leg = maze::moveDirXy(k);
    const auto& p = game->pumpkin(k);
    const engine::Vec2 target = p.position;
    tapPumpkin(game, k);
    ASSERT_FALSE(game->isCanTounch);
    tapPumpkin(game, k);  // a tap while the runner runs does nothing

    // Only the first leg has a run-in, 1 s straight to the right by 170 units, before the table's
    // times begin. That is why `from` is read after it.
    if (k == 1) {
      EXPECT_EQ(game->runner()->getAnimationName(), "start3");
      advance(1.0);
      EXPECT_NEAR(role->getPositionX(), start.x + 170.f, 0.5f);
      EXPECT_NEAR(role->getPositionY(), start.y, 0.5f);

    }
    const engine::Vec2 from = role->getPosition();
    advance(kFrame);
    EXPECT_EQ(game->runner()->getAnimationName(), leg.verticalAnimation);
    // One frame was spent letting the animation change, so this brings the time since `from` to
    // exactly verticalTime.
    advance(leg.verticalTime - kFrame);
    EXPECT_NEAR(role->getPositionX(), from.x, 0.5f) << "vertical first";
    EXPECT_NEAR(role->getPositionY(), target.y, 0.5f);
    advance(kFrame);
    EXPECT_EQ(game->runner()->getAnimationName(), leg.horizontalAnimation);
    // Stops one frame short of the end: with f for a frame, f + (horizontalTime - 2f) =
    // horizontalTime - f after the vertical part. The next 2f go one frame past the end, where the
    // exact target is expected.
    advance(leg.horizontalTime - 2 * kFrame);
    EXPECT_FALSE(game->isCanTounch) << "still running";
    advance(2 * kFrame);
    EXPECT_EQ(role->getPosition(), target);
    EXPECT_TRUE(game->isCanTounch);
    // The seventh pumpkin has no successor: the runner shows start3a in place of the table's
    // arrival animation, and the finale is already on.
    EXPECT_EQ(game->runner()->getAnimationName(), k < 7 ? leg.arrivalAnimation : "start3a");
    EXPECT_EQ(p.display->getAnimationName(), "start1");
    EXPECT_FALSE(p.letter) << "the reached pumpkin shows no letter";
    EXPECT_FALSE(p.button);
    if (k < 7) {
      EXPECT_TRUE(game->pumpkin(k + 1).button->isEnabled());
    }
  }
  // Finale.
  EXPECT_TRUE(game->field("Panel_maskbg")->isVisible());
  EXPECT_FALSE(game->runner()->isVisible());
  ASSERT_TRUE(game->finaleRunner());
  EXPECT_EQ(game->finaleRunner()->getPosition(), (engine::Vec2{640, 200}));
  EXPECT_FLOAT_EQ(game->finaleRunner()->getScaleX(), 1.3f);
  EXPECT_EQ(game->finaleRunner()->getAnimationName(), "right1");
  ASSERT_TRUE(playUntil([&] { return game->finaleRunner()->getAnimationName() == "right2"; }, 3.0));
  EXPECT_EQ(timesPlayed(Migong::kWinSound), 1);
  const double danceFrom = clock();
  ASSERT_TRUE(playUntil([&] { return !game->field("Panel_maskbg")->isVisible(); }, 5.0));
  // The mask goes 2 s after right2's first loop ends, so taking 2 s off gives the end of that
  // loop. Counted from the start of the dance, the loop ends at 1 s, the mask goes at 3 s and the
  // step ends at 1 + 2.5 = 3.5 s.
  const double firstLoopEnd = clock() - 2.0;
  EXPECT_NEAR(firstLoopEnd - danceFrom, 1.0, 2 * kFrame) << "right2's first loop is 1 s";
  EXPECT_TRUE(game->runner()->isVisible());
  EXPECT_EQ(game->runner()->getAnimationName(), "start3");
  ASSERT_TRUE(playUntil([&] { return completions() > 0; }, 2.0));
  EXPECT_NEAR(clock() - firstLoopEnd, 2.5, 2 * kFrame);
}

TEST_F(MigongGame, ShowSoundIsHeardAfterAReplayOverTheGame) {
  start();
  advance(1.0);
  // Only stops added after this point are searched; earlier ones belong to the first game's own
  // run.
  const auto stopsBefore = audio.stopped().size();
  CourseMgr::start(kMigongLesson);  // the result popup's replay over a running game
  advance(5 * kFrame);
  auto* again = dynamic_cast<Migong*>(harness.scene());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(timesPlayed(Migong::kShow), 2);
  const double shownAt = lastPlayed(Migong::kShow);
  for (std::size_t i = stopsBefore; i < audio.stopped().size(); ++i) {
    const auto& stop = audio.stopped()[i];
    // A stop of the first game's sound before the new one starts is fine; one at or after shownAt
    // would cut the new sound. The stop's path is not turned into a resource key, so only its tail
    // is compared.
    EXPECT_FALSE(stop.path.ends_with(Migong::kShow) && stop.time >= shownAt) << "show.ogg stopped at " << stop.time;
  }
}

}  // namespace
}  // namespace step1test
