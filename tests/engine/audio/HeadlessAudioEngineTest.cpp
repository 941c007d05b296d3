/*
 * Tests an engine that makes no sound but keeps the timing of one, with end times taken from the
 * files' lengths. Time is the global frame clock: a test advances it, and poll() then runs the
 * callbacks of effects whose end has passed. The fixture collects logged errors, and the engine's
 * own lists of played and stopped sounds show what it was asked to do. Steps are whole frames, so
 * the checks on end times allow about one frame of delay.
 */
#include "engine/audio/HeadlessAudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "AudioFixtures.h"
#include "engine/base/Clock.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"

using namespace audio_test;
using engine::HeadlessAudioEngine;
using engine::SoundId;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class HeadlessAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::clock::resetFrame();
    // The sink captures the fixture, so TearDown has to remove it before the fixture is destroyed.
    engine::log::setSink([this](engine::log::Level level, std::string_view message) {
      if (level == engine::log::Level::Error) errors.emplace_back(message);
    });
  }
  void TearDown() override {
    engine::log::setSink({});
    // A test may install a handler that refers to its own local variables, which are gone by now.
    engine::setErrorHandler({});
    engine::clock::resetFrame();
  }

  double now() const { return engine::clock::frameSeconds(); }

  // Runs frames of 1/60 s, polling after each, as the frame loop does.
  void advance(double seconds) {
    // Rounding guards against a quotient that falls just short: 0.3 s is 18 frames, and plain
    // truncation could give 17.
    int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      engine::clock::advanceFrame(kFrame);
      audio.poll();
    }
  }

  // An end callback that notes the frame time at which it ran.
  engine::SoundEndCallback noteEnd(std::vector<double>& ends) {
    // The vector is held by reference and must outlive the sound.
    return [this, &ends] { ends.push_back(now()); };
  }

  HeadlessAudioEngine audio;
  std::vector<std::string> errors;
};

TEST_F(HeadlessAudio, EffectEndsInTheFirstPollAfterItsFileLength) {
  for (const auto& [path, seconds] :
       {std::pair{kTone025, 0.25}, std::pair{kTone05, 0.5}, std::pair{kTone12, 1.2}}) {
    // The clock runs on from file to file, so ends are measured from here and not from zero.
    double start = now();
    std::vector<double> ends;
    SoundId id = audio.playEffect(path, false, 1.0f, noteEnd(ends));
    // For the 0.25 s tone this is 13 frames, about 0.217 s; the 4 frames further down bring it to
    // 17, about 0.283 s, past the end.
    advance(seconds - 2 * kFrame);
    EXPECT_TRUE(ends.empty()) << path;
    EXPECT_TRUE(audio.isEffectPlaying(id)) << path;
    advance(4 * kFrame);
    ASSERT_EQ(ends.size(), 1u) << path;
    // The 5 ms allow for a file slightly shorter than its nominal length. The upper limit adds one
    // frame, the longest wait for the next poll.
    EXPECT_GE(ends[0] - start, seconds - 0.005) << path;
    EXPECT_LE(ends[0] - start, seconds + kFrame + 1e-9) << path;
    EXPECT_FALSE(audio.isEffectPlaying(id)) << path;
    advance(1.0);
    EXPECT_EQ(ends.size(), 1u) << path << ": an end callback runs once";
  }
}

