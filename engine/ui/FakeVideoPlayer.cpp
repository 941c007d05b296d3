/*
 * Records play and stop requests without sending events.
 */
#include "engine/ui/FakeVideoPlayer.h"

namespace engine::ui {

void FakeVideoPlayer::play() {
  calls_.push_back("play " + getURL());
  playing_ = true;
}

void FakeVideoPlayer::stop() {
  calls_.push_back("stop");
  playing_ = false;
}

void FakeVideoPlayer::emit(VideoEvent event) {
  // Set before sending, so listeners already see the new state.
  playing_ = event == VideoEvent::Playing || event == VideoEvent::Paused;
  sendEvent(event);
}

}  // namespace engine::ui
