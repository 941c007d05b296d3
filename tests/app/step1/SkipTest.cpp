// Every step-1 game skipped in the middle of its opening leaves nothing
// behind: no late end of the game, no error, the lesson goes on once (the
// step-2 game that follows is left to play).
#include <gtest/gtest.h>

#include "Step1Fixture.h"
#include "app/mgr/CourseMgr.h"
#include "tests/support/CaseNames.h"

namespace step1test {
namespace {

class SkipMidGame : public Step1Test, public ::testing::WithParamInterface<int> {};

TEST_P(SkipMidGame, LeavesNoLateCall) {
  startLesson(GetParam());
  auto* game = dynamic_cast<BaseCourseTemplet*>(harness.scene());
  ASSERT_NE(game, nullptr);
  advance(3.0);
  game->onClickJumpBtn();
  ASSERT_TRUE(playUntil([&] { return reachedStep2(); }, 1.0));
  // Longer than any pause of a step-1 game, shorter than the step-2 game.
  advance(4.0);
  EXPECT_EQ(completions(), 0);
  EXPECT_EQ(capture.errors().size(), 0u);
  int openings = 0;
  for (const auto& l : capture.lines()) openings += l.text.rfind("lesson " + std::to_string(GetParam()) + ": step 2", 0) == 0;
  EXPECT_EQ(openings, 1);
}

INSTANTIATE_TEST_SUITE_P(Games, SkipMidGame,
                         ::testing::Values(kPickAppleLesson, kWashaLesson, kCatchFishLesson, kMigongLesson,
                                           kDajimuLesson, kPickPearLesson),
    testsupport::ByLesson());

}  // namespace
}  // namespace step1test
