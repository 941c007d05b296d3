/*
 * Keeps end callbacks sorted by sound id and runs them from the front.
 */
#include "engine/audio/EndCallbackQueue.h"

#include <algorithm>

#include "engine/base/ErrorBoundary.h"

namespace engine {

void EndCallbackQueue::push(SoundId id, SoundEndCallback onEnd) {
  if (!onEnd) return;
  // Inserting before the first larger id keeps the order: 5 pushed into 3, 7 gives 3, 5, 7.
  auto later = std::find_if(pending_.begin(), pending_.end(),
                            [id](const auto& entry) { return entry.first > id; });
  pending_.emplace(later, id, std::move(onEnd));
}

void EndCallbackQueue::cancel(SoundId id) {
  std::erase_if(pending_, [id](const auto& entry) { return entry.first == id; });
}

void EndCallbackQueue::cancelAll() { pending_.clear(); }

void EndCallbackQueue::runAll() {
  while (!pending_.empty()) {
    // Taken out before the call, because the callback itself may cancel entries and change the
    // deque.
    SoundEndCallback onEnd = std::move(pending_.front().second);
    pending_.pop_front();
    guarded("sound end callback", onEnd);
  }
}

}  // namespace engine
