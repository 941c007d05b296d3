// The result popup: marks, stars, the keep-best save, the celebration and
// its buttons.
#include "CourseFixture.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/UiMgr.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

// The tests in this class play one lesson each round: openWith records the scores first and then
// opens the popup, so marks, star count and saving can be checked against a known list of answers.
// The helpers read the stars from the popup's own nodes and from the sounds that were played.
class ResultLayerTest : public CourseTest {
 protected:
  // Opens the popup over lesson `id`'s last template with these scores.
  courseResultLayer* openWith(int id, const CourseMgr::AnswerScores& scores) {
    // A negative endAfter keeps the template from ending by itself, so the scores come from the
    // loop below and not from the game.
    const TempletPlan idle{-1.f, {}, 1.f};
    plan({{60, idle}, {61, idle}, {62, idle}, {63, idle}});
    // Lessons 400 to 499 have seven steps and the others six, so 405 starts at step 7 and 100 at
    // step 6, each its last.
    startLesson(id, id >= 400 && id < 500 ? 7 : 6);
    for (int score : scores) CourseMgr::setAnswerScore(score);
    UiMgr::popLayer(CourseMgr::kResultLayer);
    return resultPopup();
  }
  static bool emptyStarShown(courseResultLayer* popup, int place) {
    return popup->field("Node_star" + std::to_string(place))->getChildByName("star_null")->isVisible();
  }
  static int starDisplays(courseResultLayer* popup, int place) {
    int count = 0;
    for (const auto& child : popup->field("Node_star" + std::to_string(place))->getChildren()) {
      // Only armature displays count as won stars; the star_null picture hangs under the same node
      // and must not be counted.
      count += dynamic_cast<engine::skeleton::ArmatureDisplay*>(child.get()) ? 1 : 0;
    }
    return count;
  }
  int sparkles() const {
    const auto effects = effectsPlayed();
    return static_cast<int>(std::count(effects.begin(), effects.end(), courseResultLayer::kStarSound));
  }
};

// Five right answers give three stars, four give two, and three or none still give one. In the
// last case a sixth score of 0 changes nothing: the first five are all right, so it stays at three
// stars.
TEST_F(ResultLayerTest, ScoresGiveMarksAndStars) {
  const struct {
    CourseMgr::AnswerScores scores;
    int stars;
  } cases[] = {
      {{1, 1, 1, 1, 1}, 3}, {{1, 0, 1, 1, 1}, 2}, {{1, 1, 1, 1, 0}, 2}, {{1, 1, 0, 0, 1}, 1},
      {{0, 0, 0, 0, 0}, 1}, {{1, 1, 1, 1, 1, 0}, 3},
  };
  for (const auto& c : cases) {
    // Without the reset the three stars of the first case would stay stored, and the two stars of
    // the second would not replace them.
    PlayerInfoMgr::reset();
    auto* popup = openWith(100, c.scores);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->starCnt, c.stars);
    for (int i = 1; i <= 5; ++i) {
      auto* mark = popup->field<engine::ui::ImageView>("result" + std::to_string(i));
      EXPECT_TRUE(mark->isVisible());
      EXPECT_EQ(mark->getImage(), c.scores[static_cast<std::size_t>(i - 1)] ? "jiesuan/js_right.png"
                                                                             : "jiesuan/js_wrong.png");
    }
    EXPECT_EQ(PlayerInfoMgr::getStarCntByCouurseId(100), c.stars);
    EXPECT_EQ(lessonLines().back(), "lesson 100: stars " + std::to_string(c.stars));
    popup->closeSelf();
    harness.advance(1);
  }
}

// A result equal to the stored one is saved again: stored 2 with four right answers gives 2 and
// one save. Stored 2 with one right answer gives 1, so nothing is saved and 2 is kept.
TEST_F(ResultLayerTest, KeepBestSavesUnlessTheStoredStarsAreHigher) {
  const struct {
    int stored;
    CourseMgr::AnswerScores scores;
    bool saved;
    int kept;
  } cases[] = {
      {3, {1, 0, 1, 1, 1}, false, 3}, {2, {1, 1, 1, 1, 1}, true, 3}, {2, {1, 1, 1, 1, 0}, true, 2},
      {0, {0, 0, 0, 0, 0}, true, 1},  {2, {0, 0, 1, 0, 0}, false, 2},
  };
  for (const auto& c : cases) {
    PlayerInfoMgr::reset();
    // A stored value of 0 stands for a lesson without any record, so nothing is written
    // beforehand.
    if (c.stored) PlayerInfoMgr::updateCourseInfoForStudied({{300, c.stored}});
    // The first and the last case each expect the refusal message once, so lines from earlier
    // cases must be gone.
    capture.clear();
    auto* popup = openWith(300, c.scores);
    harness.frames(2);
    EXPECT_EQ(saves(), c.saved ? 1 : 0) << c.stored;
    EXPECT_EQ(linesContaining("答过题，且之前答题星级比这次高！！ 不保存"), c.saved ? 0 : 1);
    EXPECT_EQ(PlayerInfoMgr::getStarCntByCouurseId(300), c.kept);
    EXPECT_EQ(popup->starCnt, courseResultLayer::starsFor(static_cast<int>(std::count(c.scores.begin(), c.scores.end(), 1))))
        << "the popup shows this playing's stars";
    popup->closeSelf();
    harness.advance(1);
  }
}

