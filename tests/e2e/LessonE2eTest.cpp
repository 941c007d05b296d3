// Lessons through the binary: committed walk-throughs from the home screen
// into lesson 100 and the seven-step lesson 401, past their games with the
// skip button, to the result popup and back, against the fake server.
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

// Sets up the replies for the start, activity and save requests, then lets a test seed stars, play
// a script and compare the printed lines, the saved request and the stored record.
class LessonRun : public AppRun {
 protected:
  LessonRun() {
    answer(kStartAppPath, Json{{"code", 1}});
    answer(kActivityPath, Json{{"code", 1}, {"data", {{"activityName", "spring"}}}});
    answer(kSavePath, Json{{"code", 1}});
  }
  // A player without a login who holds these stars for lesson 100.
  void learned(int stars) { learned({{"100", stars}}); }
  // Both overloads end here, the one for a number with a single entry for lesson 100. The record
  // has to be stored before play(), because the child is a separate process that starts there.
  void learned(const Json& game) { storeRecord(Json{{"user", {{"usid", 77}, {"game", game}}}}); }
  ChildResult play(const std::string& script) {
    return runApp({"--headless", "--play", std::string(POPOLO_SOURCE_DIR) + "/tests/e2e/plays/" + script});
  }
  // Matches only at the start of a line and keeps the printed order, which the comparisons of
  // first, last and whole lists depend on.
  static std::vector<std::string> lines(const std::string& output, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
  }
  // Gives -1 for a missing record or lesson, a value no star count takes, so neither can pass for
  // a result. A record that does exist must have user and game, since lookups in a const object do
  // not create them.
  int storedStars(const std::string& lesson = "100") const {
    const auto record = engine::codec::parseJson(storedText("loginInfo"));
    if (!record) return -1;
    return (*record)["user"]["game"].value(lesson, -1);
  }
};

TEST_F(LessonRun, SkipThroughToTheResultAndHome) {
  // The player already holds the one star that this run earns, so the test covers the equal case:
  // one against one is still saved, while the replay test below has three against one and is not.
  learned(1);
  const auto run = play("lesson_skip_to_home.play");
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("play: ")));
  const auto lessonLines = lines(run.output, "lesson 100: ");
  // Asserted before front() and back(), which need a vector that is not empty.
  ASSERT_GE(lessonLines.size(), 8u) << run.output;
  EXPECT_EQ(lessonLines.front(), "lesson 100: step 1 template 10");
  EXPECT_EQ(lessonLines.back(), "lesson 100: stars 1") << "five skipped answers give one star";
  const auto screens = lines(run.output, "scene: MainScene");
  EXPECT_EQ(screens.size(), 2u) << "home at start-up and after the result";
  EXPECT_EQ(lines(run.output, "popup: courseResultLayer").size(), 1u);

  // An equal count is saved again: on the device and to the server.
  const auto save = onlyRequestTo(kSavePath);
  ASSERT_TRUE(save);
  const auto body = engine::codec::parseJson(save->body);
  ASSERT_TRUE(body);
  // The list must hold exactly this one lesson, so a save that also sent other lessons would fail.
  EXPECT_EQ((*body)["items"], (Json::array({Json{{"cno", 100}, {"star", 1}}})));
  EXPECT_EQ(storedStars(), 1);
}

TEST_F(LessonRun, ReplayThenBackKeepsTheBetterStars) {
  // Three stars are more than the run earns, so the result must leave both the server and the
  // device untouched.
  learned(3);
  const auto run = play("lesson_replay_and_back.play");
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("答过题，且之前答题星级比这次高！！ 不保存"));
  EXPECT_TRUE(requestsTo(kSavePath).empty()) << "three stored stars beat one";
  EXPECT_EQ(storedStars(), 3);
  const auto starts = lines(run.output, "lesson 100: step 1 template 10");
  EXPECT_EQ(starts.size(), 2u) << "the replay starts the lesson again";
  EXPECT_EQ(lines(run.output, "scene: MainScene").size(), 2u);
}

TEST_F(LessonRun, ASevenStepLessonPlaysEachStepToItsStars) {
  // The first 40 lessons learned, one star each: 401 ("en") among them.
  Json game = Json::object();
  // The ids are six from 100, twenty-three from 200, nine from 300 and two from 400, which makes
  // 40. Lesson 401 is the last of them.
  for (int id : {100, 101, 102, 103, 104, 105, 200, 201, 202, 203, 204, 205, 206, 207,
                 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221,
                 222, 300, 301, 302, 303, 304, 305, 306, 307, 308, 400, 401})
    game[std::to_string(id)] = 1;
  learned(game);
  const auto run = play("lesson_401_seven_steps.play");
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("play: ")));
  // The whole list is compared in order, so a missing, extra or swapped step fails. Seven steps
  // give eight lines because step 7 is printed twice, first with template 63 and then with 73.
  EXPECT_EQ(lines(run.output, "lesson 401: step "),
            (std::vector<std::string>{"lesson 401: step 1 template 13", "lesson 401: step 2 template 21",
                                      "lesson 401: step 3 template 30", "lesson 401: step 4 template 40",
                                      "lesson 401: step 5 template 51", "lesson 401: step 6 template 41",
                                      "lesson 401: step 7 template 63", "lesson 401: step 7 template 73"}))
      << run.output;
  // Comparing with a list of one checks the text and the count together, so a second result for
  // the lesson would fail.
  EXPECT_EQ(lines(run.output, "lesson 401: stars "), std::vector<std::string>{"lesson 401: stars 1"});
  // Every sound, picture, skeleton and layout node of the way was there.
  EXPECT_EQ(lines(run.output, "[error] "), std::vector<std::string>{});
  // Comparing with an empty list, where a test for emptiness would also do, makes a failure print
  // the offending lines.
  EXPECT_EQ(lines(run.output, "[warn] "), std::vector<std::string>{});
  EXPECT_EQ(lines(run.output, "popup: courseResultLayer").size(), 1u);
  EXPECT_EQ(lines(run.output, "scene: MainScene").size(), 2u) << "home at start-up and after the result";
  const auto save = onlyRequestTo(kSavePath);
  ASSERT_TRUE(save);
  const auto body = engine::codec::parseJson(save->body);
  ASSERT_TRUE(body);
  EXPECT_EQ((*body)["items"], (Json::array({Json{{"cno", 401}, {"star", 1}}})));
  // The lesson started with one star and earned one, so the stored count stays the same although a
  // save was sent.
  EXPECT_EQ(storedStars("401"), 1);
}

}  // namespace
}  // namespace e2e
