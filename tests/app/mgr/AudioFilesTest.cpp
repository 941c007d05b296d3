/*
 * Checks how AudioMgr loads files into the engine's cache and empties it again, using a headless
 * engine and the fixture folder as the sole search path. Each test loads through AudioMgr, then
 * asks the engine what it cached or played. The fixture installs the engine in the services and
 * puts the earlier search paths back at the end.
 */
#include <gtest/gtest.h>

#include "AppTestEnv.h"
#include "app/mgr/AudioMgr.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/fs/SearchPaths.h"
#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"

namespace {

// Fixture sounds: one.ogg 1 s, broken.ogg not a sound.
class AudioFilesTest : public ::testing::Test {
 protected:
  AudioFilesTest() {
    saved_ = engine::fs::searchPaths().roots();
    engine::fs::searchPaths().set({"tests/app/mgr/fixtures/"});
    services().audio = &audio;
    // Reset comes after the engine is installed here, and before it is removed in the destructor.
    AudioMgr::reset();
  }
  ~AudioFilesTest() override {
    AudioMgr::reset();
    services().audio = nullptr;
    engine::fs::searchPaths().set(saved_);
  }
  // The cache is keyed by resolved path, so the short name is resolved first.
  bool cached(const std::string& path) const { return audio.isCached(engine::fs::searchPaths().fullPathFor(path)); }

  AppTestEnv env;
  engine::testing::Harness harness;
  engine::HeadlessAudioEngine audio;
  std::vector<std::string> saved_;
};

TEST_F(AudioFilesTest, LoadFileCallsBackWithThePathAndTheOutcome) {
  engine::testing::Capture capture;
  std::vector<std::pair<std::string, bool>> answers;
  const auto record = [&](const std::string& path, bool loaded) { answers.emplace_back(path, loaded); };
  AudioMgr::loadFile("sound/one.ogg", record);
  AudioMgr::loadFile("sound/broken.ogg", record);
  AudioMgr::loadFile("sound/none.ogg", record);
  // An empty callback is allowed, and adds no fourth answer.
  AudioMgr::loadFile("sound/one.ogg", {});
  const std::vector<std::pair<std::string, bool>> expected = {
      {"sound/one.ogg", true}, {"sound/broken.ogg", false}, {"sound/none.ogg", false}};
  EXPECT_EQ(answers, expected);
  EXPECT_TRUE(cached("sound/one.ogg"));
  EXPECT_TRUE(capture.logged("sound/broken.ogg"));
  EXPECT_TRUE(capture.logged("sound/none.ogg"));
  EXPECT_TRUE(audio.played().empty()) << "loading plays nothing";
}

TEST_F(AudioFilesTest, UnloadAllFileEmptiesTheCacheButLetsSoundsPlayOn) {
  AudioMgr::loadFile("sound/one.ogg", {});
  AudioMgr::playEffect("sound/one.ogg");
  AudioMgr::unloadAllFile();
  EXPECT_FALSE(cached("sound/one.ogg"));
  EXPECT_TRUE(AudioMgr::isPlaying("sound/one.ogg")) << "tracking is not the cache's";
}

TEST_F(AudioFilesTest, WithoutAudioLoadingFails) {
  // The callback must still run, with false: answer starts as true to show that it did.
  services().audio = nullptr;
  engine::testing::Capture capture;
  bool answer = true;
  AudioMgr::loadFile("sound/one.ogg", [&](const std::string&, bool loaded) { answer = loaded; });
  EXPECT_FALSE(answer);
  // Must also return normally with no engine installed.
  AudioMgr::unloadAllFile();
}

}  // namespace
