#include "engine/audio/AsyncAudioEngine.h"

#include <chrono>

#include "engine/base/Log.h"

namespace engine {

AsyncAudioEngine::AsyncAudioEngine(std::function<std::unique_ptr<AudioEngine>()> open)
    : opening_(std::async(std::launch::async, std::move(open))) {}

// The future is valid until takeOverWhenOpen collects the result.
AsyncAudioEngine::~AsyncAudioEngine() {
  if (opening_.valid()) opening_.wait();
}

void AsyncAudioEngine::takeOverWhenOpen() {
  // The zero timeout only asks whether the worker is done. After get() the future is no longer
  // valid, so the handover is tried once.
  if (!opening_.valid() || opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  std::unique_ptr<AudioEngine> device = opening_.get();
  if (!device) {
    log::warn("audio: falling back to silent headless audio");
    return;
  }
  device->setMusicVolume(standIn_.musicVolume());
  device->setEffectsVolume(standIn_.effectsVolume());
  for (const std::string& path : preloaded_) device->preload(path);
  if (music_ && standIn_.isMusicPlaying()) {
    standIn_.stopMusic();
    device->playMusic(music_->first, music_->second);
  }
  // Comes after playMusic, because sounds started while an engine is paused play at once.
  if (paused_) device->pauseAll();
  device_ = std::move(device);
}

void AsyncAudioEngine::playMusic(const std::string& path, bool loop) {
  music_ = std::make_pair(path, loop);
  current().playMusic(path, loop);
}

void AsyncAudioEngine::stopMusic() {
  music_.reset();
  current().stopMusic();
}

SoundId AsyncAudioEngine::playEffect(const std::string& path, bool loop, float volume, SoundEndCallback onEnd) {
  AudioEngine& engine = current();
  const SoundId inner = engine.playEffect(path, loop, volume, std::move(onEnd));
  // The two engines number their sounds separately and may both return 3, so callers get an id
  // counted here, starting at 1.
  effects_[++lastId_] = Playing{&engine, inner};
  return lastId_;
}

void AsyncAudioEngine::stopEffect(SoundId id) {
  auto it = effects_.find(id);
  if (it == effects_.end()) return;
  it->second.engine->stopEffect(it->second.id);
  effects_.erase(it);
}

void AsyncAudioEngine::stopAllEffects() {
  standIn_.stopAllEffects();
  if (device_) device_->stopAllEffects();
  effects_.clear();
}

bool AsyncAudioEngine::isEffectPlaying(SoundId id) const {
  auto it = effects_.find(id);
  return it != effects_.end() && it->second.engine->isEffectPlaying(it->second.id);
}

void AsyncAudioEngine::stopAll() {
  standIn_.stopAll();
  if (device_) device_->stopAll();
  effects_.clear();
  music_.reset();
}

void AsyncAudioEngine::pauseAll() {
  paused_ = true;
  standIn_.pauseAll();
  if (device_) device_->pauseAll();
}

void AsyncAudioEngine::resumeAll() {
  paused_ = false;
  standIn_.resumeAll();
  if (device_) device_->resumeAll();
}

bool AsyncAudioEngine::preload(const std::string& path) {
  const bool loaded = current().preload(path);
  if (loaded) preloaded_.insert(path);
  return loaded;
}

void AsyncAudioEngine::uncache(const std::string& path) {
  // Forgotten here too, or the handover would load the file again.
  preloaded_.erase(path);
  standIn_.uncache(path);
  if (device_) device_->uncache(path);
}

void AsyncAudioEngine::uncacheAll() {
  preloaded_.clear();
  standIn_.uncacheAll();
  if (device_) device_->uncacheAll();
}

void AsyncAudioEngine::poll() {
  takeOverWhenOpen();
  standIn_.poll();
  if (device_) device_->poll();
  // Runs after both polls, which may end sounds and run callbacks that start new ones.
  std::erase_if(effects_, [](const auto& entry) { return !entry.second.engine->isEffectPlaying(entry.second.id); });
}

}  // namespace engine
