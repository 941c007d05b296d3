#pragma once
// The one place where the mixer's audio thread meets the main thread.
//
// The main thread names the sound that owns a mixer channel before it starts
// playing there; the mixer reports a finished channel (from its audio thread,
// or synchronously inside a halt), which queues that channel's owner and frees
// the channel; poll() on the main thread takes the queued ids. One mutex guards
// it all. Never call into the mixer while holding it: the mixer calls back with
// its own audio lock held.
#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

class ChannelFinishQueue {
 public:
  // Grows the owner table; call before the mixer gets more channels.
  void resize(std::size_t channels);
  void assign(int channel, SoundId id);
  // Called by the mixer; a channel without an owner is ignored.
  void channelFinished(int channel);
  std::vector<SoundId> takeFinished();

 private:
  std::mutex mutex_;
  std::vector<SoundId> owners_;
  std::vector<SoundId> finished_;
};

}  // namespace engine
