#pragma once
// Audio engine over SDL_mixer: music on the mixer's music stream, each effect
// on a mixer channel of its own (more channels are allocated when all are busy).
// The mixer reports finished channels from its audio thread; they reach the
// main thread through a ChannelFinishQueue and their callbacks run in poll().
// Only one instance can be open at a time (the mixer is process-wide).
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/ChannelFinishQueue.h"
#include "engine/audio/EndCallbackQueue.h"
#include "engine/audio/SoundCache.h"

namespace engine {

class SdlAudioEngine final : public AudioEngine {
 public:
  // Null (with a warning logged) when the audio device cannot be opened.
  static std::unique_ptr<SdlAudioEngine> open();
  ~SdlAudioEngine() override;
  SdlAudioEngine(const SdlAudioEngine&) = delete;
  SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;
  float musicVolume() const override { return musicVolume_; }
  bool isMusicPlaying() const override;

  SoundId playEffect(const std::string& path, bool loop, float volume,
                     SoundEndCallback onEnd) override;
  void stopEffect(SoundId id) override;
  void stopAllEffects() override;
  bool isEffectPlaying(SoundId id) const override { return effects_.contains(id); }
  void setEffectsVolume(float volume) override;
  float effectsVolume() const override { return effectsVolume_; }

  void stopAll() override;
  void pauseAll() override;
  void resumeAll() override;

  bool preload(const std::string& path) override;
  bool isCached(const std::string& path) const override { return cache_.contains(path); }
  void uncache(const std::string& path) override { cache_.remove(path); }
  void uncacheAll() override { cache_.clear(); }

  void poll() override;

 private:
  struct MusicDeleter {
    void operator()(Mix_Music* music) const;
  };
  struct Effect {
    std::shared_ptr<Mix_Chunk> chunk;  // null: the file could not be played
    int channel = -1;
    float volume = 1.0f;
    SoundEndCallback onEnd;
  };

  SdlAudioEngine();
  static std::shared_ptr<Mix_Chunk> load(const std::string& path);
  int freeChannel();
  void releaseChannel(const Effect& effect);

  SoundCache<Mix_Chunk> cache_;
  std::unique_ptr<Mix_Music, MusicDeleter> music_;
  std::map<SoundId, Effect> effects_;  // ids rise, so this is start order
  std::vector<SoundId> channelOwners_;  // main thread's view; 0 = free
  ChannelFinishQueue finished_;
  EndCallbackQueue ending_;
  SoundId lastId_ = 0;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace engine
