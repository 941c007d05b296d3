#pragma once
// Audio engine that plays nothing. It knows each file's real play time and
// keeps time from the frame clock (engine::clock::frameSeconds), so end
// callbacks come in the poll at which the sound would have ended. It records
// what was played and what was stopped, for tests.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/EndCallbackQueue.h"
#include "engine/audio/SoundCache.h"

namespace engine {

class HeadlessAudioEngine final : public AudioEngine {
 public:
  struct PlayRecord {
    std::string path;
    bool music = false;
    bool loop = false;
    float volume = 1.0f;  // the music volume, or the effect's own volume
    double time = 0.0;    // frame clock at the start
    bool loaded = false;  // false when the file could not be read
    SoundId id = 0;       // 0 for music
  };
  struct StopRecord {
    std::string path;
    bool music = false;
    double time = 0.0;
    SoundId id = 0;
  };

  HeadlessAudioEngine();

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

  const std::vector<PlayRecord>& played() const { return played_; }
  const std::vector<StopRecord>& stopped() const { return stopped_; }
  void clearRecords();

 private:
  struct SoundData {
    double seconds;
  };
  struct Sound {
    std::string path;
    std::shared_ptr<const SoundData> data;  // null: the file could not be loaded
    bool loop = false;
    double endsAt = 0.0;
    std::optional<double> pausedAt;
  };
  struct Effect {
    Sound sound;
    SoundEndCallback onEnd;
  };

  static std::shared_ptr<const SoundData> load(const std::string& path);
  static Sound start(const std::string& path, std::shared_ptr<const SoundData> data, bool loop);
  static bool hasEnded(const Sound& sound, double now);
  static void pause(Sound& sound, double now);
  static void resume(Sound& sound, double now);
  void recordStop(const Sound& sound, bool music, SoundId id);

  SoundCache<const SoundData> cache_;
  std::optional<Sound> music_;
  std::map<SoundId, Effect> effects_;  // ids rise, so this is start order
  EndCallbackQueue ending_;
  SoundId lastId_ = 0;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  std::vector<PlayRecord> played_;
  std::vector<StopRecord> stopped_;
};

}  // namespace engine
