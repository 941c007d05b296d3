// The home screen through the binary: committed walk-throughs that start on
// it as a child would, against the fake server: a new player's first lesson
// and its star, a seeded record with a lesson far along the row, and a
// locked lesson before a step that cannot be played.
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

constexpr const char* kSavePath = "/v2/app/pinyin/game/save";
// The lesson ids of list positions 1 to 38 ("a" ... "er").
constexpr int kFirst38[] = {100, 101, 102, 103, 104, 105, 200, 201, 202, 203, 204, 205, 206,
                            207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219,
                            220, 221, 222, 300, 301, 302, 303, 304, 305, 306, 307, 308};

// Sets up the replies for the start, activity and save requests, and offers helpers to seed
// settings, play a script and read back what the run printed and stored.
class HomeRun : public AppRun {
 protected:
  HomeRun() {
    answer(kStartAppPath, Json{{"code", 1}});
    answer(kActivityPath, Json{{"code", 1}, {"data", {{"activityName", "spring"}}}});
    answer(kSavePath, Json{{"code", 1}});
  }
  // Adds a configuration switch to the run's settings.
  void setSwitch(const std::string& name, bool value) {
    // The file is parsed and written back whole to keep the other settings. It must happen before
    // play() starts the child.
    std::ifstream in(settingsFile);
    std::stringstream text;
    text << in.rdbuf();
    auto settings = engine::codec::parseJson(text.str());
    ASSERT_TRUE(settings);
    (*settings)[name] = value;
    std::ofstream(settingsFile) << settings->dump(2);
  }
  ChildResult play(const std::string& script) {
    return runApp({"--headless", "--play", std::string(POPOLO_SOURCE_DIR) + "/tests/e2e/plays/" + script});
  }
  // Returns the lines that begin with prefix, in the order printed, so front() and back() are the
  // first and last such events of a run.
  static std::vector<std::string> lines(const std::string& output, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
  }
  // Reads the stars from the record on disk after a run. A missing or unreadable record, or one
  // without a user, gives an empty object, so a comparison fails normally instead of throwing.
  Json storedGame() const {
    const auto record = engine::codec::parseJson(storedText("loginInfo"));
    if (!record || !record->contains("user")) return Json::object();
    return (*record)["user"].value("game", Json::object());
  }
};

TEST_F(HomeRun, ANewPlayersFirstLessonFromTheHomeScreenKeepsItsStar) {
  setSwitch("COURSE_CANSKIP", true);
  const auto run = play("home_new_player.play");
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("play: ")));
  EXPECT_EQ(lines(run.output, "scene: LoadingScene").size(), 1u) << run.output;
  // The scene line is printed on each entry, so two of them mean home was reached again after the
  // lesson.
  EXPECT_EQ(lines(run.output, "scene: MainScene").size(), 2u) << "home at start-up and after the result";
  EXPECT_EQ(lines(run.output, "popup: courseResultLayer").size(), 1u);
  const auto lesson = lines(run.output, "lesson 100: ");
  // The size is asserted first because front() and back() on an empty vector are undefined.
  ASSERT_GE(lesson.size(), 8u) << run.output;
  EXPECT_EQ(lesson.front(), "lesson 100: step 1 template 10");
  EXPECT_EQ(lesson.back(), "lesson 100: stars 1");
  // Back home, lesson 101 is the current one and starts.
  EXPECT_EQ(lines(run.output, "lesson 101: step 1 template 11").size(), 1u) << run.output;

  const auto save = onlyRequestTo(kSavePath);
  ASSERT_TRUE(save);
  const auto body = engine::codec::parseJson(save->body);
  ASSERT_TRUE(body);
  // Json::array makes the expected value a list with one object in it. The extra parentheses keep
  // the macro from splitting the braces at their commas.
  EXPECT_EQ((*body)["items"], (Json::array({Json{{"cno", 100}, {"star", 1}}})));
  EXPECT_EQ(storedGame(), (Json{{"100", 1}}));
}

TEST_F(HomeRun, ASeededRecordBringsLesson308OnScreenAndItsReplayKeepsTheBest) {
  Json game = Json::object();
  // Keys are the lesson ids as text. All 38 get two stars, then 308, the last of them, is raised
  // to three; that overwrites a key, so the object still has 38 entries.
  for (int id : kFirst38) game[std::to_string(id)] = 2;
  game["308"] = 3;
  storeRecord(Json{{"user", {{"usid", 88}, {"game", game}}}});
  const auto run = play("home_seeded_308.play");
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("play: ")));
  EXPECT_EQ(lines(run.output, "lesson 308: step 1 template 11").size(), 2u) << "tapped, then replayed";
  // Two starts but one result: the second start comes from the replay, which does not reach a
  // second star line.
  EXPECT_EQ(lines(run.output, "lesson 308: stars 1").size(), 1u) << run.output;
  EXPECT_THAT(run.output, HasSubstr("答过题，且之前答题星级比这次高！！ 不保存"));
  EXPECT_TRUE(requestsTo(kSavePath).empty()) << "three stored stars beat one";
  EXPECT_EQ(storedGame()["308"], 3);
  // An unchanged count shows that the run neither added nor dropped a lesson.
  EXPECT_EQ(storedGame().size(), 38u);
}

// No record is stored here, so the player has no finished lessons. The script is meant to fail at
// its last checked step, and the run must then end by itself with exit code 3 instead of hitting
// the limit.
TEST_F(HomeRun, ALockedLessonAsksFirstAndALessonOffTheScreenFailsTheStep) {
  const auto run = play("home_locked.play");
  ASSERT_TRUE(run.started);
  EXPECT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_EQ(lines(run.output, "popup: DialogLayer").size(), 1u) << run.output;
  EXPECT_TRUE(lines(run.output, "lesson ").empty()) << "no lesson starts";
  // The expected text holds the script's line number, so adding or removing a line above that step
  // in home_locked.play means changing the 9 here.
  EXPECT_EQ(lines(run.output, "play: line 9: no visible, touchable node named \"lesson_515\"").size(), 1u)
      << run.output;
}

}  // namespace
}  // namespace e2e
