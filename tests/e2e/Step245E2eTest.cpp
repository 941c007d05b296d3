// Steps 2, 4 and 5 through the binary: lessons 100 (a), 200 (b), 308 (er),
// 400 (an) and 503 (ri) from the home screen with the skip button shown;
// steps 1 and 3 skipped, the rest left to play until the listening games.
// The log shows each step's template from the study order, the stations
// and cards the item has, and no error.
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "AppRunFixture.h"
#include "engine/codec/Json.h"

namespace e2e {
namespace {

using engine::codec::Json;
using ::testing::HasSubstr;
using ::testing::Not;

// One lesson's expected log. The id also selects the walk-through file and the prefix of the log
// lines.
struct Lesson {
  int id;
  // Counts from 1, so position 7 has six lessons before it.
  int position;  // in the lesson list
  std::vector<std::string> templates;  // "step S template T" lines, in order
  std::vector<int> stations;
  // Cards are numbered from 1 up to this; 0 means that no card line may appear. In the rows below,
  // only lessons with template 41 have cards.
  int cards;
};

void PrintTo(const Lesson& l, std::ostream* out) { *out << l.id; }

// A file that cannot be opened gives an empty text, not an error.
std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// rfind with position 0 tests only the start of the line, so the prefix further along does not
// count. Order and repeats are kept, which lets the test compare whole sequences.
std::vector<std::string> linesWith(const std::string& output, const std::string& prefix) {
  std::vector<std::string> found;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  }
  return found;
}

class Step245Run : public AppRun, public ::testing::WithParamInterface<Lesson> {
 protected:
  Step245Run() {
    answer(kStartAppPath, Json{{"code", 1}});
    answer(kActivityPath, Json{{"code", 1}, {"data", {{"activityName", "spring"}}}});
    // The text is read and parsed before the stream below empties the same file. The base class is
    // built first, so settingsFile is already set.
    auto settings = engine::codec::parseJson(readText(settingsFile));
    (*settings)["COURSE_CANSKIP"] = true;
    std::ofstream(settingsFile) << settings->dump(2);
  }
  // Stars in the lessons before this one, so that the home row shows it.
  void learnBefore(int position) {
    // Starts as an object so that position 1, where the loop adds nothing, still stores {} and not
    // null.
    Json game = Json::object();
    const auto lessons =
        engine::codec::parseJson(readText(std::string(POPOLO_SOURCE_DIR) + "/app/data/CourseConfig.json"));
    // The ids come from the course list because they do not follow from the position: lesson 200
    // is seventh. For it, p runs from 0 to 5.
    for (int p = 0; p < position - 1; ++p) game[std::to_string((*lessons)[p]["id"].get<int>())] = 1;
    storeRecord(Json{{"user", {{"usid", 77}, {"game", game}}}});
  }
};

TEST_P(Step245Run, StepsTwoFourAndFivePlayToTheListeningGames) {
  const Lesson& l = GetParam();
  learnBefore(l.position);
  const std::string script =
      std::string(POPOLO_SOURCE_DIR) + "/tests/e2e/plays/step245_lesson_" + std::to_string(l.id) + ".play";
  const auto run = runApp({"--headless", "--play", script});
  ASSERT_TRUE(run.started);
  EXPECT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("play: "))) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("[error]"))) << run.output;

  const std::string prefix = "lesson " + std::to_string(l.id) + ": ";
  std::vector<std::string> steps;
  // Drops the lesson prefix, leaving texts such as "step 1 template 10" to match the rows.
  for (const auto& line : linesWith(run.output, prefix + "step ")) steps.push_back(line.substr(prefix.size()));
  // The sequences must be equal, so a missing, repeated or additional step fails, as does any text
  // after the template number.
  EXPECT_EQ(steps, l.templates) << run.output;

  std::vector<std::string> stations;
  // For lesson 308 this builds the lines for stations 2, 3 and 4, so a line for station 1 would
  // fail the test.
  for (int s : l.stations) stations.push_back(prefix + "station " + std::to_string(s));
  EXPECT_EQ(linesWith(run.output, prefix + "station "), stations) << run.output;
  std::vector<std::string> cards;
  for (int c = 1; c <= l.cards; ++c) cards.push_back(prefix + "card " + std::to_string(c));
  EXPECT_EQ(linesWith(run.output, prefix + "card "), cards) << run.output;
}

// The number of steps differs between lessons: 400 has seven, the others six.
INSTANTIATE_TEST_SUITE_P(
    Lessons, Step245Run,
    ::testing::Values(
        Lesson{100, 1,
               {"step 1 template 10", "step 2 template 20", "step 3 template 30", "step 4 template 40",
                "step 5 template 50", "step 6 template 60"},
               {1, 2, 3, 4}, 0},
        Lesson{200, 7,
               {"step 1 template 10", "step 2 template 20", "step 3 template 30", "step 4 template 41",
                "step 5 template 50", "step 6 template 62"},
               {1, 2, 3, 4}, 4},
        Lesson{308, 38,
               {"step 1 template 11", "step 2 template 21", "step 3 template 30", "step 4 template 40",
                "step 5 template 51", "step 6 template 61"},
               {2, 3, 4}, 0},
        Lesson{400, 39,
               {"step 1 template 12", "step 2 template 22", "step 3 template 30", "step 4 template 40",
                "step 5 template 52", "step 6 template 41", "step 7 template 62"},
               {1, 2, 3, 4}, 4},
        Lesson{503, 51,
               {"step 1 template 12", "step 2 template 22", "step 3 template 30", "step 4 template 41",
                "step 5 template 52", "step 6 template 62"},
               {4}, 1}),
    [](const auto& info) { return "lesson" + std::to_string(info.param.id); });

}  // namespace
}  // namespace e2e
