/*
 * Drives AudioMgr's effects and music on simulated time and checks which sounds start, when end
 * callbacks run and what a stop or reset drops. Time moves when the harness runs frames; each
 * frame polls the headless engine, while AudioMgr notices ended effects in a scheduled poll of its
 * own. A callback can therefore come a little after the sound's real end, and the waits leave room
 * for that. Expectations read both AudioMgr's tracking and the engine's records of sounds played
 * and stopped.
 */
#include "app/mgr/AudioMgr.h"

#include <gtest/gtest.h>

#include <optional>

#include "AppTestEnv.h"
#include "app/mgr/Const.h"
#include "app/mgr/LocalStorageMgr.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/fs/SearchPaths.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"

namespace {

// Fixture sounds: half.ogg 0.5 s, one.ogg 1 s, music.ogg 2 s, broken.ogg not a sound.
constexpr const char* kHalf = "sound/half.ogg";
constexpr const char* kOne = "sound/one.ogg";
constexpr const char* kMusic = "sound/music.ogg";

class AudioMgrTest : public ::testing::Test {
 protected:
  AudioMgrTest() {
    saved_ = engine::fs::searchPaths().roots();
    engine::fs::searchPaths().set({"tests/app/mgr/fixtures/"});
    services().audio = &audio;
    // The frame loop's poll of the engine.
    harness.director().getScheduler().scheduleUpdate("test.audio", engine::Scheduler::kPrioritySystem,
                                                     [this](float) { audio.poll(); });
    // Starts from no tracked effects, with the engine already in the services.
    AudioMgr::reset();
  }
  ~AudioMgrTest() override {
    AudioMgr::reset();
    services().audio = nullptr;
    engine::fs::searchPaths().set(saved_);
  }

  // Counts starts, not sounds still running. Music is left out, and the name is matched at the end
  // of the path because the recorded path may carry the search folder in front.
  int effectsStarted(const std::string& name) const {
    int n = 0;
    for (const auto& record : audio.played()) {
      if (!record.music && record.path.ends_with(name)) ++n;
    }
    return n;
  }
  // Plays until the callback flag is set (at most `limit` seconds); the time it took.
  std::optional<double> timeUntil(const bool& flag, double limit) {
    // Time is checked between single frames, so the answer can be late by up to a frame. When the
    // limit passes first the result is empty.
    const double start = harness.now();
    while (!flag && harness.now() - start < limit) harness.frames(1);
    if (!flag) return std::nullopt;
    return harness.now() - start;
  }

