// The developer step picker through the binary, with SHOW_TEST_BUTTONS and
// COURSE_CANSKIP on: from the home screen's test button into a lesson at
// step 6, skipped to the result; the second game of step 6 alone, which
// saves nothing; and back home.
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "AppRunFixture.h"
#include "engine/codec/Json.h"

namespace e2e {
namespace {

using engine::codec::Json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The constructor's canned answer and the request checks share this path, so a change here moves
// both together.
constexpr const char* kSavePath = "/v2/app/pinyin/game/save";

// A file that cannot be opened gives an empty string, since the stream state is not checked.
std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class StepPickerRun : public AppRun {
 protected:
  // The server answers and both settings must be in place before play() starts the app, so the
  // fixture prepares them here.
  StepPickerRun() {
    answer(kStartAppPath, Json{{"code", 1}});
    answer(kActivityPath, Json{{"code", 1}, {"data", {{"activityName", "spring"}}}});
    answer(kSavePath, Json{{"code", 1}});
    // The whole file is parsed and written back, which keeps the settings the tests do not touch.
    // The read ends before the stream below truncates the same file.
    auto settings = engine::codec::parseJson(readText(settingsFile));
    (*settings)["SHOW_TEST_BUTTONS"] = true;
    (*settings)["COURSE_CANSKIP"] = true;
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // test runs the app.
    std::ofstream(settingsFile) << settings->dump(2);
  }
  ChildResult play(const std::string& script) {
    return runApp({"--headless", "--play", std::string(POPOLO_SOURCE_DIR) + "/tests/e2e/plays/" + script});
  }
  // Keeps whole lines, prefix included, in output order. Searching backwards from position 0
  // matches only at the start of a line, so the prefix further inside a line does not count.
  static std::vector<std::string> lines(const std::string& output, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
  }
  // The lesson's templates and stars, without its questions.
  static std::vector<std::string> steps(const std::string& output, int lesson) {
    std::vector<std::string> found;
    // The colon ends the number, so lesson 10 does not also collect the lines of lesson 100.
    const std::string prefix = "lesson " + std::to_string(lesson) + ": ";
    for (const std::string& line : lines(output, prefix)) {
      if (line.rfind(prefix + "step ", 0) == 0 || line.rfind(prefix + "stars ", 0) == 0) found.push_back(line);
    }
    return found;
  }
  // -1 stands for a missing record as well as for a lesson without an entry, which keeps both
  // apart from a stored 0.
  int storedStars(const std::string& lesson) const {
    const auto record = engine::codec::parseJson(storedText("loginInfo"));
    if (!record) return -1;
    return (*record)["user"]["game"].value(lesson, -1);
  }
};

}  // namespace

TEST_F(StepPickerRun, StepSixOfLesson102SkippedScoresOneStarAndSavesIt) {
  const auto run = play("step_picker_6_3.play");
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("play: "))) << run.output;
  // ElementsAre fixes order and count: a repeated scene, or one more after Fishing, fails here.
  EXPECT_THAT(lines(run.output, "scene: "), ElementsAre("scene: LoadingScene", "scene: MainScene",
                                                        "scene: CourseStepScene",
                                                        "scene: pinyinCourse.step6.CrossBridge",
                                                        "scene: pinyinCourse.step6.Fishing"))
      << run.output;
  EXPECT_THAT(steps(run.output, 102),
              ElementsAre("lesson 102: step 6 template 62", "lesson 102: step 6 template 72", "lesson 102: stars 1"))
      << run.output;
  const auto save = onlyRequestTo(kSavePath);
  ASSERT_TRUE(save);
  const auto body = engine::codec::parseJson(save->body);
  ASSERT_TRUE(body);
  // The outer parentheses keep the macro from splitting its argument at the commas in the braces.
  // Json::array makes the single item an array, so a bare object would not match.
  EXPECT_EQ((*body)["items"], (Json::array({Json{{"cno", 102}, {"star", 1}}})));
  EXPECT_EQ(storedStars("102"), 1);
}

TEST_F(StepPickerRun, TheSecondGameOfStepSixAloneGivesNoStarsAndSavesNothing) {
  const auto run = play("step_picker_7_1.play");
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("play: "))) << run.output;
  EXPECT_THAT(steps(run.output, 100), ElementsAre("lesson 100: step 6 template 70", "lesson 100: stars 0"))
      << run.output;
  EXPECT_TRUE(requestsTo(kSavePath).empty());
  // No entry at all is expected, not an entry of 0 stars.
  EXPECT_EQ(storedStars("100"), -1);
}

TEST_F(StepPickerRun, BackLeadsHome) {
  const auto run = play("step_picker_back.play");
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("play: "))) << run.output;
  // Once at the start and once more after leaving the picker.
  EXPECT_EQ(lines(run.output, "scene: MainScene").size(), 2u) << run.output;
  EXPECT_THAT(lines(run.output, "scene: CourseStepScene").size(), 1u);
}

}  // namespace e2e
