// The tracing step through the binary: lesson 100 from the home screen with
// the skip button shown, the games before step 3 skipped, both passes of
// the letter a traced by drags along each stroke's check segments
// (tests/e2e/plays/writing_lesson_100.play); the log then shows step 4.
#include <fstream>
#include <set>
#include <sstream>

#include <gmock/gmock.h>

#include "AppRunFixture.h"
#include "engine/codec/Json.h"

namespace e2e {
namespace {

using engine::codec::Json;
using ::testing::HasSubstr;
using ::testing::Not;

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The templates whose scene is built, as the resource list names them.
std::set<int> builtTemplates() {
  std::set<int> ids;
  const std::string command = "python3 " + std::string(POPOLO_SOURCE_DIR) + "/tools/assets/names.py built";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    for (int id; fscanf(pipe, "%d", &id) == 1;) ids.insert(id);
    pclose(pipe);
  }
  return ids;
}

class WritingRun : public AppRun {
 protected:
  WritingRun() {
    answer(kStartAppPath, Json{{"code", 1}});
    answer(kActivityPath, Json{{"code", 1}, {"data", {{"activityName", "spring"}}}});
    auto settings = engine::codec::parseJson(readText(settingsFile));
    (*settings)["COURSE_CANSKIP"] = true;
    std::ofstream(settingsFile) << settings->dump(2);
  }
  // Home, the row of lesson 100, one skip per built template of steps 1 and 2.
  static std::string wayToStep3() {
    const auto orders = engine::codec::parseJson(readText(std::string(POPOLO_SOURCE_DIR) + "/app/data/StudyOrders.json"));
    const std::set<int> built = builtTemplates();
    std::ostringstream way;
    way << "wait 6\nexpect MainScene\ntap lesson_100\nwait 1\n";
    for (std::size_t s = 0; s < 2; ++s) {
      const auto& step = (*orders)[0]["order"][s];
      if (built.count(step.is_array() ? step[0].get<int>() : step.get<int>())) way << "tap Button_jump\nwait 1\n";
    }
    return way.str();
  }
  static std::vector<std::string> linesWith(const std::string& output, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
  }
};

TEST_F(WritingRun, BothPassesTracedByDragsThenStepFour) {
  const std::string script = folder + "/walk.play";
  std::ofstream(script) << wayToStep3() << "expect pinyinCourse.step3.Writing\n"
                        << readText(std::string(POPOLO_SOURCE_DIR) + "/tests/e2e/plays/writing_lesson_100.play");
  const auto run = runApp({"--headless", "--play", script});
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("play: "))) << run.output;
  const auto lessonLines = linesWith(run.output, "lesson 100: ");
  ASSERT_FALSE(lessonLines.empty()) << run.output;
  EXPECT_EQ(linesWith(run.output, "lesson 100: step 3 template 30").size(), 1u) << run.output;
  EXPECT_EQ(linesWith(run.output, "完了当前模板").size(), 1u) << "the tracing ended by itself, once";
  EXPECT_EQ(linesWith(run.output, "lesson 100: step 4").size(), 1u) << run.output;
}

}  // namespace
}  // namespace e2e
