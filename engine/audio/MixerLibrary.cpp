#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>


namespace engine {

namespace {

constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

struct Loaded {
  MixerLibrary functions;
  std::string error;  // empty once loaded
};

template <typename Function>
bool bind(void* library, const char* name, Function& out, std::string& error) {
  out = reinterpret_cast<Function>(dlsym(library, name));
  if (!out && error.empty()) error = std::string(kLibraryName) + " has no " + name;
  return out != nullptr;
}

Loaded load() {
  Loaded loaded;
  // Never closed: the mixer's threads and callbacks may outlive any owner.
  void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    loaded.error = why ? why : std::string("cannot load ") + kLibraryName;
    return loaded;
  }
  MixerLibrary& f = loaded.functions;
  std::string& e = loaded.error;
  bool all = bind(library, "Mix_Init", f.Init, e);
  all &= bind(library, "Mix_Quit", f.Quit, e);
  all &= bind(library, "Mix_OpenAudio", f.OpenAudio, e);
  all &= bind(library, "Mix_CloseAudio", f.CloseAudio, e);
  all &= bind(library, "Mix_AllocateChannels", f.AllocateChannels, e);
  all &= bind(library, "Mix_ChannelFinished", f.ChannelFinished, e);
  all &= bind(library, "Mix_LoadWAV_RW", f.LoadWAV_RW, e);
  all &= bind(library, "Mix_FreeChunk", f.FreeChunk, e);
  all &= bind(library, "Mix_PlayChannel", f.PlayChannel, e);
  all &= bind(library, "Mix_HaltChannel", f.HaltChannel, e);
  all &= bind(library, "Mix_Volume", f.Volume, e);
  all &= bind(library, "Mix_Pause", f.Pause, e);
  all &= bind(library, "Mix_Resume", f.Resume, e);
  all &= bind(library, "Mix_LoadMUS", f.LoadMUS, e);
  all &= bind(library, "Mix_FreeMusic", f.FreeMusic, e);
  all &= bind(library, "Mix_PlayMusic", f.PlayMusic, e);
  all &= bind(library, "Mix_HaltMusic", f.HaltMusic, e);
  all &= bind(library, "Mix_VolumeMusic", f.VolumeMusic, e);
  all &= bind(library, "Mix_PlayingMusic", f.PlayingMusic, e);
  all &= bind(library, "Mix_PauseMusic", f.PauseMusic, e);
  all &= bind(library, "Mix_ResumeMusic", f.ResumeMusic, e);
  if (all) e.clear();
  return loaded;
}

}  // namespace

const MixerLibrary* mixerLibrary(std::string& error) {
  static const Loaded loaded = load();
  if (!loaded.error.empty()) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.functions;
}

}  // namespace engine
