// The application's debug options: frame statistics on screen and the
// memory log, on virtual time with the null renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fs/SearchPaths.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"
#include "tests/engine/render/fixtures/FixtureSheet.h"

using namespace engine;

namespace {

struct FrameRecord {
  std::size_t labels = 0;
  std::string statsText;
};

// Runs `seconds` headless over a scene of three white sprites (one batch)
// and records every frame.
std::vector<FrameRecord> runFrames(bool showStats, double seconds) {
  AppOptions options;
  options.headless = true;
  options.runForSeconds = seconds;
  Application app(options);
  app.setShowFrameStats(showStats);
  std::vector<FrameRecord> frames;
  app.addPoll([&] { frames.push_back({app.renderer()->lastFrameStats().labels, app.frameStatsText()}); });
  EXPECT_EQ(app.run([] {
    auto scene = make<Scene>();
    for (int i = 0; i < 3; ++i) scene->addChild(Sprite::createWithTexture(Texture::white()));
    Director::instance().runWithScene(scene);
  }), 0);
  return frames;
}

TEST(ApplicationFrameStats, ShownOnlyWithTheOption) {
  for (bool show : {false, true}) {
    engine::testing::Harness harness;
    const auto frames = runFrames(show, 0.25);
    ASSERT_EQ(frames.size(), 15u);
    for (const auto& f : frames) {
      EXPECT_EQ(f.labels, show ? 1u : 0u) << "show " << show;
      EXPECT_EQ(f.statsText.empty(), !show);
    }
  }
}

TEST(ApplicationFrameStats, TextGivesTheRateAndTheLastFrameCounts) {
  engine::testing::Harness harness;
  const auto frames = runFrames(true, 1.0);
  ASSERT_EQ(frames.size(), 60u);
  // The first frame knows no earlier frame; later ones count the sprites and
  // the statistics' own label, one batch of their two textures.
  EXPECT_EQ(frames.front().statsText, "FPS: 60.0\ndraw calls: 0\nquads: 0");
  EXPECT_EQ(frames.back().statsText, "FPS: 60.0\ndraw calls: 1\nquads: 4");
}

TEST(ApplicationFrameStats, CanBeTurnedOffAgain) {
  engine::testing::Harness harness;
  AppOptions options;
  options.headless = true;
  options.runForSeconds = 0.1;
  Application app(options);
  app.setShowFrameStats(true);
  app.setShowFrameStats(false);
  std::size_t labels = 0;
  app.addPoll([&] { labels += app.renderer()->lastFrameStats().labels; });
  EXPECT_EQ(app.run([] { Director::instance().runWithScene(make<Scene>()); }), 0);
  EXPECT_EQ(labels, 0u);
  EXPECT_EQ(app.frameStatsText(), "");
}

class ApplicationMemoryLog : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::searchPaths().set({files.folder()});
    ASSERT_TRUE(spriteFrameCache().addSpriteFramesWithFile("sheet"));
  }
  void TearDown() override {
    spriteFrameCache().removeAll();
    textureCache().removeAllTextures();
    fs::searchPaths().set({});
  }

  // Game times at which a memory line was logged, and the lines.
  void run(bool logMemory, double seconds) {
    AppOptions options;
    options.headless = true;
    options.runForSeconds = seconds;
    Application app(options);
    app.setLogMemory(logMemory);
    int frame = 0;
    app.addPoll([&] {
      ++frame;
      std::size_t seen = 0;
      for (const auto& line : capture.lines()) {
        if (!line.text.starts_with("memory:")) continue;
        if (++seen > lines.size()) {
          lines.push_back(line.text);
          times.push_back(frame * Application::kHeadlessFrame);
        }
      }
    });
    EXPECT_EQ(app.run([] { Director::instance().runWithScene(make<Scene>()); }), 0);
  }

  fixtures::FixtureFolder files;
  engine::testing::Harness harness;
  engine::testing::Capture capture;
  std::vector<std::string> lines;
  std::vector<double> times;
};

TEST_F(ApplicationMemoryLog, LogsTexturesFramesAndResidentMemoryEvery10Seconds) {
  run(true, 25.0);
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NEAR(times[0], 10.0, 1e-6);
  EXPECT_NEAR(times[1], 20.0, 1e-6);
  // The sheet: one 64x32 texture and three frames.
  EXPECT_TRUE(lines[0].starts_with("memory: textures 1 (8.0 KB), sprite frames 3, resident ")) << lines[0];
  EXPECT_TRUE(lines[0].ends_with(" MB")) << lines[0];
  EXPECT_EQ(lines[0].find("unknown"), std::string::npos) << "/proc/self/statm is readable on Linux";
}

TEST_F(ApplicationMemoryLog, SilentWithoutTheOption) {
  run(false, 25.0);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
