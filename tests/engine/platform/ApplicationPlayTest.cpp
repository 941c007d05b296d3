// A walk-through script played by a headless application: its exit code and
// when the run ends.
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"
#include "engine/testing/OpenScreens.h"
#include "engine/testing/PlayScript.h"
#include "engine/testing/ScriptPlayer.h"

using namespace engine;

namespace {

struct SceneOnly : engine::testing::OpenScreens {
  std::vector<engine::testing::OpenScreen> openScreens() const override {
    return {{"TestScene", Director::instance().getRunningScene().get()}};
  }
};

struct PlayRun {
  int code = -1;
  std::uint64_t frames = 0;
};

PlayRun playHeadless(const char* script, std::optional<double> runFor, int endAtFrame = 0) {
  AppOptions options;
  options.headless = true;
  options.runForSeconds = runFor;
  options.playScript = std::make_shared<engine::testing::PlayScript>(*engine::testing::parsePlayScript(script).script);
  Application app(options);
  app.setOpenScreens(std::make_shared<SceneOnly>());
  if (endAtFrame > 0)
    app.addPoll([endAtFrame] {
      if (Director::instance().getFrameCount() == std::uint64_t(endAtFrame)) Director::instance().end();
    });
  PlayRun run;
  run.code = app.run([] { Director::instance().runWithScene(make<Scene>()); });
  run.frames = Director::instance().getFrameCount();
  return run;
}

TEST(ApplicationArgs, TakesAPlayFile) {
  const char* args[] = {"app", "--play", "walk.play", "--headless"};
  auto parsed = Application::parseArgs(4, args);
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->playFile, "walk.play");
  const char* bare[] = {"app", "--play"};
  EXPECT_FALSE(Application::parseArgs(2, bare).options);
}

TEST(ApplicationPlay, EndsWithZeroAfterTheLastStep) {
  engine::testing::Harness harness;
  const PlayRun run = playHeadless("wait 0.5\nexpect TestScene", std::nullopt);
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.frames, 31u);  // the first frame starts the wait
}

TEST(ApplicationPlay, AFailingStepEndsTheRunWithThree) {
  engine::testing::Harness harness;
  engine::testing::Capture capture;
  const PlayRun run = playHeadless("wait 0.1\nexpect MainScene\nwait 100", 30.0);
  EXPECT_EQ(run.code, engine::testing::ScriptPlayer::kExitFailed);
  EXPECT_LT(run.frames, 10u);
  EXPECT_TRUE(capture.logged("play: line 2: expected \"MainScene\" (open: TestScene)"));
}

TEST(ApplicationPlay, RunForEndingBeforeTheScriptFails) {
  engine::testing::Harness harness;
  engine::testing::Capture capture;
  const PlayRun run = playHeadless("wait 0.5\nwait 2\nexpect TestScene", 1.0);
  EXPECT_EQ(run.code, engine::testing::ScriptPlayer::kExitFailed);
  EXPECT_EQ(run.frames, 60u);
  EXPECT_TRUE(capture.logged("play: line 2: --run-for ended before the script"));
}

TEST(ApplicationPlay, TheAppEndingBeforeTheScriptFails) {
  engine::testing::Harness harness;
  engine::testing::Capture capture;
  const PlayRun run = playHeadless("wait 5", std::nullopt, 10);
  EXPECT_EQ(run.code, engine::testing::ScriptPlayer::kExitFailed);
  EXPECT_TRUE(capture.logged("play: line 1: the app ended before the script"));
}

}  // namespace
