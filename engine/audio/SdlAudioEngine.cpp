/*
 * Drives SDL_mixer through the table of loaded functions. playEffect picks a channel, names its
 * owner in finished_ and starts it; when the mixer reports the channel finished, poll takes the
 * id, frees the channel and runs the callback. channelOwners_ is touched only by the engine's own
 * methods, so a finished channel stays taken there until poll or a stop releases it. open() must
 * succeed before anything else here is used, and the destructor closes what it opened.
 */
#include "engine/audio/SdlAudioEngine.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/MixerLibrary.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int kFirstChannelCount = 16;
constexpr int kSampleRate = 44100;
constexpr int kChunkBytes = 1024;

// The mixer's finished-channel hook is a plain function; it reaches the open
// engine's queue through this pointer (non-null exactly while one is open).
std::atomic<ChannelFinishQueue*> g_openQueue{nullptr};

// May run on the audio thread, so it touches only the locked queue and no other engine state.
void onChannelFinished(int channel) {
  if (ChannelFinishQueue* queue = g_openQueue.load()) queue->channelFinished(channel);
}

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64; values outside the range are clamped first.
int mixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::string mixError() { return SDL_GetError(); }

// Set by the first open that loads the library; every engine exists after one.
std::atomic<const MixerLibrary*> g_mixer{nullptr};