TEST_F(HeadlessAudio, EffectsEndingInOnePollCallBackInStartOrder) {
  std::vector<int> order;
  audio.playEffect(kTone05, false, 1.0f, [&] { order.push_back(1); });
  // The second tone starts at 0.25 s and lasts 0.25 s, so both are due at 0.5 s and only the start
  // order can decide.
  advance(0.25);
  audio.playEffect(kTone025, false, 1.0f, [&] { order.push_back(2); });
  advance(0.3);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(HeadlessAudio, StoppedEffectsNeverCallBack) {
  int calls = 0;
  auto count = [&] { ++calls; };

  // Stopped while playing.
  SoundId a = audio.playEffect(kTone05, false, 1.0f, count);
  audio.playEffect(kTone025, false, 1.0f, count);
  advance(0.1);
  audio.stopAllEffects();
  EXPECT_FALSE(audio.isEffectPlaying(a));
  advance(1.0);
  EXPECT_EQ(calls, 0);

  // Ended, but stopped before the poll that would report it.
  audio.playEffect(kTone025, false, 1.0f, count);
  // The clock jumps past the 0.25 s tone without a poll, so the end is due but not yet reported
  // when stopAll() comes.
  engine::clock::advanceFrame(0.5);
  audio.stopAll();
  audio.poll();
  EXPECT_EQ(calls, 0);

  // Stopping one leaves the others' callbacks alone.
  SoundId b = audio.playEffect(kTone025, false, 1.0f, count);
  audio.playEffect(kTone025, false, 1.0f, count);
  audio.stopEffect(b);
  advance(0.5);
  EXPECT_EQ(calls, 1);
}

TEST_F(HeadlessAudio, StoppingFromACallbackDropsCallbacksOfThatPoll) {
  std::vector<int> ran;
  audio.playEffect(kTone025, false, 1.0f, [&] {
    ran.push_back(1);
    // The second effect is due in the same poll, and the stop must drop its callback although its
    // time has already come.
    audio.stopAll();  // as a scene change does
  });
  audio.playEffect(kTone025, false, 1.0f, [&] { ran.push_back(2); });
  advance(0.5);
  EXPECT_EQ(ran, (std::vector<int>{1}));

  ran.clear();
  // Declared before the callback that captures it by reference. The id is filled in below, before
  // the poll in which the callback reads it.
  SoundId second = 0;
  audio.playEffect(kTone025, false, 1.0f, [&] {
    ran.push_back(1);
    audio.stopEffect(second);
  });
  second = audio.playEffect(kTone025, false, 1.0f, [&] { ran.push_back(2); });
  audio.playEffect(kTone025, false, 1.0f, [&] { ran.push_back(3); });
  advance(0.5);
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST_F(HeadlessAudio, PauseShiftsPendingEndsByThePausedTime) {
  std::vector<double> ends;
  SoundId id = audio.playEffect(kTone05, false, 1.0f, noteEnd(ends));
  audio.playMusic(kTone12, false);
  // 0.3 s of the effect and 1.0 s of the music are left at the pause. The 1.5 s that follow would
  // outlast both if paused time counted.
  advance(0.2);
  audio.pauseAll();
  advance(1.5);
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(audio.isEffectPlaying(id));
  EXPECT_TRUE(audio.isMusicPlaying());

  // Were the pause to start afresh here, the 1.5 s already waited would be lost and the ends would
  // come too early.
  audio.pauseAll();  // a second pause changes nothing
  audio.resumeAll();
  double resumedAt = now();
  // 16 frames, two short of the remaining 0.3 s; the next three carry it past the end.
  advance(0.3 - 2 * kFrame);
  EXPECT_TRUE(ends.empty());
  advance(3 * kFrame);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(ends[0], resumedAt + 0.3, kFrame + 1e-9);

  // The music had 1.0 s left when paused.
  advance(0.6);
  EXPECT_TRUE(audio.isMusicPlaying());
  advance(0.2);
  EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(HeadlessAudio, SoundStartedWhilePausedPlays) {
  // The pause holds only sounds already running, so one started later keeps normal time without a
  // resume.
  audio.pauseAll();
  std::vector<double> ends;
  audio.playEffect(kTone025, false, 1.0f, noteEnd(ends));
  advance(0.3);
  EXPECT_EQ(ends.size(), 1u);
  audio.resumeAll();
}

TEST_F(HeadlessAudio, EmptyingTheCacheWhileASoundPlaysIsSafe) {
  ASSERT_TRUE(audio.preload(kTone05));
  EXPECT_TRUE(audio.isCached(kTone05));
  std::vector<double> ends;
  audio.playEffect(kTone05, false, 1.0f, noteEnd(ends));
  audio.playEffect(kTone025, false, 1.0f, {});
  audio.uncache(kTone025);
  // Dropping the cached file must not touch the running effect, whose end is still expected at 0.5
  // s.
  audio.uncacheAll();
  EXPECT_FALSE(audio.isCached(kTone05));
  EXPECT_FALSE(audio.isCached(kTone025));

  advance(0.55);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(ends[0], 0.5, kFrame + 1e-9);

  // The next play loads the file again.
  audio.playEffect(kTone05, false, 1.0f, {});
  EXPECT_TRUE(audio.isCached(kTone05));
}

TEST_F(HeadlessAudio, UnloadableFileIsReportedAndEndsAtTheNextPoll) {
  // The empty name gives the fixtures folder itself, a path that exists but is no sound file.
  for (const auto& path : {kMissing, fixture("")}) {
    errors.clear();
    int calls = 0;
    SoundId id = audio.playEffect(path, false, 1.0f, [&] { ++calls; });
    EXPECT_NE(id, 0u);
    // A failed sound still gets an id and counts as playing until the next poll. The callback
    // therefore never runs inside playEffect(), before the caller has the id.
    EXPECT_TRUE(audio.isEffectPlaying(id));
    ASSERT_FALSE(errors.empty()) << path;
    EXPECT_NE(errors.back().find(path), std::string::npos) << errors.back();

    audio.poll();  // no time needs to pass
    EXPECT_EQ(calls, 1) << path;
    EXPECT_FALSE(audio.isEffectPlaying(id));
    EXPECT_FALSE(audio.isCached(path));
    EXPECT_FALSE(audio.played().back().loaded);
  }

  // Even while paused, nobody waits for a file that never played.
  int calls = 0;
  audio.pauseAll();
  // Looping is set as well, and it does not keep a failed sound alive either.
  audio.playEffect(kMissing, true, 1.0f, [&] { ++calls; });
  audio.poll();
  EXPECT_EQ(calls, 1);

  errors.clear();
  EXPECT_FALSE(audio.preload(kMissing));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(kMissing), std::string::npos);

  errors.clear();
  audio.playMusic(kMissing, true);
  // Music takes no callback, so a failed start needs no pending end and is simply not playing.
  EXPECT_FALSE(audio.isMusicPlaying());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(kMissing), std::string::npos);
}

TEST_F(HeadlessAudio, LoopingSoundsNeverEnd) {
  int calls = 0;
  SoundId id = audio.playEffect(kTone025, true, 1.0f, [&] { ++calls; });
  audio.playMusic(kTone025, true);
  // Twenty lengths of the 0.25 s tone.
  advance(5.0);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(audio.isEffectPlaying(id));
  EXPECT_TRUE(audio.isMusicPlaying());

  audio.stopEffect(id);
  advance(0.5);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(audio.isEffectPlaying(id));
}

TEST_F(HeadlessAudio, CallbackCanStartTheNextSoundOfAChain) {
  std::vector<double> ends;
  audio.playEffect(kTone025, false, 1.0f, [&] {
    ends.push_back(now());
    audio.playEffect(kTone05, false, 1.0f, [&] {
      ends.push_back(now());
      audio.playEffect(kTone025, false, 1.0f, noteEnd(ends));
    });
  });
  // The three tones last 1.0 s together, and each link may lose up to a frame before its poll,
  // about 1.05 s in all.
  advance(1.2);
  ASSERT_EQ(ends.size(), 3u);
  const double lengths[] = {0.25, 0.5, 0.25};
  double start = 0.0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(ends[i] - start, lengths[i] - 0.005) << "link " << i;
    EXPECT_LE(ends[i] - start, lengths[i] + kFrame + 1e-9) << "link " << i;
    // The next link starts in the callback of this one, so its length counts from the actual end,
    // lateness included.
    start = ends[i];
  }
}

