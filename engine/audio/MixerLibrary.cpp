/*
 * Binds the SDL_mixer functions by name into one table of pointers and hands out that table. The
 * load runs once, so its result, good or bad, holds for the rest of the process and later calls do
 * not retry.
 */
#include "engine/audio/MixerLibrary.h"

#include "engine/base/RuntimeLibrary.h"

namespace engine {

namespace {

constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

using Loaded = LoadedFunctions<MixerLibrary>;

Loaded load() {
  Loaded loaded;
  RuntimeLibrary library(kLibraryName);
  MixerLibrary& f = loaded.functions;
  // The compiler cannot check a name against its field: Mix_Pause and Mix_Resume have the same
  // type, so swapping them would still build.
  library.bind("Mix_Init", f.Init);
  library.bind("Mix_Quit", f.Quit);
  library.bind("Mix_OpenAudio", f.OpenAudio);
  library.bind("Mix_CloseAudio", f.CloseAudio);
  library.bind("Mix_AllocateChannels", f.AllocateChannels);
  library.bind("Mix_ChannelFinished", f.ChannelFinished);
  library.bind("Mix_LoadWAV_RW", f.LoadWAV_RW);
  library.bind("Mix_FreeChunk", f.FreeChunk);
  library.bind("Mix_PlayChannel", f.PlayChannel);
  library.bind("Mix_HaltChannel", f.HaltChannel);
  library.bind("Mix_Volume", f.Volume);
  library.bind("Mix_Pause", f.Pause);
  library.bind("Mix_Resume", f.Resume);
  library.bind("Mix_LoadMUS", f.LoadMUS);
  library.bind("Mix_FreeMusic", f.FreeMusic);
  library.bind("Mix_PlayMusic", f.PlayMusic);
  library.bind("Mix_HaltMusic", f.HaltMusic);
  library.bind("Mix_VolumeMusic", f.VolumeMusic);
  library.bind("Mix_PlayingMusic", f.PlayingMusic);
  library.bind("Mix_PauseMusic", f.PauseMusic);
  library.bind("Mix_ResumeMusic", f.ResumeMusic);
  loaded.error = library.error();
  return loaded;
}

}  // namespace

const MixerLibrary* mixerLibrary(std::string& error) {
  // A function-local static is initialised by one thread while others wait.
  static const Loaded loaded = load();
  return loaded.get(error);
}

}  // namespace engine