TEST_F(ResultLayerTest, FewerThanFiveScoresMarkAndSaveNothing) {
  auto* popup = openWith(100, {1});
  // Two seconds is later than the moment a third star would appear (1.3 s), so silence here means
  // that no star comes at all.
  harness.advance(2);
  EXPECT_EQ(popup->starCnt, 0);
  EXPECT_EQ(linesContaining("可能存在漏记录或者有复习直接跳过的"), 1);
  EXPECT_EQ(lessonLines().back(), "lesson 100: stars 0");
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(popup->field("result" + std::to_string(i))->isVisible());
  for (int place = 1; place <= 3; ++place) EXPECT_TRUE(emptyStarShown(popup, place));
  EXPECT_EQ(sparkles(), 0);
  EXPECT_EQ(saves(), 0);
  EXPECT_EQ(PlayerInfoMgr::getStudiedCnt(), 0);
  ASSERT_NE(popup->light(), nullptr);
}

TEST_F(ResultLayerTest, StarsAppearAtHalfSecondThenEveryFourTenths) {
  // Stars won, and for each time the places lit by then.
  const struct {
    CourseMgr::AnswerScores scores;
    int stars;
  } cases[] = {{{1, 1, 1, 1, 1}, 3}, {{1, 1, 0, 1, 1}, 2}, {{0, 1, 0, 1, 0}, 1}};
  // Stars are due at 0.5, 0.9 and 1.3 s, and each is sampled 0.05 s before and after. The sample
  // at 3.0 s shows that nothing more follows.
  const struct {
    double at;
    int lit;
  } times[] = {{0.45, 0}, {0.55, 1}, {0.85, 1}, {0.95, 2}, {1.25, 2}, {1.35, 3}, {3.0, 3}};
  for (const auto& c : cases) {
    audio.clearRecords();
    auto* popup = openWith(100, c.scores);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{courseResultLayer::kWinSound});
    double now = 0;
    for (const auto& t : times) {
      // The times are counted from the opening, but advance takes a step, so going from 0.45 to
      // 0.55 advances by 0.1.
      harness.advance(t.at - now);
      now = t.at;
      // The table assumes three won stars; with two won, the 3 at 1.35 s is cut to 2 and the third
      // place stays empty.
      const int lit = std::min(t.lit, c.stars);
      for (int place = 1; place <= 3; ++place) {
        EXPECT_EQ(emptyStarShown(popup, place), place > lit) << c.stars << " stars at " << t.at << " place " << place;
        EXPECT_EQ(starDisplays(popup, place), place <= lit ? 1 : 0);
      }
      EXPECT_EQ(sparkles(), lit) << "every star sounds, at " << t.at;
    }
    popup->closeSelf();
    harness.advance(1);
  }
}

// Lesson 405 is the first id of its category, as 400 to 404 belong to another one, so it checks
// that boundary too.
TEST_F(ResultLayerTest, CategoryAndLetterOfTheLesson) {
  const struct {
    int id;
    const char* text;
    const char* frame;
  } cases[] = {{100, "单韵母：", "qi_py1/dym_a.png"}, {206, "声母：", "qi_py1/sm_n.png"}, {405, "后鼻韵母：", "qi_py1/hbym_ang.png"},
               {514, "整体认读：", "qi_py1/zt_yun.png"}};
  for (const auto& c : cases) {
    auto* popup = openWith(c.id, {1, 1, 1, 1, 1});
    EXPECT_EQ(popup->field<engine::ui::Text>("Text_type")->getString(), c.text);
    auto* letter = popup->field<engine::ui::ImageView>("Image_py");
    EXPECT_EQ(letter->getImage(), c.frame);
    EXPECT_FLOAT_EQ(letter->getScaleX(), 0.6f);
    EXPECT_EQ(popup->light()->getArmatureName(), "jiesu_faguang");
    popup->closeSelf();
    harness.advance(1);
  }
}

}  // namespace
