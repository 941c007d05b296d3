// The SDL_mixer backend on SDL's dummy audio driver: it opens, plays and
// reports ends in poll(). Skipped where the mixer cannot open.
#include "engine/audio/SdlAudioEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "AudioFixtures.h"
#include "engine/audio/HeadlessAudioEngine.h"

using namespace audio_test;

namespace {

class SdlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its driver when audio is initialised, so this has to come before open().
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio = engine::SdlAudioEngine::open();
    // A skip in SetUp also keeps the test body from running, so the tests can use the pointer
    // without checking it.
    if (!audio) GTEST_SKIP() << "the SDL mixer cannot open here";
  }

  // Polls as the frame loop would until done() or the wall-clock limit.
  template <typename Done>
  bool pollUntil(Done done, double limitSeconds = 5.0) {
    // Real time, unlike the headless tests: the mixer plays on its own thread and takes no notice
    // of the frame clock.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    // The condition is checked before the limit, so one that already holds succeeds without a
    // poll, and one met by the last poll still counts.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      audio->poll();
    }
    return true;
  }

  std::unique_ptr<engine::SdlAudioEngine> audio;
};

TEST_F(SdlAudio, PlaysAndReportsTheEnd) {
  // The fixture's engine is still alive here, so a second open must give null.
  EXPECT_FALSE(engine::SdlAudioEngine::open()) << "only one mixer at a time";

  int ends = 0;
  // Shared by the looped and the stopped effect, neither of which may ever report an end.
  int stoppedEnds = 0;
  engine::SoundId id = audio->playEffect(kTone025, false, 0.5f, [&] { ++ends; });
  engine::SoundId looped = audio->playEffect(kTone025, true, 1.0f, [&] { ++stoppedEnds; });
  engine::SoundId stopped = audio->playEffect(kTone05, false, 1.0f, [&] { ++stoppedEnds; });
  audio->uncacheAll();  // the playing sounds keep their data
  audio->stopEffect(stopped);
  EXPECT_TRUE(audio->isEffectPlaying(id));
  EXPECT_FALSE(audio->isEffectPlaying(stopped));

  ASSERT_TRUE(pollUntil([&] { return ends > 0; })) << "no end reported";
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(audio->isEffectPlaying(id));
  EXPECT_TRUE(audio->isEffectPlaying(looped));

  audio->stopAllEffects();
  EXPECT_FALSE(audio->isEffectPlaying(looped));
  // Ends are delivered in poll(), so these calls would bring out one left queued by the stop.
  for (int i = 0; i < 5; ++i) audio->poll();
  EXPECT_EQ(stoppedEnds, 0);
}

TEST_F(SdlAudio, PausedEffectsWaitAndCallbacksChain) {
  std::vector<int> ends;
  audio->playEffect(kTone025, false, 1.0f, [&] {
    ends.push_back(1);
    // Started from inside poll(), so the engine has to accept new effects while it is running
    // callbacks.
    audio->playEffect(kTone025, false, 1.0f, [&] { ends.push_back(2); });
  });
  audio->pauseAll();
  // Here running into the limit is the success: 0.5 s is twice the length of the tone.
  EXPECT_FALSE(pollUntil([&] { return !ends.empty(); }, 0.5)) << "ended while paused";
  audio->resumeAll();
  ASSERT_TRUE(pollUntil([&] { return ends.size() == 2; }));
  EXPECT_EQ(ends, (std::vector<int>{1, 2}));
}

TEST_F(SdlAudio, MusicPlaysPausesAndStops) {
  audio->setMusicVolume(0.3f);
  audio->playMusic(kTone12, true);
  EXPECT_TRUE(audio->isMusicPlaying());
  EXPECT_FLOAT_EQ(audio->musicVolume(), 0.3f);
  audio->pauseAll();
  // Paused music still counts as playing; only the stop below ends it.
  EXPECT_TRUE(audio->isMusicPlaying());
  audio->resumeAll();
  audio->stopMusic();
  EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(SdlAudio, MissingFileEndsAtTheNextPoll) {
  int ends = 0;
  engine::SoundId id = audio->playEffect(kMissing, false, 1.0f, [&] { ++ends; });
  // The same rule as in the headless engine: a file that cannot be loaded counts as playing until
  // the next poll, which reports its end.
  EXPECT_TRUE(audio->isEffectPlaying(id));
  audio->poll();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(audio->preload(kMissing));
  audio->playMusic(kMissing, false);
  EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(SdlAudio, ManyEffectsAtOnceGetChannels) {
  int ends = 0;
  // SDL_mixer starts with 8 channels, so 40 overlapping effects need more to be allocated. Each
  // must still report its own end.
  for (int i = 0; i < 40; ++i) audio->playEffect(kTone025, false, 0.1f, [&] { ++ends; });
  ASSERT_TRUE(pollUntil([&] { return ends == 40; })) << ends << " of 40 ended";
}

// A plain TEST, because the fixture would open a mixer of its own first.
TEST(AudioEngineFactory, FallsBackToHeadlessWithoutAnAudioDevice) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  auto audio = engine::createAudioEngine(true);
  // The environment belongs to the whole process, so the working driver is put back for tests that
  // run later.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_NE(dynamic_cast<engine::HeadlessAudioEngine*>(audio.get()), nullptr);
  // With false the headless engine is expected whatever the driver. The temporary lives until the
  // end of the expression, long enough for the cast and the comparison.
  EXPECT_NE(dynamic_cast<engine::HeadlessAudioEngine*>(engine::createAudioEngine(false).get()),
            nullptr);
}

}  // namespace