TEST_F(HeadlessAudio, ThrowingCallbackIsReportedAndOthersStillRun) {
  std::vector<std::string> reported;
  engine::setErrorHandler([&](const std::string& message, std::string_view) {
    reported.push_back(message);
  });
  bool secondRan = false;
  audio.playEffect(kTone025, false, 1.0f, [] { throw std::runtime_error("boom"); });
  audio.playEffect(kTone025, false, 1.0f, [&] { secondRan = true; });
  // Both effects are due in the same poll, so the second callback runs only if the exception from
  // the first is caught there.
  advance(0.3);
  EXPECT_EQ(reported, (std::vector<std::string>{"boom"}));
  EXPECT_TRUE(secondRan);
}

TEST_F(HeadlessAudio, RecordsWhatWasPlayedAndStopped) {
  audio.setMusicVolume(0.4f);
  audio.playMusic(kTone12, true);
  advance(0.5);
  SoundId id = audio.playEffect(kTone05, false, 2.0f, {});
  audio.setEffectsVolume(-1.0f);
  EXPECT_EQ(audio.effectsVolume(), 0.0f);
  audio.playMusic(kTone05, false);  // replaces the running music
  audio.stopAll();

  const auto& played = audio.played();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].path, kTone12);
  EXPECT_TRUE(played[0].music);
  EXPECT_TRUE(played[0].loop);
  // The record holds the music volume in force when the music started.
  EXPECT_FLOAT_EQ(played[0].volume, 0.4f);
  EXPECT_DOUBLE_EQ(played[0].time, 0.0);
  EXPECT_EQ(played[1].path, kTone05);
  EXPECT_FALSE(played[1].music);
  EXPECT_FALSE(played[1].loop);
  EXPECT_FLOAT_EQ(played[1].volume, 1.0f);  // clamped
  EXPECT_NEAR(played[1].time, 0.5, 1e-9);
  EXPECT_EQ(played[1].id, id);
  EXPECT_TRUE(played[1].loaded);
  EXPECT_TRUE(played[2].music);
  EXPECT_FALSE(played[2].loop);

  const auto& stopped = audio.stopped();
  // Replacing music counts as stopping it, so the first tone comes first. stopAll() then adds the
  // second music and, after it, the effect.
  ASSERT_EQ(stopped.size(), 3u);
  EXPECT_EQ(stopped[0].path, kTone12);
  EXPECT_TRUE(stopped[0].music);
  EXPECT_EQ(stopped[1].path, kTone05);
  EXPECT_TRUE(stopped[1].music);
  EXPECT_EQ(stopped[2].id, id);
  EXPECT_FALSE(stopped[2].music);
  EXPECT_FALSE(audio.isMusicPlaying());

  audio.clearRecords();
  EXPECT_TRUE(audio.played().empty());
  EXPECT_TRUE(audio.stopped().empty());
}

TEST_F(HeadlessAudio, NonLoopingMusicEndsAtItsLength) {
  audio.playMusic(kTone05, false);
  // 27 frames, 0.45 s; the next 6 make 0.55 s, past the 0.5 s tone.
  advance(0.45);
  EXPECT_TRUE(audio.isMusicPlaying());
  advance(0.1);
  EXPECT_FALSE(audio.isMusicPlaying());
  audio.stopMusic();
  EXPECT_TRUE(audio.stopped().empty()) << "music that ended is not stopped";
}

}  // namespace
