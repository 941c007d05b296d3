#include "engine/audio/SdlAudioEngine.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int kFirstChannelCount = 16;
constexpr int kSampleRate = 44100;
constexpr int kChunkBytes = 1024;

// The mixer's finished-channel hook is a plain function; it reaches the open
// engine's queue through this pointer (non-null exactly while one is open).
std::atomic<ChannelFinishQueue*> g_openQueue{nullptr};

void onChannelFinished(int channel) {
  if (ChannelFinishQueue* queue = g_openQueue.load()) queue->channelFinished(channel);
}

int mixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::string mixError() { return Mix_GetError(); }

}  // namespace

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::open() {
  if (g_openQueue.load()) {
    log::warn("audio: the SDL mixer is already open");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warn(std::string("audio: no audio device: ") + SDL_GetError());
    return nullptr;
  }
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
    log::warn("audio: the mixer has no OGG support: " + mixError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
    log::warn("audio: cannot open the audio device: " + mixError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The mixer marks a paused channel with the tick count, so a pause at tick 0
  // (within a millisecond of SDL's start) would not hold.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  log::info(std::string("audio: SDL mixer on driver ") + SDL_GetCurrentAudioDriver());
  return std::unique_ptr<SdlAudioEngine>(new SdlAudioEngine());
}

SdlAudioEngine::SdlAudioEngine() : cache_(&SdlAudioEngine::load) {
  finished_.resize(kFirstChannelCount);
  Mix_AllocateChannels(kFirstChannelCount);
  channelOwners_.assign(kFirstChannelCount, 0);
  g_openQueue.store(&finished_);
  Mix_ChannelFinished(&onChannelFinished);
}

SdlAudioEngine::~SdlAudioEngine() {
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  ending_.cancelAll();
  effects_.clear();
  music_.reset();
  cache_.clear();
  Mix_CloseAudio();
  g_openQueue.store(nullptr);
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<Mix_Chunk> SdlAudioEngine::load(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    log::error("audio: cannot load " + path + ": " + SDL_GetError());
    return nullptr;
  }
  Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
  if (!chunk) {
    log::error("audio: cannot load " + path + ": " + mixError());
    return nullptr;
  }
  return std::shared_ptr<Mix_Chunk>(chunk, &Mix_FreeChunk);
}

void SdlAudioEngine::playMusic(const std::string& path, bool loop) {
  stopMusic();
  std::unique_ptr<Mix_Music, MusicDeleter> music(Mix_LoadMUS(path.c_str()));
  if (!music) {
    log::error("audio: cannot load " + path + ": " + mixError());
    return;
  }
  Mix_VolumeMusic(mixVolume(musicVolume_));
  if (Mix_PlayMusic(music.get(), loop ? -1 : 1) != 0) {
    log::error("audio: cannot play " + path + ": " + mixError());
    return;
  }
  music_ = std::move(music);
}

void SdlAudioEngine::stopMusic() {
  if (!music_) return;
  Mix_HaltMusic();
  music_.reset();
}

void SdlAudioEngine::setMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  Mix_VolumeMusic(mixVolume(musicVolume_));
}

bool SdlAudioEngine::isMusicPlaying() const { return music_ && Mix_PlayingMusic() != 0; }

int SdlAudioEngine::freeChannel() {
  auto free = std::find(channelOwners_.begin(), channelOwners_.end(), SoundId{0});
  if (free != channelOwners_.end()) return static_cast<int>(free - channelOwners_.begin());
  int channel = static_cast<int>(channelOwners_.size());
  int grown = channel * 2;
  finished_.resize(grown);
  Mix_AllocateChannels(grown);
  channelOwners_.resize(grown, 0);
  return channel;
}

void SdlAudioEngine::releaseChannel(const Effect& effect) {
  if (effect.channel >= 0) channelOwners_[effect.channel] = 0;
}

SoundId SdlAudioEngine::playEffect(const std::string& path, bool loop, float volume,
                                   SoundEndCallback onEnd) {
  SoundId id = ++lastId_;
  Effect effect{cache_.get(path), -1, std::clamp(volume, 0.0f, 1.0f), std::move(onEnd)};
  if (effect.chunk) {
    int channel = freeChannel();
    finished_.assign(channel, id);  // before playing: a short sound may finish at once
    Mix_Volume(channel, mixVolume(effect.volume * effectsVolume_));
    if (Mix_PlayChannel(channel, effect.chunk.get(), loop ? -1 : 0) == channel) {
      effect.channel = channel;
      channelOwners_[channel] = id;
    } else {
      log::error("audio: cannot play " + path + ": " + mixError());
      finished_.assign(channel, 0);
      effect.chunk.reset();
    }
  }
  effects_.emplace(id, std::move(effect));
  return id;
}

void SdlAudioEngine::stopEffect(SoundId id) {
  ending_.cancel(id);
  auto it = effects_.find(id);
  if (it == effects_.end()) return;
  // The halt reports the channel finished at once; poll ignores ids it no longer tracks.
  if (it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
  releaseChannel(it->second);
  effects_.erase(it);
}

void SdlAudioEngine::stopAllEffects() {
  ending_.cancelAll();
  Mix_HaltChannel(-1);
  std::fill(channelOwners_.begin(), channelOwners_.end(), SoundId{0});
  effects_.clear();
}

void SdlAudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (const auto& [id, effect] : effects_) {
    if (effect.channel >= 0) Mix_Volume(effect.channel, mixVolume(effect.volume * effectsVolume_));
  }
}

void SdlAudioEngine::stopAll() {
  stopMusic();
  stopAllEffects();
}

void SdlAudioEngine::pauseAll() {
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void SdlAudioEngine::resumeAll() {
  Mix_Resume(-1);
  Mix_ResumeMusic();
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
  for (auto it = effects_.begin(); it != effects_.end();) {
    if (it->second.channel < 0) {
      ending_.push(it->first, std::move(it->second.onEnd));
      it = effects_.erase(it);
    } else {
      ++it;
    }
  }
  if (music_ && Mix_PlayingMusic() == 0) music_.reset();
  ending_.runAll();
}

}  // namespace engine
