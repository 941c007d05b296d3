/*
 * Simulates playback with arithmetic on the frame clock: a start computes the time at which the
 * sound ends, a resume moves that time by the length of the pause, and poll compares it with the
 * current frame. Effects that have ended leave effects_ first and hand their callbacks to ending_,
 * which runs them last; music has no callback and is just dropped. Explicit stops add a stop
 * record for a sound still tracked, while a natural end adds none.
 */
#include "engine/audio/HeadlessAudioEngine.h"

#include <algorithm>

#include "engine/audio/OggDuration.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Frame times are sums of 1/60 s steps; this keeps rounding from costing a frame.
constexpr double kEndTolerance = 1e-6;

float clampVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

HeadlessAudioEngine::HeadlessAudioEngine() : cache_(&HeadlessAudioEngine::load) {}

std::shared_ptr<const HeadlessAudioEngine::SoundData> HeadlessAudioEngine::load(
    const std::string& path) {
  OggDurationResult result = readOggDuration(path);
  if (!result.seconds) {
    log::error("audio: cannot load " + path + ": " + result.error);
    return nullptr;
  }
  return std::make_shared<const SoundData>(SoundData{*result.seconds});
}

HeadlessAudioEngine::Sound HeadlessAudioEngine::start(const std::string& path,
                                                      std::shared_ptr<const SoundData> data,
                                                      bool loop) {
  double now = clock::frameSeconds();
  double endsAt = data ? now + data->seconds : now;
  return Sound{path, std::move(data), loop, endsAt, std::nullopt};
}

// A sound without data counts as ended even when looping or paused, so an effect that failed to
// load still gets its callback in the next poll. Otherwise a 1.5 s sound started at 2.0 ends at
// 3.5, and a frame sum of 3.4999995 already counts.
bool HeadlessAudioEngine::hasEnded(const Sound& sound, double now) {
  if (!sound.data) return true;
  return !sound.loop && !sound.pausedAt && now + kEndTolerance >= sound.endsAt;
}

void HeadlessAudioEngine::pause(Sound& sound, double now) {
  // A repeated pause keeps the first time; overwriting it would lose the part of the pause already
  // spent.
  if (!sound.pausedAt) sound.pausedAt = now;
}

void HeadlessAudioEngine::resume(Sound& sound, double now) {
  if (!sound.pausedAt) return;
  // Keeps the remaining play time: ending at 5, paused at 3 and resumed at 10, the sound now ends
  // at 12, still 2 s away.
  sound.endsAt += now - *sound.pausedAt;
  sound.pausedAt.reset();
}

void HeadlessAudioEngine::recordStop(const Sound& sound, bool music, SoundId id) {
  stopped_.push_back(StopRecord{sound.path, music, clock::frameSeconds(), id});
}

void HeadlessAudioEngine::playMusic(const std::string& path, bool loop) {
  stopMusic();
  auto data = load(path);
  // A failed load is recorded too, with loaded false, but leaves no music; the previous music has
  // already been stopped.
  played_.push_back(
      PlayRecord{path, true, loop, musicVolume_, clock::frameSeconds(), data != nullptr, 0});
  if (data) music_ = start(path, std::move(data), loop);
}

void HeadlessAudioEngine::stopMusic() {
  if (!music_) return;
  recordStop(*music_, true, 0);
  music_.reset();
}

void HeadlessAudioEngine::setMusicVolume(float volume) { musicVolume_ = clampVolume(volume); }

bool HeadlessAudioEngine::isMusicPlaying() const {
  return music_ && !hasEnded(*music_, clock::frameSeconds());
}

SoundId HeadlessAudioEngine::playEffect(const std::string& path, bool loop, float volume,
                                        SoundEndCallback onEnd) {
  // The id is used up even when the load fails, so the caller can still track or stop the effect.
  SoundId id = ++lastId_;
  auto data = cache_.get(path);
  played_.push_back(PlayRecord{path, false, loop, clampVolume(volume), clock::frameSeconds(),
                               data != nullptr, id});
  effects_.emplace(id, Effect{start(path, std::move(data), loop), std::move(onEnd)});
  return id;
}

void HeadlessAudioEngine::stopEffect(SoundId id) {
  // While poll runs callbacks, an ended effect is gone from effects_ and its callback exists only
  // here, so this must come before the early return.
  ending_.cancel(id);
  auto it = effects_.find(id);
  if (it == effects_.end()) return;
  recordStop(it->second.sound, false, id);
  effects_.erase(it);
}

void HeadlessAudioEngine::stopAllEffects() {
  ending_.cancelAll();
  for (const auto& [id, effect] : effects_) recordStop(effect.sound, false, id);
  effects_.clear();
}

void HeadlessAudioEngine::setEffectsVolume(float volume) { effectsVolume_ = clampVolume(volume); }

void HeadlessAudioEngine::stopAll() {
  stopMusic();
  stopAllEffects();
}

void HeadlessAudioEngine::pauseAll() {
  double now = clock::frameSeconds();
  if (music_) pause(*music_, now);
  for (auto& [id, effect] : effects_) pause(effect.sound, now);
}

void HeadlessAudioEngine::resumeAll() {
  double now = clock::frameSeconds();
  if (music_) resume(*music_, now);
  for (auto& [id, effect] : effects_) resume(effect.sound, now);
}

bool HeadlessAudioEngine::preload(const std::string& path) { return cache_.get(path) != nullptr; }

void HeadlessAudioEngine::poll() {
  double now = clock::frameSeconds();
  for (auto it = effects_.begin(); it != effects_.end();) {
    if (hasEnded(it->second.sound, now)) {
      // Only queued here: a callback may start or stop effects, which could invalidate the
      // iterator of this loop.
      ending_.push(it->first, std::move(it->second.onEnd));
      it = effects_.erase(it);
    } else {
      ++it;
    }
  }
  if (music_ && hasEnded(*music_, now)) music_.reset();
  ending_.runAll();
}

void HeadlessAudioEngine::clearRecords() {
  played_.clear();
  stopped_.clear();
}

}  // namespace engine
