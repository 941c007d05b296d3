// Whole lessons on the virtual clock: every template in order, the skip,
// templates not built yet, and the two ways a lesson's end can arrive twice.
#include "CourseFixture.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/UiMgr.h"
#include "engine/testing/Harness.h"

namespace {

using LessonWalkTest = CourseTest;
using Lines = std::vector<std::string>;

Lines expectedWalk(int id, const std::vector<std::pair<int, int>>& stepsAndTemplets) {
  Lines lines;
  for (auto [step, templet] : stepsAndTemplets) {
    lines.push_back("lesson " + std::to_string(id) + ": step " + std::to_string(step) + " template " +
                    std::to_string(templet));
  }
  return lines;
}

int openPopups(engine::Node* scene) {
  int count = 0;
  for (const auto& child : scene->getChildren()) count += dynamic_cast<BaseLayer*>(child.get()) ? 1 : 0;
  return count;
}

TEST_F(LessonWalkTest, SixAndSevenStepOrdersPlayThroughToOnePopup) {
  const struct {
    int id;
    Lines walk;
    const char* lastScene;
  } cases[] = {
      {100, expectedWalk(100, {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}, {6, 60}, {6, 70}}),
       "pinyinCourse.step6.GiftBox"},
      {400, expectedWalk(400, {{1, 12}, {2, 22}, {3, 30}, {4, 40}, {5, 52}, {6, 41}, {7, 62}, {7, 72}}),
       "pinyinCourse.step6.Fishing"},
  };
  int saved = 0;
  for (const auto& c : cases) {
    capture.clear();
    startLesson(c.id);
    courseResultLayer* popup = playToResult();
    ASSERT_NE(popup, nullptr) << c.id;
    Lines walk = lessonLines();
    ASSERT_FALSE(walk.empty());
    EXPECT_EQ(walk.back(), "lesson " + std::to_string(c.id) + ": stars 3");
    walk.pop_back();
    EXPECT_EQ(walk, c.walk);
    EXPECT_EQ(UiMgr::curSceneName(), c.lastScene);
    EXPECT_EQ(popup->getParent(), harness.scene()) << "the popup lies over the last template";
    ASSERT_NE(templet(), nullptr);
    EXPECT_EQ(templet()->templetId(), c.walk.size() == 7 ? 70 : 72);
    EXPECT_TRUE(templet()->isHalted());
    EXPECT_EQ(*CourseMgr::getAnswerScore(), (CourseMgr::AnswerScores{1, 1, 1, 1, 1}));
    harness.advance(10);
    EXPECT_EQ(openPopups(harness.scene()), 1);
    EXPECT_EQ(PlayerInfoMgr::getStarCntByCouurseId(c.id), 3);
    saved += saves();
    popup->closeSelf();
    harness.advance(1);
  }
  EXPECT_EQ(saved, 2);
}

TEST_F(LessonWalkTest, TemplateMusicFollowsItsStepFamily) {
  const struct {
    int step, position;
    std::vector<std::string> music;
  } cases[] = {
      {1, 1, {"sound/courseBgm/qiBgm.ogg"}},
      {2, 1, {"sound/courseBgm/renBgm.ogg"}},
      {3, 1, {"sound/courseBgm/xie.ogg"}},
      {4, 1, {"sound/courseBgm/diao.ogg"}},
      {5, 1, {"sound/courseBgm/du.ogg"}},
      {6, 1, {"sound/courseBgm/lianBgm1.ogg", "sound/courseBgm/lianBgm2.ogg", "sound/courseBgm/lianBgm3.ogg",
              "sound/courseBgm/lianBgm4.ogg"}},
      {6, 2, {"sound/courseBgm/lianBgm1.ogg", "sound/courseBgm/lianBgm2.ogg", "sound/courseBgm/lianBgm3.ogg",
              "sound/courseBgm/lianBgm4.ogg"}},
  };
  for (const auto& c : cases) {
    startLesson(100, c.step, c.position);
    EXPECT_NE(std::find(c.music.begin(), c.music.end(), lastMusic()), c.music.end()) << lastMusic();
  }
}