const MixerLibrary& mix() { return *g_mixer.load(std::memory_order_relaxed); }

}  // namespace

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::open() {
  if (g_openQueue.load()) {
    log::warn("audio: the SDL mixer is already open");
    return nullptr;
  }
  std::string missing;
  const MixerLibrary* library = mixerLibrary(missing);
  if (!library) {
    log::warn("audio: no mixer: " + missing);
    return nullptr;
  }
  g_mixer.store(library);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warn(std::string("audio: no audio device: ") + SDL_GetError());
    return nullptr;
  }
  // Init returns a mask of the formats it has ready, so the OGG bit is tested. From here on, each
  // failure undoes the steps that succeeded before it.
  if ((mix().Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
    log::warn("audio: the mixer has no OGG support: " + mixError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if (mix().OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
    log::warn("audio: cannot open the audio device: " + mixError());
    mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The mixer marks a paused channel with the tick count, so a pause at tick 0
  // (within a millisecond of SDL's start) would not hold.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  log::info(std::string("audio: SDL mixer on driver ") + SDL_GetCurrentAudioDriver());
  return std::unique_ptr<SdlAudioEngine>(new SdlAudioEngine());
}

void SdlAudioEngine::MusicDeleter::operator()(Mix_Music* music) const { mix().FreeMusic(music); }

SdlAudioEngine::SdlAudioEngine() : cache_(&SdlAudioEngine::load) {
  // The finish queue gets its slots before the mixer gets the channels, and the queue is published
  // before the hook is installed, so no report meets a missing slot or queue.
  finished_.resize(kFirstChannelCount);
  mix().AllocateChannels(kFirstChannelCount);
  channelOwners_.assign(kFirstChannelCount, 0);
  g_openQueue.store(&finished_);
  mix().ChannelFinished(&onChannelFinished);
}

SdlAudioEngine::~SdlAudioEngine() {
  // With the hook removed first, the halts below queue nothing.
  mix().ChannelFinished(nullptr);
  mix().HaltChannel(-1);
  mix().HaltMusic();
  ending_.cancelAll();
  // Effects, music and cache hold mixer memory. Left to the member destructors, they would be
  // freed only after this body, when the mixer is already closed.
  effects_.clear();
  music_.reset();
  cache_.clear();
  mix().CloseAudio();
  g_openQueue.store(nullptr);
  mix().Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<Mix_Chunk> SdlAudioEngine::load(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    log::error("audio: cannot load " + path + ": " + SDL_GetError());
    return nullptr;
  }
  // The 1 makes the mixer close the file itself, also when loading fails.
  Mix_Chunk* chunk = mix().LoadWAV_RW(file, 1);
  if (!chunk) {
    log::error("audio: cannot load " + path + ": " + mixError());
    return nullptr;
  }
  return std::shared_ptr<Mix_Chunk>(chunk, mix().FreeChunk);
}

void SdlAudioEngine::playMusic(const std::string& path, bool loop) {
  stopMusic();
  std::unique_ptr<Mix_Music, MusicDeleter> music(mix().LoadMUS(path.c_str()));
  if (!music) {
    log::error("audio: cannot load " + path + ": " + mixError());
    return;
  }
  mix().VolumeMusic(mixVolume(musicVolume_));
  // For music, 1 means play once; PlayChannel below counts extra repeats instead, so there 0 means
  // once. -1 loops without end in both.
  if (mix().PlayMusic(music.get(), loop ? -1 : 1) != 0) {
    log::error("audio: cannot play " + path + ": " + mixError());
    return;
  }
  // Kept only once it plays; on the error paths above, the local pointer frees the music and
  // music_ stays null.
  music_ = std::move(music);
}

void SdlAudioEngine::stopMusic() {
  if (!music_) return;
  mix().HaltMusic();
  music_.reset();
}

void SdlAudioEngine::setMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  mix().VolumeMusic(mixVolume(musicVolume_));
}

bool SdlAudioEngine::isMusicPlaying() const { return music_ && mix().PlayingMusic() != 0; }

// Returns the lowest free channel without marking it as taken; the caller does that. When all are
// busy the count doubles: with 16 in use it grows to 32 and returns 16, the first new one.
int SdlAudioEngine::freeChannel() {
  auto free = std::find(channelOwners_.begin(), channelOwners_.end(), SoundId{0});
  if (free != channelOwners_.end()) return static_cast<int>(free - channelOwners_.begin());
  int channel = static_cast<int>(channelOwners_.size());
  int grown = channel * 2;
  finished_.resize(grown);
  mix().AllocateChannels(grown);
  channelOwners_.resize(grown, 0);
  return channel;
}

void SdlAudioEngine::releaseChannel(const Effect& effect) {
  if (effect.channel >= 0) channelOwners_[effect.channel] = 0;
}

SoundId SdlAudioEngine::playEffect(const std::string& path, bool loop, float volume,
                                   SoundEndCallback onEnd) {
  SoundId id = ++lastId_;
  // When the load fails the channel stays -1. The effect is still stored, and the next poll ends
  // it and runs its callback.
  Effect effect{cache_.get(path), -1, std::clamp(volume, 0.0f, 1.0f), std::move(onEnd)};
  if (effect.chunk) {
    int channel = freeChannel();
    finished_.assign(channel, id);  // before playing: a short sound may finish at once
    // A channel keeps the volume of its last sound, so it is set before playing starts.
    mix().Volume(channel, mixVolume(effect.volume * effectsVolume_));
    if (mix().PlayChannel(channel, effect.chunk.get(), loop ? -1 : 0) == channel) {
      effect.channel = channel;
      channelOwners_[channel] = id;
    } else {
      log::error("audio: cannot play " + path + ": " + mixError());
      // Takes the owner back, since this id never got to play on the channel.
      finished_.assign(channel, 0);
      effect.chunk.reset();
    }
  }
  effects_.emplace(id, std::move(effect));
  return id;
}

void SdlAudioEngine::stopEffect(SoundId id) {
  // An effect whose end was already seen by poll is no longer in effects_; its waiting callback
  // can only be dropped here.
  ending_.cancel(id);
  auto it = effects_.find(id);
  if (it == effects_.end()) return;
  // The halt reports the channel finished at once; poll ignores ids it no longer tracks.
  if (it->second.channel >= 0) mix().HaltChannel(it->second.channel);
  releaseChannel(it->second);
  effects_.erase(it);
}

void SdlAudioEngine::stopAllEffects() {
  ending_.cancelAll();
  // The halt queues the ids of the playing channels. poll later finds no entry for them and skips
  // them, as ids are not reused.
  mix().HaltChannel(-1);
  std::fill(channelOwners_.begin(), channelOwners_.end(), SoundId{0});
  effects_.clear();
}

void SdlAudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (const auto& [id, effect] : effects_) {
    // The effect's own volume is stored unscaled, so repeated changes do not add up: 0.5 with an
    // effects volume of 0.5 gives 0.25, or 32 for the mixer.
    if (effect.channel >= 0) mix().Volume(effect.channel, mixVolume(effect.volume * effectsVolume_));
  }
}

void SdlAudioEngine::stopAll() {
  stopMusic();
  stopAllEffects();
}

void SdlAudioEngine::pauseAll() {
  mix().Pause(-1);
  mix().PauseMusic();
}

void SdlAudioEngine::resumeAll() {
  mix().Resume(-1);
  mix().ResumeMusic();
}

bool SdlAudioEngine::preload(const std::string& path) { return cache_.get(path) != nullptr; }

void SdlAudioEngine::poll() {
  for (SoundId id : finished_.takeFinished()) {
    auto it = effects_.find(id);
    if (it == effects_.end()) continue;
    ending_.push(id, std::move(it->second.onEnd));
    releaseChannel(it->second);
    effects_.erase(it);
  }
  // Effects that never got a channel are not reported by the mixer, so they are ended here.
  // ending_ sorts by id, so the two loops still give start order.
  for (auto it = effects_.begin(); it != effects_.end();) {
    if (it->second.channel < 0) {
      ending_.push(it->first, std::move(it->second.onEnd));
      it = effects_.erase(it);
    } else {
      ++it;
    }
  }
  // Paused music still counts as playing for the mixer, so a pause does not drop it.
  if (music_ && mix().PlayingMusic() == 0) music_.reset();
  // Runs last, when no loop holds an iterator, because callbacks may start or stop effects.
  ending_.runAll();
}

}  // namespace engine
