#pragma once
// The end callbacks of sounds found ended in one poll, run in start order.
// A callback may stop sounds: cancelling an id (or all) while the queue runs
// drops the callbacks that have not run yet.
#include <deque>
#include <utility>

#include "engine/audio/AudioEngine.h"

namespace engine {

class EndCallbackQueue {
 public:
  void push(SoundId id, SoundEndCallback onEnd);
  void cancel(SoundId id);
  void cancelAll();
  // Runs every queued callback through engine::guarded, oldest id first.
  void runAll();

 private:
  std::deque<std::pair<SoundId, SoundEndCallback>> pending_;
};

}  // namespace engine
