#include "app/mgr/CourseMgr.h"

#include <set>

#include "CourseFixture.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/UiMgr.h"
#include "engine/base/Random.h"
#include "engine/scene/Scheduler.h"

namespace {

using CourseMgrTest = CourseTest;

TEST_F(CourseMgrTest, TypeWordsAndTitlesByIdRange) {
  const struct {
    int id;
    const char* type;
    const char* title;
  } cases[] = {
      {100, "dym", "单韵母"}, {199, "dym", "单韵母"},   {200, "sm", "声母"},        {299, "sm", "声母"},
      {300, "fym", "复韵母"}, {399, "fym", "复韵母"},   {400, "qbym", "前鼻韵母"},  {404, "qbym", "前鼻韵母"},
      {405, "hbym", "后鼻韵母"}, {499, "hbym", "后鼻韵母"}, {500, "zt", "整体认读"}, {515, "zt", "整体认读"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CourseMgr::CourseTypeName(c.id), c.type) << c.id;
    EXPECT_EQ(CourseMgr::CourseTypeTitle(c.type), c.title) << c.id;
  }
  for (const CourseRecord& record : CourseConfig()) EXPECT_FALSE(CourseMgr::CourseTypeTitle(CourseMgr::CourseTypeName(record.id)).empty());
}

TEST_F(CourseMgrTest, TypeTableSplitsTheLessonsByHundreds) {
  auto table = CourseMgr::CourseTypeTable();
  const std::size_t sizes[] = {6, 23, 9, 9, 16};
  for (std::size_t block = 0; block < 5; ++block) EXPECT_EQ(table[block].size(), sizes[block]) << block;
  EXPECT_EQ(table[1].front().content, "b");
  EXPECT_EQ(table[3].back().content, "ong");
  table[0].clear();
  EXPECT_EQ(CourseMgr::CourseTypeTable()[0].size(), 6u) << "every call builds new lists";
}

TEST_F(CourseMgrTest, WrongOptionsOfAnInitialNeverHoldTheOwnInitial) {
  const auto initials = CourseMgr::CourseTypeTable()[1];
  std::map<std::string, int> drawn;
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    engine::random::seed(seed);
    const CourseRecord& own = initials[seed % initials.size()];
    const auto titles = CourseMgr::getSmTitle(own.id, own.content);
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_EQ(titles[3], own.content);
    std::set<std::string> distinct(titles.begin(), titles.end());
    EXPECT_EQ(distinct.size(), 4u) << "seed " << seed;
    for (int i = 0; i < 3; ++i) {
      EXPECT_NE(titles[static_cast<std::size_t>(i)], own.content) << "seed " << seed;
      EXPECT_TRUE(std::any_of(initials.begin(), initials.end(),
                              [&](const CourseRecord& r) { return r.content == titles[static_cast<std::size_t>(i)]; }));
      ++drawn[titles[static_cast<std::size_t>(i)]];
    }
  }
  EXPECT_EQ(drawn.size(), initials.size()) << "every initial is drawn sometimes";
}

TEST_F(CourseMgrTest, SaveHoldsTheStarsToOneToThree) {
  CourseMgr::start(100);
  const struct {
    int given;
    int saved;
  } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {2, 2}, {3, 3}, {5, 3}};
  for (const auto& c : cases) {
    CourseMgr::saveCurCourseInfo(c.given);
    EXPECT_EQ(PlayerInfoMgr::getStarCntByCouurseId(100), c.saved) << c.given;
  }
  harness.frames(2);
  EXPECT_EQ(saves(), 6) << "each save goes to the server too";
}

