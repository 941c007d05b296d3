#include "engine/audio/AsyncAudioEngine.h"

#include <gtest/gtest.h>

#include <future>

#include "AudioFixtures.h"
#include "engine/base/Clock.h"

using namespace audio_test;
using engine::AsyncAudioEngine;
using engine::AudioEngine;
using engine::HeadlessAudioEngine;

namespace {

// An engine whose device answers when the test says so; the "device" is a
// headless engine the test can look into.
class AsyncAudio : public ::testing::Test {
 protected:
  // The frame clock is global, so it is reset on both sides of a test to keep one test's time out
  // of the next.
  void SetUp() override { engine::clock::resetFrame(); }
  void TearDown() override { engine::clock::resetFrame(); }

  // Each engine gets a new promise, shared by the opener and the test. The opener may run only
  // once, because a promise hands out its future a single time.
  std::unique_ptr<AsyncAudioEngine> make() {
    auto answer = std::make_shared<std::promise<std::unique_ptr<AudioEngine>>>();
    reply = answer;
    return std::make_unique<AsyncAudioEngine>([answer] { return answer->get_future().get(); });
  }
  // The worker's answer: a device, or none.
  HeadlessAudioEngine* openDevice() {
    auto device = std::make_unique<HeadlessAudioEngine>();
    // Taken before the move below. The test only looks through this pointer, and the device is
    // owned elsewhere from then on, so it must not be used after the engine is destroyed.
    HeadlessAudioEngine* raw = device.get();
    reply->set_value(std::move(device));
    return raw;
  }
  // Polls until the worker's answer has been taken.
  void pollUntilAnswered(AsyncAudioEngine& audio) {
    while (audio.isOpening()) audio.poll();
  }
  // The clock moves before the poll, so each poll sees the new time. Three frames make 0.05 s.
  void frames(AsyncAudioEngine& audio, int count) {
    for (int i = 0; i < count; ++i) {
      engine::clock::advanceFrame(1.0 / 60.0);
      audio.poll();
    }
  }

  std::shared_ptr<std::promise<std::unique_ptr<AudioEngine>>> reply;
};

TEST_F(AsyncAudio, TheStandInKeepsTimeUntilTheDeviceTakesOverWithTheMusicVolumesAndCache) {
  auto audio = make();
  audio->setMusicVolume(0.25f);
  audio->setEffectsVolume(0.5f);
  ASSERT_TRUE(audio->preload(kTone05));
  audio->playMusic(kTone12, true);
  int ended = 0;
  // With 0.25 s to play and 0.05 s gone, this effect is still running when the device takes over.
  const auto early = audio->playEffect(kTone025, false, 1.f, [&] { ++ended; });
  EXPECT_TRUE(audio->isEffectPlaying(early));
  frames(*audio, 3);
  EXPECT_FALSE(audio->isOpen());
  EXPECT_TRUE(audio->isMusicPlaying());

  HeadlessAudioEngine* device = openDevice();
  pollUntilAnswered(*audio);
  ASSERT_TRUE(audio->isOpen());
  EXPECT_FLOAT_EQ(device->musicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(device->effectsVolume(), 0.5f);
  EXPECT_TRUE(device->isCached(kTone05));
  // The one record is the music: the effect already running is not started again on the device.
  ASSERT_EQ(device->played().size(), 1u);
  EXPECT_TRUE(device->played()[0].music);
  EXPECT_EQ(device->played()[0].path, kTone12);
  EXPECT_TRUE(device->played()[0].loop);

  // The early effect ends on the stand-in, with its callback; new ones go to the device.
  const auto late = audio->playEffect(kTone025, false, 1.f, [&] { ++ended; });
  EXPECT_NE(late, early);
  EXPECT_EQ(device->played().back().path, kTone025);
  // 20 frames are about 0.33 s, longer than either effect.
  frames(*audio, 20);
  EXPECT_EQ(ended, 2);
  EXPECT_FALSE(audio->isEffectPlaying(early));
  EXPECT_FALSE(audio->isEffectPlaying(late));
}

TEST_F(AsyncAudio, WhatWasStoppedBeforeTheDeviceOpenedIsNotCarriedOver) {
  auto audio = make();
  audio->playMusic(kTone12, true);
  audio->stopMusic();
  // Looped, so only the explicit stop can keep it from still running at the takeover.
  const auto id = audio->playEffect(kTone05, true, 1.f, {});
  audio->stopEffect(id);
  HeadlessAudioEngine* device = openDevice();
  pollUntilAnswered(*audio);
  EXPECT_TRUE(device->played().empty());
  EXPECT_FALSE(audio->isMusicPlaying());
  EXPECT_FALSE(audio->isEffectPlaying(id));
}

TEST_F(AsyncAudio, MusicPausedBeforeTheDeviceOpenedStaysPausedOnIt) {
  auto audio = make();
  audio->playMusic(kTone05, false);
  audio->pauseAll();
  HeadlessAudioEngine* device = openDevice();
  pollUntilAnswered(*audio);
  ASSERT_EQ(device->played().size(), 1u);
  frames(*audio, 60);  // longer than the tone
  EXPECT_TRUE(audio->isMusicPlaying());
  audio->resumeAll();
  // 40 frames are about 0.67 s, enough for the whole 0.5 s tone after the pause.
  frames(*audio, 40);
  EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(AsyncAudio, WithoutADeviceTheStandInGoesOnForGood) {
  auto audio = make();
  reply->set_value(nullptr);
  pollUntilAnswered(*audio);
  // A null answer ends the opening phase without making the engine open.
  EXPECT_FALSE(audio->isOpen());
  int ended = 0;
  const auto id = audio->playEffect(kTone025, false, 1.f, [&] { ++ended; });
  EXPECT_TRUE(audio->isEffectPlaying(id));
  frames(*audio, 20);
  EXPECT_EQ(ended, 1);
}

TEST_F(AsyncAudio, DestroyedWhileOpeningWaitsForTheWorker) {
  auto audio = make();
  auto answer = reply;
  // The delay lets reset() begin while the answer is still outstanding. Joining before reset()
  // would supply the answer first and test nothing.
  std::thread later([answer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    answer->set_value(std::make_unique<HeadlessAudioEngine>());
  });
  audio.reset();  // returns once the worker has answered
  later.join();
  SUCCEED();
}

}  // namespace
