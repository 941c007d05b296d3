/*
 * Two tables behind one mutex: the owning sound id per mixer channel, and the ids whose channels
 * have finished since the last take.
 */
#include "engine/audio/ChannelFinishQueue.h"

namespace engine {

void ChannelFinishQueue::resize(std::size_t channels) {
  std::lock_guard lock(mutex_);
  if (channels > owners_.size()) owners_.resize(channels, 0);
}

void ChannelFinishQueue::assign(int channel, SoundId id) {
  std::lock_guard lock(mutex_);
  if (channel >= 0 && static_cast<std::size_t>(channel) < owners_.size()) owners_[channel] = id;
}

void ChannelFinishQueue::channelFinished(int channel) {
  std::lock_guard lock(mutex_);
  if (channel < 0 || static_cast<std::size_t>(channel) >= owners_.size()) return;
  // Clearing the owner here means a second report for the same channel queues nothing until assign
  // names an owner again.
  if (SoundId id = owners_[channel]; id != 0) {
    finished_.push_back(id);
    owners_[channel] = 0;
  }
}

std::vector<SoundId> ChannelFinishQueue::takeFinished() {
  std::lock_guard lock(mutex_);
  std::vector<SoundId> taken;
  taken.swap(finished_);
  return taken;
}

}  // namespace engine