TEST_F(CourseMgrTest, RefusedStartsOpenNothingAndKeepTheirTexts) {
  const struct {
    int id, step, position;
    const char* message;
  } cases[] = {
      {999, 1, 1, "没有找到课程999"},
      {100, 7, 1, "课程100只有6个环节"},
      {100, 0, 1, "课程100只有6个环节"},
      {100, -1, 1, "课程100只有6个环节"},
      {400, 8, 1, "课程400只有7个环节"},
      {100, 6, 3, "课程100的第6环节只有2个模板"},
      {100, 6, 0, "课程100的第6环节只有2个模板"},
      {100, 2, 2, "课程100的第2环节只有1个模板"},
  };
  for (const auto& c : cases) {
    const std::string before = UiMgr::curSceneName();
    try {
      CourseMgr::start(c.id, c.step, c.position);
      ADD_FAILURE() << "no error for " << c.id << " " << c.step << " " << c.position;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    harness.frames(2);
    EXPECT_EQ(UiMgr::curSceneName(), before) << c.message;
    EXPECT_EQ(harness.scene()->className(), "MainScene") << c.message;
  }
  EXPECT_TRUE(lessonLines().empty());
}

TEST_F(CourseMgrTest, ARefusedStartInACallbackGoesToTheErrorHandler) {
  harness.director().getScheduler().performInNextFrame([] { CourseMgr::start(100, 0); });
  harness.frames(2);
  ASSERT_EQ(capture.errors().size(), 1u);
  EXPECT_EQ(capture.errors()[0].message, "课程100只有6个环节");
  EXPECT_EQ(harness.scene()->className(), "MainScene");
}

TEST_F(CourseMgrTest, ARefusedStepKeepsTheNewLessonAndTheOldPlace) {
  startLesson(100, 3);
  CourseMgr::setAnswerScore(1);
  EXPECT_THROW(CourseMgr::start(400, 9), std::runtime_error);
  EXPECT_EQ(CourseMgr::getCurCourseId(), 400);
  EXPECT_EQ(CourseMgr::getContent(), "an");
  EXPECT_TRUE(CourseMgr::getAnswerScore()->empty());
  EXPECT_EQ(CourseMgr::getStepInfo().curStep, 3);
  EXPECT_EQ(CourseMgr::getStepInfo().totoalStep, 7);
  EXPECT_THROW(CourseMgr::start(12345), std::runtime_error);
  EXPECT_EQ(CourseMgr::getCurCourseConfig(), nullptr);
  EXPECT_EQ(CourseMgr::getCurCourseId(), 400) << "a missing lesson clears only the looked-up record";
}

TEST_F(CourseMgrTest, StartOpensTheStepAndPositionAsked) {
  const struct {
    int id, step, position;
    const char* line;
    const char* scene;
  } cases[] = {
      {100, 1, 1, "lesson 100: step 1 template 10", "pinyinCourse.step1.PickApple"},
      {100, 4, 1, "lesson 100: step 4 template 40", "pinyinCourse.step4.VoiceTone"},
      {100, 6, 1, "lesson 100: step 6 template 60", "pinyinCourse.step6.BalloonShooting"},
      {100, 6, 2, "lesson 100: step 6 template 70", "pinyinCourse.step6.GiftBox"},
      {400, 6, 1, "lesson 400: step 6 template 41", "pinyinCourse.step4.openCard"},
  };
  for (const auto& c : cases) {
    capture.clear();
    startLesson(c.id, c.step, c.position);
    EXPECT_EQ(lessonLines(), std::vector<std::string>{c.line});
    EXPECT_EQ(UiMgr::curSceneName(), c.scene);
    ASSERT_NE(templet(), nullptr);
    EXPECT_EQ(templet()->templetId(), CourseMgr::getCurTempletId());
  }
}

TEST_F(CourseMgrTest, CompletionWithoutALessonIsIgnored) {
  CourseMgr::completeEachTempletHandler();
  harness.frames(2);
  EXPECT_EQ(resultPopup(), nullptr);
  EXPECT_EQ(harness.scene()->className(), "MainScene");
}

TEST_F(CourseMgrTest, ScoreListIsHandedOutItselfAndRenewedByStart) {
  startLesson(100, 6);
  const auto list = CourseMgr::getAnswerScore();
  CourseMgr::setAnswerScore(1);
  CourseMgr::setAnswerScore(0);
  CourseMgr::completeEachTempletHandler();
  EXPECT_EQ(*list, (CourseMgr::AnswerScores{1, 0, 0, 0})) << "the skip's zeros show in the list handed out before";
  startLesson(100, 6);
  EXPECT_TRUE(CourseMgr::getAnswerScore()->empty());
  EXPECT_EQ(list->size(), 4u) << "the old list is left as it was";
}

}  // namespace

#include "app/scenes/LoadingScene.h"

namespace {

TEST_F(CourseMgrTest, StartUpReloadsTheRunnerWithTheTables) {
  startLesson(100, 6);
  CourseMgr::setAnswerScore(1);
  LessonTables::reset();
  auto loading = engine::make<LoadingScene>();
  loading->reloadMoudle();
  EXPECT_EQ(CourseMgr::getCurCourseId(), 0);
  EXPECT_EQ(CourseMgr::getStudyOrdeId(), 0);
  EXPECT_TRUE(CourseMgr::getAnswerScore()->empty());
  EXPECT_EQ(CourseMgr::getStepInfo().curStep, 1);
  EXPECT_EQ(CourseMgr::getStepInfo().totoalStep, 1);
  EXPECT_EQ(CourseConfig().size(), 63u) << "the tables come with it";
  startLesson(104);
  EXPECT_EQ(CourseMgr::getContent(), "u");
}

}  // namespace
