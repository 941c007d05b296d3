// The developer step picker: each of its twenty buttons starts its lesson at
// its step and template position (checked against a fake runner, then
// through the real runner by the template that opens), the titles name item
// and template, and the back button goes home.
#include "CourseFixture.h"

#include <string>
#include <tuple>
#include <vector>

#include "app/mgr/CourseMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/CourseStepScene.h"
#include "engine/ui/Button.h"

namespace {

struct Row {
  const char* button;
  int courseId, step, position, templetId;
  const char* title;
};

const Row kRows[] = {
    {"Button_1_1", 100, 1, 1, 10, "a 10"}, {"Button_1_2", 101, 1, 1, 11, "o 11"}, {"Button_1_3", 102, 1, 1, 12, "e 12"},
    {"Button_1_4", 103, 1, 1, 13, "i 13"}, {"Button_1_5", 104, 1, 1, 14, "u 14"}, {"Button_2_1", 100, 2, 1, 20, "a 20"},
    {"Button_2_2", 101, 2, 1, 21, "o 21"}, {"Button_3_1", 100, 3, 1, 30, "a 30"}, {"Button_4_1", 102, 4, 1, 40, "e 40"},
    {"Button_4_2", 103, 4, 1, 40, "i 40"}, {"Button_5_1", 100, 5, 1, 50, "a 50"}, {"Button_5_2", 101, 5, 1, 51, "o 51"},
    {"Button_6_1", 100, 6, 1, 60, "a 60"}, {"Button_6_2", 101, 6, 1, 61, "o 61"}, {"Button_6_3", 102, 6, 1, 62, "e 62"},
    {"Button_6_4", 103, 6, 1, 63, "i 63"}, {"Button_7_1", 100, 6, 2, 70, "a 70"}, {"Button_7_2", 101, 6, 2, 73, "o 73"},
    {"Button_7_3", 102, 6, 2, 72, "e 72"}, {"Button_7_4", 103, 6, 2, 73, "i 73"},
};

class CourseStepSceneTest : public CourseTest {
 protected:
  ~CourseStepSceneTest() override { CourseStepScene::setRunner({}); }
  CourseStepScene* picker() const { return dynamic_cast<CourseStepScene*>(harness.scene()); }
  void openPicker() {
    UiMgr::showScene("CourseStepScene");
    harness.frames(2);
    ASSERT_NE(picker(), nullptr);
  }
  void tapButton(const char* name) {
    tapNode(picker()->field(name));
    harness.advance(0.3);
    harness.frames(2);
  }
};

}  // namespace

TEST_F(CourseStepSceneTest, EachButtonStartsItsLessonStepAndPosition) {
  std::vector<std::tuple<int, int, int>> started;
  CourseStepScene::setRunner([&](int id, int step, int position) { started.emplace_back(id, step, position); });
  openPicker();
  for (const Row& row : kRows) {
    started.clear();
    tapButton(row.button);
    EXPECT_EQ(started, (std::vector<std::tuple<int, int, int>>{{row.courseId, row.step, row.position}})) << row.button;
    EXPECT_NE(picker(), nullptr) << row.button;
  }
  ASSERT_EQ(CourseStepScene::kButtons.size(), std::size(kRows));
}

TEST_F(CourseStepSceneTest, EachButtonOpensItsTemplateThroughTheRunner) {
  for (const Row& row : kRows) {
    openPicker();
    tapButton(row.button);
    EXPECT_EQ(CourseMgr::getCurCourseId(), row.courseId) << row.button;
    EXPECT_EQ(CourseMgr::getStepInfo().curStep, row.step) << row.button;
    EXPECT_EQ(CourseMgr::getStepIndexInfo().stepIndex, row.position) << row.button;
    EXPECT_EQ(CourseMgr::getCurTempletId(), row.templetId) << row.button;
    ASSERT_NE(templet(), nullptr) << row.button;
  }
}

TEST_F(CourseStepSceneTest, TitlesNameTheItemAndTheTemplateAndBackGoesHome) {
  openPicker();
  for (const Row& row : kRows) {
    auto* button = picker()->field<engine::ui::Button>(row.button);
    EXPECT_EQ(button->getTitleText().rfind(row.title, 0), 0u) << row.button << ": " << button->getTitleText();
  }
  tapButton("Button_back");
  EXPECT_EQ(harness.scene()->className(), "MainScene");
}

TEST_F(CourseStepSceneTest, ALessonStartedHereRunsOnToItsResult) {
  const struct {
    const char* button;
    int courseId;
    std::vector<std::string> walk;
    CourseMgr::AnswerScores scores;
    int stars;
  } cases[] = {
      {"Button_2_2", 101,
       {"lesson 101: step 2 template 21", "lesson 101: step 3 template 30", "lesson 101: step 4 template 40",
        "lesson 101: step 5 template 51", "lesson 101: step 6 template 61", "lesson 101: step 6 template 73",
        "lesson 101: stars 3"},
       {1, 1, 1, 1, 1}, 3},
      {"Button_6_3", 102,
       {"lesson 102: step 6 template 62", "lesson 102: step 6 template 72", "lesson 102: stars 3"},
       {1, 1, 1, 1, 1}, 3},
      // The second game alone: one score, and nothing saved.
      {"Button_7_1", 100, {"lesson 100: step 6 template 70", "lesson 100: stars 0"}, {1}, 0},
  };
  for (const auto& c : cases) {
    capture.clear();
    openPicker();
    tapButton(c.button);
    ASSERT_NE(playToResult(), nullptr) << c.button;
    std::vector<std::string> walk;
    for (const std::string& line : lessonLines()) {
      if (line.find(": step ") != std::string::npos || line.find(": stars ") != std::string::npos) walk.push_back(line);
    }
    EXPECT_EQ(walk, c.walk) << c.button;
    EXPECT_EQ(*CourseMgr::getAnswerScore(), c.scores) << c.button;
    harness.advance(5);
    EXPECT_EQ(PlayerInfoMgr::getStarCntByCouurseId(c.courseId), c.stars) << c.button;
    EXPECT_EQ(saves(), c.stars > 0 ? 1 : 0) << c.button;
    resultPopup()->closeSelf();
    harness.advance(1);
  }
}
