#pragma once
// An audio engine whose device opens on a worker thread, so that start-up
// never waits for it (with no sound device, trying the drivers takes a
// while). Until the device is open, and for good when it cannot be opened,
// the headless engine stands in: sounds are silent but keep their play
// times and end callbacks. The poll that finds the device open hands over:
// volumes, the pause, the preloaded files and the running music (from its
// start) move to the device; effects already playing end on the stand-in.
// Everything but the opening runs on the main thread.
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/HeadlessAudioEngine.h"

namespace engine {

class AsyncAudioEngine final : public AudioEngine {
 public:
  // `open` runs on the worker thread; a null result keeps the stand-in.
  explicit AsyncAudioEngine(std::function<std::unique_ptr<AudioEngine>()> open);
  // Waits for the worker when it is still opening.
  ~AsyncAudioEngine() override;

  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override { current().setMusicVolume(volume); }
  float musicVolume() const override { return current().musicVolume(); }
  bool isMusicPlaying() const override { return current().isMusicPlaying(); }

  SoundId playEffect(const std::string& path, bool loop, float volume, SoundEndCallback onEnd) override;
  void stopEffect(SoundId id) override;
  void stopAllEffects() override;
  bool isEffectPlaying(SoundId id) const override;
  void setEffectsVolume(float volume) override { current().setEffectsVolume(volume); }
  float effectsVolume() const override { return current().effectsVolume(); }

  void stopAll() override;
  void pauseAll() override;
  void resumeAll() override;

  bool preload(const std::string& path) override;
  bool isCached(const std::string& path) const override { return current().isCached(path); }
  void uncache(const std::string& path) override;
  void uncacheAll() override;

  void poll() override;

  // True once the device has taken over.
  bool isOpen() const { return device_ != nullptr; }
  // True until the worker has answered (and the poll has seen it).
  bool isOpening() const { return opening_.valid(); }

 private:
  struct Playing {
    AudioEngine* engine;
    SoundId id;
  };
  AudioEngine& current() { return device_ ? *device_ : static_cast<AudioEngine&>(standIn_); }
  const AudioEngine& current() const {
    return device_ ? *device_ : static_cast<const AudioEngine&>(standIn_);
  }
  void takeOverWhenOpen();

  HeadlessAudioEngine standIn_;
  std::unique_ptr<AudioEngine> device_;
  std::future<std::unique_ptr<AudioEngine>> opening_;
  std::map<SoundId, Playing> effects_;
  SoundId lastId_ = 0;
  std::optional<std::pair<std::string, bool>> music_;  // path, loop
  std::set<std::string> preloaded_;
  bool paused_ = false;
};

}  // namespace engine
