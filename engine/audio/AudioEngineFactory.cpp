#include "engine/audio/AudioEngine.h"

#include <chrono>

#include "engine/audio/AsyncAudioEngine.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/base/FirstFrame.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// Waited for before the device opens, at most.
constexpr std::chrono::seconds kFirstFrameLimit{2};
}  // namespace

std::unique_ptr<AudioEngine> createAudioEngine(bool preferReal) {
  if (preferReal) {
    if (auto real = SdlAudioEngine::open()) return real;
    log::warn("audio: falling back to silent headless audio");
  }
  return std::make_unique<HeadlessAudioEngine>();
}

std::unique_ptr<AudioEngine> createAudioEngineOpeningInBackground(bool preferReal) {
  if (!preferReal) return std::make_unique<HeadlessAudioEngine>();
  // Loading the mixer's libraries would hold the dynamic loader while the
  // first frame is being made.
  return std::make_unique<AsyncAudioEngine>([]() -> std::unique_ptr<AudioEngine> {
    first_frame::wait(kFirstFrameLimit);
    return SdlAudioEngine::open();
  });
}

}  // namespace engine
