#include "engine/audio/AudioEngine.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<AudioEngine> createAudioEngine(bool preferReal) {
  if (preferReal) {
    if (auto real = SdlAudioEngine::open()) return real;
    log::warn("audio: falling back to silent headless audio");
  }
  return std::make_unique<HeadlessAudioEngine>();
}

}  // namespace engine
