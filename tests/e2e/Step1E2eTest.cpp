// The step-1 games through the binary: for each, a committed walk-through
// from the home screen into a lesson whose step 1 plays it, through the game
// by its node names, until the lesson goes on to its step 2.
#include <ostream>
#include <string>

#include <gmock/gmock.h>

#include "AppRunFixture.h"
#include "engine/codec/Json.h"

namespace e2e {
namespace {

using engine::codec::Json;
using ::testing::HasSubstr;
using ::testing::Not;

struct Game {
  const char* name;
  int lesson;
  const char* script;
};

void PrintTo(const Game& g, std::ostream* out) { *out << g.name; }

class Step1Run : public AppRun, public ::testing::WithParamInterface<Game> {
 protected:
  Step1Run() {
    answer(kStartAppPath, Json{{"code", 1}});
    answer(kActivityPath, Json{{"code", 1}, {"data", {{"activityName", "spring"}}}});
  }
  // A player without a login who has learned the lessons before this one,
  // so that its cell is on the home screen and opens.
  void learnedBefore(int lesson) {
    Json game = Json::object();
    for (int id = 100; id < lesson; ++id) game[std::to_string(id)] = 1;
    storeRecord(Json{{"user", {{"usid", 77}, {"game", game}}}});
  }
};

TEST_P(Step1Run, PlaysTheGameToStepTwo) {
  const Game& g = GetParam();
  learnedBefore(g.lesson);
  const auto run = runApp({"--headless", "--play", std::string(POPOLO_SOURCE_DIR) + "/tests/e2e/plays/" + g.script});
  ASSERT_TRUE(run.started);
  EXPECT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("play: "))) << run.output;
  const std::string lesson = "lesson " + std::to_string(g.lesson) + ": ";
  EXPECT_THAT(run.output, HasSubstr(lesson + "step 1 template")) << run.output;
  EXPECT_THAT(run.output, HasSubstr("完了当前模板")) << "the game ended itself, not by a skip\n" << run.output;
  EXPECT_THAT(run.output, HasSubstr(lesson + "step 2 template")) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Games, Step1Run,
                         ::testing::Values(Game{"PickApple", 100, "step1_pick_apple.play"},
                                           Game{"washa", 101, "step1_washa.play"},
                                           Game{"catchFish", 102, "step1_catch_fish.play"},
                                           Game{"migong", 103, "step1_migong.play"},
                                           Game{"dajimu", 104, "step1_dajimu.play"},
                                           Game{"PickPear", 105, "step1_pick_pear.play"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
