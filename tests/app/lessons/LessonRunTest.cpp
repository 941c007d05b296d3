// Every lesson as a child plays it with the skip button shown: from the home
// screen into the lesson's cell, a few seconds in each game (entered, layout,
// sheets, skeletons, first sounds), the skip, until the result popup and its
// stars, then home to take the lesson's card. Nothing the lesson needs may be
// missing: no warning or error in the log, no reported error, and every sound
// asked for is a readable OGG file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app/OpenAppScreens.h"
#include "app/app/SceneRegistry.h"
#include "app/data/LessonTables.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/UiMgr.h"
#include "engine/audio/OggDuration.h"
#include "engine/codec/Json.h"
#include "engine/testing/TapTarget.h"
#include "src/config.h"
#include "tests/app/home/HomeFixture.h"

namespace {

// Time each game runs before its skip; the longest any may take to show it.
constexpr double kPlaySeconds = 5.0;
constexpr double kSkipShownWithin = 10.0;
// The skip button's bounce, and the next game's entry.
constexpr double kAfterSkip = 0.5;
// The home screen's pop-in, then the cell's bounce.
constexpr double kHomeSettles = 3.0;
constexpr double kCellBounce = 0.5;
// The result popup's stars and sounds.
constexpr double kResultPlays = 3.0;

// Lines that are no fault of a lesson's resources: no server in this test.
const std::vector<std::string> kUnrelated = {"HTTP ", "保存课程结果失败"};

std::vector<int> lessonIds() {
  std::vector<int> ids;
  const auto table = engine::codec::parseJson(readText(POPOLO_SOURCE_DIR "/app/data/CourseConfig.json"));
  if (!table || !table->is_array()) return ids;
  for (const auto& course : *table) ids.push_back(course.value("id", 0));
  return ids;
}

class LessonRun : public HomeTest, public ::testing::WithParamInterface<int> {
 protected:
  LessonRun() {
    registerAppScreens();  // the real templates over the home fixture's stand-ins
    config::COURSE_CANSKIP = true;
  }

  // The centre of a node of that name a child could tap now.
  std::optional<engine::Vec2> tapTarget(const std::string& name) const {
    return engine::testing::findTapTarget(OpenAppScreens().openScreens(), name);
  }

  bool resultShown() const { return UiMgr::getLayerByName(CourseMgr::kResultLayer) != nullptr; }

  // Taps the node where a child could tap it now; false when none is shown.
  bool tapShown(const std::string& name) {
    const auto at = tapTarget(name);
    if (at) harness.tap(*at);
    return at.has_value();
  }

  // Plays until the game's skip shows and taps it; false when it does not
  // show in time or the result popup opens first.
  bool skipGame() {
    for (double t = 0; t <= kSkipShownWithin; t += engine::testing::Harness::kFrame) {
      if (resultShown()) return false;
      if (tapShown("Button_jump")) return true;
      harness.frames(1);
    }
    return false;
  }

  // From the home screen into the lesson's cell, then each game played a
  // while and skipped, until the result popup has played its stars; home
  // again, where the lesson's card is taken. Empty when it got there, else
  // where it got stuck.
  std::string playToStars(const CourseRecord& course, std::size_t games) {
    // The lessons before it learned: its cell is the current one, in view at the start.
    learnLessons(course.studyOrdeId - 1);
    if (!showHome()) return "no home screen";
    harness.advance(kHomeSettles);
    const std::string row = MainScene::kRowPrefix + std::to_string(course.id);
    if (!tapShown(row)) return row + " cannot be tapped on the home screen";
    harness.advance(kCellBounce);
    for (std::size_t game = 0; game < games && !resultShown(); ++game) {
      harness.advance(kPlaySeconds);
      if (resultShown()) break;
      if (!skipGame())
        return "no skip to tap in " + UiMgr::curSceneName() + " (game " + std::to_string(game + 1) + ")";
      harness.advance(kAfterSkip);
    }
    if (!resultShown()) return "no result popup after " + std::to_string(games) + " games";
    harness.advance(kResultPlays);
    if (!tapShown("btn_home")) return "no home button on the result popup";
    harness.advance(kHomeSettles);
    if (!home()) return "not home after the result";
    if (!tapShown("Button_reward")) return "no card handed over at home";
    harness.advance(kHomeSettles);
    return "";
  }

  // The lines a walk through the whole study order logs, its stars left out.
  static std::vector<std::string> expectedSteps(int id) {
    const StudyOrder* order = findStudyOrder(findCourse(id)->studyOrdeId);
    std::vector<std::string> lines;
    for (std::size_t s = 0; s < order->order.size(); ++s) {
      for (int templet : order->order[s]) {
        lines.push_back("lesson " + std::to_string(id) + ": step " + std::to_string(s + 1) + " template " +
                        std::to_string(templet));
      }
    }
    return lines;
  }

  std::vector<std::string> faults() const {
    std::vector<std::string> found;
    for (const auto& line : capture.lines()) {
      if (line.level != engine::log::Level::Warn && line.level != engine::log::Level::Error) continue;
      bool unrelated = false;
      for (const auto& prefix : kUnrelated) unrelated = unrelated || line.text.rfind(prefix, 0) == 0;
      if (!unrelated) found.push_back(line.text);
    }
    for (const auto& error : capture.errors()) found.push_back(error.where + ": " + error.message);
    return found;
  }

  // Sounds asked for that are no readable OGG file of some length.
  std::vector<std::string> badSounds() const {
    std::vector<std::string> bad;
    for (const auto& record : audio.played()) {
      const auto length = engine::readOggDuration(record.path);
      if (!std::filesystem::is_regular_file(record.path) || !length.seconds || *length.seconds <= 0.0)
        bad.push_back(record.path + (length.seconds ? "" : ": " + length.error));
    }
    return bad;
  }
};

TEST_P(LessonRun, FromItsCellToItsStars) {
  const int id = GetParam();
  const CourseRecord* course = findCourse(id);
  ASSERT_NE(course, nullptr);
  const std::vector<std::string> steps = expectedSteps(id);
  const std::string stuck = playToStars(*course, steps.size());
  // What went missing first: it is usually why a lesson got stuck.
  EXPECT_EQ(faults(), std::vector<std::string>{});
  EXPECT_EQ(badSounds(), std::vector<std::string>{});
  ASSERT_EQ(stuck, "");

  const std::string prefix = "lesson " + std::to_string(id) + ": ";
  std::vector<std::string> walk, results;
  for (const auto& line : lessonLines()) {
    if (line.rfind(prefix + "step ", 0) == 0) walk.push_back(line);
    if (line.rfind(prefix + "stars ", 0) == 0) results.push_back(line);
  }
  EXPECT_EQ(walk, steps);
  // Five skipped answers give one star, kept for the lesson.
  EXPECT_EQ(results, std::vector<std::string>{prefix + "stars 1"});
  EXPECT_EQ(PlayerInfoMgr::getStarCntByCouurseId(id), 1);
  EXPECT_FALSE(audio.played().empty());
}

INSTANTIATE_TEST_SUITE_P(Lesson, LessonRun, ::testing::ValuesIn(lessonIds()),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
