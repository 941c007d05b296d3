// Lessons through the binary: committed walk-throughs from the home screen
// into lesson 100, past its games with the skip button, to the result popup
// and back, against the fake server.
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

class LessonRun : public AppRun {
 protected:
  LessonRun() {
    answer(kStartAppPath, Json{{"code", 1}});
    answer(kActivityPath, Json{{"code", 1}, {"data", {{"activityName", "spring"}}}});
    answer(kSavePath, Json{{"code", 1}});
  }
  // A player without a login who holds these stars for lesson 100.
  void learned(int stars) { storeRecord(Json{{"user", {{"usid", 77}, {"game", {{"100", stars}}}}}}); }
  ChildResult play(const std::string& script) {
    return runApp({"--headless", "--play", std::string(POPOLO_SOURCE_DIR) + "/tests/e2e/plays/" + script});
  }
  static std::vector<std::string> lines(const std::string& output, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
  }
  int storedStars() const {
    const auto record = engine::codec::parseJson(storedText("loginInfo"));
    if (!record) return -1;
    return (*record)["user"]["game"].value("100", -1);
  }
};

TEST_F(LessonRun, SkipThroughToTheResultAndHome) {
  learned(1);
  const auto run = play("lesson_skip_to_home.play");
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("play: ")));
  const auto lessonLines = lines(run.output, "lesson 100: ");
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
  EXPECT_EQ((*body)["items"], (Json::array({Json{{"cno", 100}, {"star", 1}}})));
  EXPECT_EQ(storedStars(), 1);
}

TEST_F(LessonRun, ReplayThenBackKeepsTheBetterStars) {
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

}  // namespace
}  // namespace e2e
