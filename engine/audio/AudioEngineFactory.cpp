#include "engine/audio/AudioEngine.h"
#include "engine/audio/AsyncAudioEngine.h"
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

std::unique_ptr<AudioEngine> createAudioEngineOpeningInBackground(bool preferReal) {
  if (!preferReal) return std::make_unique<HeadlessAudioEngine>();
  return std::make_unique<AsyncAudioEngine>([]() -> std::unique_ptr<AudioEngine> { return SdlAudioEngine::open(); });
}

}  // namespace engine
