// Each lesson's two listening games played out, right at once or with wrong
// picks: one score per question, four after the first game, five after the
// second, and the result popup's stars.
#include "Step6Fixture.h"

#include "app/mgr/CourseMgr.h"
#include "tests/support/CaseNames.h"

namespace {

struct Road {
  int lesson;
  std::vector<int> wrongs;  // wrong picks before the right one, per question
  std::vector<int> scores;
};

class PlayThrough : public Step6Test, public ::testing::WithParamInterface<Road> {};

TEST_P(PlayThrough, ScoresEachQuestionOnce) {
  const Road& road = GetParam();
  enterGame(road.lesson, 1, 11);
  for (std::size_t q = 0; q < road.wrongs.size(); ++q) {
    if (q == 4) {
      ASSERT_TRUE(playUntil([this] { return questions().size() == 5; }, 30.0)) << "no second game";
      EXPECT_EQ(scores().size(), 4u);
    }
    answerQuestion(road.wrongs[q]);
    if (HasFatalFailure()) {
      for (const auto& line : capture.lines()) std::cout << line.text << "\n";
      return;
    }
  }
  ASSERT_NE(playToResult(30.0), nullptr);
  EXPECT_EQ(scores(), road.scores);
  const auto qs = questions();
  ASSERT_EQ(qs.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(qs[i].number, i + 1);
  EXPECT_EQ(qs[4].count, 1);
  int stars = 0;
  for (int s : road.scores) stars += s;
  const int expected = stars == 5 ? 3 : stars == 4 ? 2 : 1;
  EXPECT_EQ(linesContaining("lesson " + std::to_string(road.lesson) + ": stars " + std::to_string(expected)), 1);
  EXPECT_EQ(linesContaining(": score "), 5);
}

INSTANTIATE_TEST_SUITE_P(Lessons, PlayThrough,
                         ::testing::Values(Road{100, {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}},
                                           Road{217, {0, 1, 0, 0, 0}, {1, 0, 1, 1, 1}},
                                           Road{308, {0, 0, 2, 0, 1}, {1, 1, 0, 1, 0}},
                                           Road{503, {1, 0, 0, 0, 0}, {0, 1, 1, 1, 1}},
                                           Road{511, {0, 0, 0, 1, 2}, {1, 1, 1, 0, 0}}),
    testsupport::ByLesson());

}  // namespace