TEST_F(LessonWalkTest, SkipsFillTheListeningScores) {
  // Scores given before a skip, the skip points (a step's first template or
  // its second), and the list the popup reads.
  const struct {
    const char* what;
    std::vector<int> fourGameScores;
    bool skipFour;
    bool skipOne;
    CourseMgr::AnswerScores expected;
  } cases[] = {
      {"four-question game skipped after 1, 0", {1, 0, 1, 1}, true, false, {1, 0, 0, 0, 1}},
      {"both skipped without an answer", {1, 1, 1, 1}, true, true, {0, 0, 0, 0, 0}},
      {"one-question game skipped", {1, 0, 1, 1}, false, true, {1, 0, 1, 1, 0}},
      {"both played", {0, 1, 1, 0}, false, false, {0, 1, 1, 0, 1}},
  };
  for (const auto& c : cases) {
    plan({{60, {4.5f, c.fourGameScores, 1.f}}});
    learnLessons(1);
    startLesson(100, 6);
    if (c.skipFour) {
      // Two answers in (none for the both-skipped case), then the skip.
      harness.advance(c.skipOne ? 0.5 : 2.5);
      tapNode(templet()->field("Button_jump"));
      harness.advance(0.3);
    }
    ASSERT_EQ(templet()->templetId(), c.skipFour ? 70 : 60) << c.what;
    if (c.skipOne) {
      while (templet()->templetId() != 70) harness.frames(1);
      tapNode(templet()->field("Button_jump"));
    }
    ASSERT_NE(playToResult(), nullptr) << c.what;
    EXPECT_EQ(*CourseMgr::getAnswerScore(), c.expected) << c.what;
    resultPopup()->closeSelf();
    harness.advance(1);
  }
}

TEST_F(LessonWalkTest, SkippingStepsOneToFiveLeavesTheScoresAlone) {
  learnLessons(1);
  startLesson(100);
  for (int step = 1; step <= 5; ++step) {
    ASSERT_EQ(CourseMgr::getStepInfo().curStep, step);
    tapNode(templet()->field("Button_jump"));
    harness.advance(0.3);
    EXPECT_TRUE(CourseMgr::getAnswerScore()->empty()) << step;
  }
  EXPECT_EQ(CourseMgr::getStepInfo().curStep, 6);
}

TEST_F(LessonWalkTest, ASecondSkipTapDuringTheBounceSkipsOnce) {
  learnLessons(1);
  startLesson(100);
  auto* jump = templet()->field("Button_jump");
  tapNode(jump);
  harness.advance(0.1);
  tapNode(jump);
  harness.advance(0.5);
  EXPECT_EQ(CourseMgr::getStepInfo().curStep, 2);
  EXPECT_EQ(lessonLines(), expectedWalk(100, {{1, 10}, {2, 20}}));
}

TEST_F(LessonWalkTest, UnbuiltTemplatesArePassedOverAtTheNextFrame) {
  unregisterScene("pinyinCourse.step3.Writing");
  unregisterScene("pinyinCourse.step6.GiftBox");
  startLesson(100, 2);
  capture.clear();
  while (CourseMgr::getStepInfo().curStep == 2) harness.frames(1);
  // Step 3 is logged as skipped; the frame after, step 4 opens.
  EXPECT_EQ(lessonLines(), (Lines{"lesson 100: step 3 template 30 not built, skipped"}));
  EXPECT_EQ(UiMgr::curSceneName(), "pinyinCourse.step2.SoundRecord");
  harness.frames(1);
  EXPECT_EQ(lessonLines().back(), "lesson 100: step 4 template 40");
  EXPECT_EQ(UiMgr::curSceneName(), "pinyinCourse.step4.VoiceTone");

  // A skipped one-question game gets its fifth zero like a skip.
  plan({{60, {4.5f, {1, 1, 0, 1}, 1.f}}});
  unregisterScene("pinyinCourse.step6.GiftBox");
  startLesson(100, 6);
  ASSERT_NE(playToResult(), nullptr);
  EXPECT_EQ(*CourseMgr::getAnswerScore(), (CourseMgr::AnswerScores{1, 1, 0, 1, 0}));
  EXPECT_EQ(lessonLines().back(), "lesson 100: stars 1");
  EXPECT_EQ(UiMgr::curSceneName(), "pinyinCourse.step6.BalloonShooting") << "the popup opens over the last one built";
}

TEST_F(LessonWalkTest, ALessonOfNoBuiltTemplateStillReachesItsResult) {
  unregisterTestTemplets();
  startLesson(100);
  ASSERT_NE(playToResult(5), nullptr);
  Lines walk = lessonLines();
  EXPECT_EQ(walk.size(), 8u);
  EXPECT_EQ(walk.front(), "lesson 100: step 1 template 10 not built, skipped");
  EXPECT_EQ(walk.back(), "lesson 100: stars 1");
  EXPECT_EQ(*CourseMgr::getAnswerScore(), (CourseMgr::AnswerScores{0, 0, 0, 0, 0}));
  EXPECT_EQ(harness.scene()->className(), "MainScene");
}

TEST_F(LessonWalkTest, AStartBeforeThePassOverCancelsIt) {
  unregisterScene("pinyinCourse.step1.PickApple");
  CourseMgr::start(100);
  CourseMgr::start(101, 2);
  harness.frames(3);
  EXPECT_EQ(CourseMgr::getCurCourseId(), 101);
  EXPECT_EQ(CourseMgr::getStepInfo().curStep, 2) << "the pending pass-over of lesson 100 does nothing";
}