  AppTestEnv env;
  engine::testing::Harness harness;
  engine::HeadlessAudioEngine audio;
  std::vector<std::string> saved_;
};

// The second call comes at 0.2 s of a 0.5 s sound, so it is ignored together with its callback:
// second is still 0 at 1.2 s, well past the end.
TEST_F(AudioMgrTest, AnEffectStillPlayingIsNotStartedAgain) {
  int first = 0;
  int second = 0;
  AudioMgr::playEffect(kHalf, [&] { ++first; });
  harness.advance(0.2);
  AudioMgr::playEffect(kHalf, [&] { ++second; });
  EXPECT_EQ(effectsStarted("half.ogg"), 1);
  harness.advance(1.0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // Once ended, the same file plays again.
  AudioMgr::playEffect(kHalf, [&] { ++second; });
  harness.advance(0.7);
  EXPECT_EQ(effectsStarted("half.ogg"), 2);
  EXPECT_EQ(second, 1);
}

TEST_F(AudioMgrTest, EndCallbacksChainAndRunWithinAPollOfTheEnd) {
  bool firstEnded = false;
  bool secondEnded = false;
  double firstAt = 0;
  AudioMgr::playEffect(kHalf, [&] {
    firstEnded = true;
    firstAt = harness.now();
    AudioMgr::playEffect(kOne, [&] { secondEnded = true; });
  });
  const double start = harness.now();
  auto total = timeUntil(secondEnded, 3.0);
  ASSERT_TRUE(total);
  EXPECT_GE(firstAt - start, 0.5 - 1e-6);
  // The end may be noticed up to 0.1 s late, plus two frames of rounding.
  EXPECT_LE(firstAt - start, 0.5 + 0.1 + 2 * engine::testing::Harness::kFrame);
  // The chain lasts 0.5 + 1 = 1.5 s at least; two ends, each noticed up to 0.1 s late, give the
  // 0.2 s above it.
  EXPECT_GE(*total, 1.5 - 1e-6);
  EXPECT_LE(*total, 1.5 + 0.2 + 3 * engine::testing::Harness::kFrame);
}

TEST_F(AudioMgrTest, AnEndCallbackSeesItsOwnFilePlayingAndCannotRestartIt) {
  int ends = 0;
  bool playingInside = false;
  // The function captures itself by reference, so it must outlive the effect that calls it.
  std::function<void()> again = [&] {
    ++ends;
    playingInside = AudioMgr::isPlaying(kHalf);
    // The file still counts as playing here, so this call is dropped as a duplicate. Otherwise the
    // effect would loop, and 2.5 s would be enough for several ends.
    AudioMgr::playEffect(kHalf, again);
  };
  AudioMgr::playEffect(kHalf, again);
  harness.advance(2.5);
  EXPECT_TRUE(playingInside) << "the effect is dropped only after its callback";
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(effectsStarted("half.ogg"), 1);
  EXPECT_FALSE(AudioMgr::isPlaying(kHalf));
}

TEST_F(AudioMgrTest, AnEndCallbackMayStopEverythingOrStartAnotherFile) {
  bool secondEnded = false;
  AudioMgr::playEffect(kHalf, [&] {
    // Stopping from inside a callback clears the tracked effects while their ends are being
    // handled; the effect started next must survive that.
    AudioMgr::stopEffect();
    AudioMgr::playEffect(kOne, [&] { secondEnded = true; });
  });
  harness.advance(0.7);
  EXPECT_TRUE(AudioMgr::isPlaying(kOne));
  EXPECT_FALSE(AudioMgr::isPlaying(kHalf));
  // Now at 1.9 s: the second sound began by about 0.6 s and lasts 1 s, so its end has been
  // noticed.
  harness.advance(1.2);
  EXPECT_TRUE(secondEnded);
}

TEST_F(AudioMgrTest, IsPlayingUntilThePollAfterTheEnd) {
  AudioMgr::playEffect(kHalf);
  EXPECT_TRUE(AudioMgr::isPlaying(kHalf));
  // At 0.45 s the sound has 0.05 s left.
  harness.advance(0.45);
  EXPECT_TRUE(AudioMgr::isPlaying(kHalf));
  harness.advance(0.25);  // 0.2 s after the end
  EXPECT_FALSE(AudioMgr::isPlaying(kHalf));
  EXPECT_FALSE(harness.director().getScheduler().isScheduled("AudioMgr.poll", nullptr))
      << "the poll runs only while effects are tracked";
}

// After the reset the same file is no duplicate, though its first run had 0.8 s to go, so it
// starts a second time. By 1.7 s both runs would have ended, yet only the new callback has run.
TEST_F(AudioMgrTest, ResetSyncEffectForgetsRunningEffectsAndTheCache) {
  int oldEnds = 0;
  int newEnds = 0;
  AudioMgr::playEffect(kOne, [&] { ++oldEnds; });
  harness.advance(0.2);
  AudioMgr::resetSyncEffect();
  EXPECT_FALSE(AudioMgr::isPlaying(kOne));
  EXPECT_FALSE(audio.isCached(engine::fs::searchPaths().fullPathFor(kOne)));
  AudioMgr::playEffect(kOne, [&] { ++newEnds; });
  EXPECT_EQ(effectsStarted("one.ogg"), 2);
  harness.advance(1.5);
  EXPECT_EQ(oldEnds, 0);
  EXPECT_EQ(newEnds, 1);
}

TEST_F(AudioMgrTest, StopEffectDropsTheCallbacksButKeepsTheMusic) {
  int ends = 0;
  AudioMgr::playBGM(kMusic);
  AudioMgr::playEffect(kHalf, [&] { ++ends; });
  AudioMgr::playEffect(kOne, [&] { ++ends; });
  harness.advance(0.1);
  AudioMgr::stopEffect();
  EXPECT_TRUE(audio.isMusicPlaying());
  bool later = false;
  // Restarted at 0.1 s, this effect ends at about 0.6 s: not yet at 0.4 s, but done by 0.9 s.
  AudioMgr::playEffect(kHalf, [&] { later = true; });
  harness.advance(0.3);
  EXPECT_FALSE(later) << "the new effect's callback waits for its own end";
  harness.advance(0.5);
  EXPECT_TRUE(later);
  // At 1.9 s the stopped one-second effect would be long over, so a callback left behind would
  // have shown in ends.
  harness.advance(1.0);
  EXPECT_EQ(ends, 0);
}

TEST_F(AudioMgrTest, StopAllAtASceneChangeSilencesEverythingAndDropsCallbacks) {
  int ends = 0;
  AudioMgr::playBGM(kMusic);
  AudioMgr::playEffect(kOne, [&] { ++ends; });
  harness.advance(0.3);
  AudioMgr::stopAll();  // what every scene change does
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_FALSE(AudioMgr::isPlaying(kOne));
  // Runs to 1.8 s, past the effect's natural end at 1 s, so a callback kept by mistake would have
  // run.
  harness.advance(1.5);
  EXPECT_EQ(ends, 0);
  bool stoppedEffect = false;
  // The engine itself must have been told to stop the effect; forgetting it in AudioMgr would not
  // be enough.
  for (const auto& record : audio.stopped()) stoppedEffect |= !record.music && record.path.ends_with("one.ogg");
  EXPECT_TRUE(stoppedEffect);
}

TEST_F(AudioMgrTest, MusicFollowsTheMusicSetting) {
  // State 2 means music off: playBGM still starts the file, but at volume 0. State 1, set further
  // down, plays it at 1.
  LocalStorageMgr::saveDataByKey(Storage::BGSOUND_STATE, 2);
  AudioMgr::playBGM(kMusic);
  EXPECT_EQ(audio.musicVolume(), 0.0f);
  AudioMgr::setBGMVolume(1);  // the parent centre's switch
  EXPECT_EQ(audio.musicVolume(), 1.0f);
  AudioMgr::setBGMVolume(0);

  auto& dispatcher = engine::EventDispatcher::instance();
  dispatcher.dispatchCustomEvent(AudioMgr::kStopMusicEvent);
  dispatcher.dispatchCustomEvent(AudioMgr::kResumeMusicEvent);
  // A resume must not bring back music that was switched off before the stop event.
  EXPECT_EQ(audio.musicVolume(), 0.0f) << "off stays off";

  LocalStorageMgr::saveDataByKey(Storage::BGSOUND_STATE, 1);
  AudioMgr::playBGM(kMusic);
  EXPECT_EQ(audio.musicVolume(), 1.0f);
  dispatcher.dispatchCustomEvent(AudioMgr::kStopMusicEvent);
  EXPECT_EQ(audio.musicVolume(), 0.0f);
  dispatcher.dispatchCustomEvent(AudioMgr::kResumeMusicEvent);
  EXPECT_EQ(audio.musicVolume(), 1.0f);

  // Volumes above 1 are cut to 1.
  AudioMgr::setBGMVolume(3.0f);
  EXPECT_EQ(audio.musicVolume(), 1.0f);
  int musicStarts = 0;
  for (const auto& record : audio.played()) musicStarts += record.music ? 1 : 0;
  // Both playBGM calls count, the muted one too; the volume changes and events start nothing.
  EXPECT_EQ(musicStarts, 2) << "the same file starts again";
}

// Two more resets follow the fixture's own, as repeated reloads would. One stop event must still
// mute the music and one resume event restore it.
TEST_F(AudioMgrTest, AReloadKeepsOneListenerPerHostEvent) {
  AudioMgr::reset();
  AudioMgr::reset();
  AudioMgr::playBGM(kMusic);
  auto& dispatcher = engine::EventDispatcher::instance();
  dispatcher.dispatchCustomEvent(AudioMgr::kStopMusicEvent);
  EXPECT_EQ(audio.musicVolume(), 0.0f);
  dispatcher.dispatchCustomEvent(AudioMgr::kResumeMusicEvent);
  EXPECT_EQ(audio.musicVolume(), 1.0f);
}

TEST_F(AudioMgrTest, UnloadableSoundIsReportedAndItsChainGoesOn) {
  engine::testing::Capture capture;
  std::vector<std::string> order;
  // A file that cannot be loaded still runs its end callback, so a chain of sounds does not halt
  // at it. Here a broken file leads on to a missing one, and both callbacks run within 0.5 s.
  AudioMgr::playEffect("sound/broken.ogg", [&] {
    order.push_back("broken");
    AudioMgr::playEffect("sound/missing.ogg", [&] { order.push_back("missing"); });
  });
  harness.advance(0.5);
  EXPECT_EQ(order, (std::vector<std::string>{"broken", "missing"}));
  EXPECT_TRUE(capture.logged("sound/broken.ogg"));
  EXPECT_TRUE(capture.logged("sound/missing.ogg"));
}

TEST_F(AudioMgrTest, WithoutBeSyncOnlyLoadedFilesPlay) {
  // With the last argument false a file that is not loaded is skipped, so the count stays 0.
  AudioMgr::playEffect(kHalf, {}, false, false);
  EXPECT_EQ(effectsStarted("half.ogg"), 0);
  AudioMgr::playEffect(kHalf);
  harness.advance(0.7);
  // The plain call loaded the file and its sound has ended by 0.7 s, so this call finds it loaded
  // and makes the second start.
  AudioMgr::playEffect(kHalf, {}, false, false);
  EXPECT_EQ(effectsStarted("half.ogg"), 2);
}

}  // namespace
