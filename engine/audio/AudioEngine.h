#pragma once
// The audio engine: one music stream and any number of sound effects.
//
// Paths are full paths (search-path resolution is the caller's job); sounds are
// OGG Vorbis. Everything here is called on the main thread; poll() runs once a
// frame and is where end callbacks run, each through engine::guarded.
//
// - An effect's end callback runs once, in the first poll after its sound has
//   ended on its own. Looping effects never end.
// - A stopped sound's callback does not fire: stopEffect, stopAllEffects and
//   stopAll drop the pending callbacks, also those of sounds that have ended but
//   whose poll has not come yet.
// - A file that cannot be loaded is logged with its path; playEffect still
//   returns an id, which ends (and calls back) at the next poll.
// - Decoded data is shared between the cache and the sounds playing it, so
//   uncaching never cuts a sound short. Music streams from its file and is not
//   cached.
// - pauseAll pauses the music and the effects playing now; resumeAll goes on
//   with them. Sounds started while paused play at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// Never 0: every playEffect returns a fresh id.
using SoundId = std::uint64_t;
using SoundEndCallback = std::function<void()>;

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  // Replaces the running music (also when it is the same file); plays from the start.
  virtual void playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic() = 0;
  // Clamped to 0..1; applies to the running music and to music started later.
  virtual void setMusicVolume(float volume) = 0;
  virtual float musicVolume() const = 0;
  // True while music plays or is paused; false once non-looping music has ended.
  virtual bool isMusicPlaying() const = 0;

  // volume is clamped to 0..1 and multiplied by the effects volume.
  virtual SoundId playEffect(const std::string& path, bool loop, float volume,
                             SoundEndCallback onEnd) = 0;
  virtual void stopEffect(SoundId id) = 0;
  virtual void stopAllEffects() = 0;
  // True from the start until the poll that reports its end, or until stopped.
  virtual bool isEffectPlaying(SoundId id) const = 0;
  // Clamped to 0..1; applies to the playing effects and to later ones.
  virtual void setEffectsVolume(float volume) = 0;
  virtual float effectsVolume() const = 0;

  // Stops the music and every effect.
  virtual void stopAll() = 0;
  virtual void pauseAll() = 0;
  virtual void resumeAll() = 0;

  // Loads a file into the cache; false (and logged) when it cannot be loaded.
  virtual bool preload(const std::string& path) = 0;
  virtual bool isCached(const std::string& path) const = 0;
  virtual void uncache(const std::string& path) = 0;
  virtual void uncacheAll() = 0;

  // Called by the frame loop once a frame: reports ended sounds.
  virtual void poll() = 0;
};

// preferReal: try the SDL_mixer backend; without an audio device (or with
// preferReal false) the headless backend is returned.
std::unique_ptr<AudioEngine> createAudioEngine(bool preferReal);
// The same, but the SDL_mixer device opens on a worker thread while the
// headless backend stands in (AsyncAudioEngine): nothing waits for it.
std::unique_ptr<AudioEngine> createAudioEngineOpeningInBackground(bool preferReal);

}  // namespace engine