// The last template's end and the skip both reach the runner; whichever is
// first counts and the other is dropped.
TEST_F(LessonWalkTest, DoubleCompletionGivesOnePopupOneSaveFiveScores) {
  const struct {
    const char* what;
    float gameEnd;  // the one-question game's completeHandler
    float skipAt;   // the tap on the skip button (its bounce takes 0.21 s)
  } cases[] = {
      {"game ends during the skip's bounce", 1.1f, 1.0f},
      {"skip's bounce ends before the game's delayed end", 1.3f, 1.02f},
      {"game ends, then the skip is tapped", 1.1f, 1.15f},
  };
  for (const auto& c : cases) {
    capture.clear();
    plan({{70, {c.gameEnd, {1}, 1.f}}});
    learnLessons(1);
    startLesson(100, 6);
    while (templet()->templetId() != 70) harness.frames(1);
    ASSERT_EQ(CourseMgr::getAnswerScore()->size(), 4u) << c.what;
    harness.advance(c.skipAt);
    tapNode(templet()->field("Button_jump"));
    harness.advance(3);
    EXPECT_EQ(openPopups(harness.scene()), 1) << c.what;
    EXPECT_EQ(CourseMgr::getAnswerScore()->size(), 5u) << c.what;
    EXPECT_EQ(saves(), 1) << c.what;
    EXPECT_EQ(linesContaining(": stars "), 1) << c.what;
    CourseMgr::completeEachTempletHandler();
    CourseMgr::setAnswerScore(1);
    harness.frames(2);
    EXPECT_EQ(openPopups(harness.scene()), 1) << c.what << ": the runner takes nothing more";
    EXPECT_EQ(CourseMgr::getAnswerScore()->size(), 5u) << c.what;
    resultPopup()->closeSelf();
    harness.advance(1);
  }
}

TEST_F(LessonWalkTest, AnEndAndASkipOfOneTemplateMoveOnOnce) {
  const struct {
    const char* what;
    float gameEnd;
    float skipAt;
  } cases[] = {
      {"the game ends during the bounce", 1.1f, 1.0f},
      {"the bounce ends before the game", 1.2f, 0.95f},
  };
  for (const auto& c : cases) {
    plan({{10, {c.gameEnd, {}, 1.f}}, {20, {-1.f, {}, 1.f}}});
    learnLessons(1);
    capture.clear();
    startLesson(100);
    harness.advance(c.skipAt);
    tapNode(templet()->field("Button_jump"));
    harness.advance(2);
    EXPECT_EQ(lessonLines(), expectedWalk(100, {{1, 10}, {2, 20}})) << c.what;
    EXPECT_EQ(linesContaining(BaseCourseTemplet::kCompleteLog), c.gameEnd < c.skipAt + 0.21f ? 1 : 0) << c.what;
  }
}

TEST_F(LessonWalkTest, TheHaltedTemplateKeepsItsMusicAndStopsItsTimers) {
  // The one-question game would give a second score and end again later.
  plan({{70, {1.2f, {1, 0, 0}, 0.5f}}});
  startLesson(100, 6);
  ASSERT_NE(playToResult(), nullptr);
  const std::string music = lastMusic();
  harness.advance(5);
  EXPECT_EQ(openPopups(harness.scene()), 1);
  EXPECT_EQ(CourseMgr::getAnswerScore()->size(), 6u) << "four, two from the game, nothing after";
  EXPECT_EQ(lessonLines().back(), "lesson 100: stars 3") << "the popup reads five scores";
  EXPECT_EQ(lastMusic(), music);
  EXPECT_TRUE(audio.isMusicPlaying());
}

TEST_F(LessonWalkTest, ReplayStartsTheLessonAgainWithAnEmptyList) {
  startLesson(100, 6);
  auto* popup = playToResult();
  ASSERT_NE(popup, nullptr);
  harness.advance(2);
  tapNode(popup->field("btn_repeat"));
  harness.frames(2);
  EXPECT_EQ(UiMgr::curSceneName(), "pinyinCourse.step1.PickApple");
  EXPECT_TRUE(CourseMgr::getAnswerScore()->empty());
  EXPECT_FALSE(CourseMgr::isResultShown());
  EXPECT_EQ(lessonLines().back(), "lesson 100: step 1 template 10");
}

TEST_F(LessonWalkTest, BackAndHomeLeaveWithoutSaving) {
  startLesson(100, 6);
  harness.advance(2.5);
  tapNode(templet()->field("Button_back"));
  harness.frames(2);
  EXPECT_EQ(harness.scene()->className(), "MainScene");
  EXPECT_EQ(saves(), 0);
  EXPECT_EQ(PlayerInfoMgr::getStarCntByCouurseId(100), 0);

  startLesson(100, 6);
  auto* popup = playToResult();
  ASSERT_NE(popup, nullptr);
  harness.advance(2);
  tapNode(popup->field("btn_home"));
  harness.frames(2);
  EXPECT_EQ(harness.scene()->className(), "MainScene");
}

}  // namespace
