/*
 * Creates players through a replaceable factory, delivers their events to a listener and counts
 * active videos for the process.
 */
#include "engine/ui/VideoPlayer.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/ui/FakeVideoPlayer.h"

namespace engine::ui {

namespace {

VideoPlayerFactory& factory() {
  static VideoPlayerFactory instance;
  return instance;
}

int active = 0;

}  // namespace

std::string_view videoEventName(VideoEvent event) {
  switch (event) {
    case VideoEvent::Playing: return "playing";
    case VideoEvent::Paused: return "paused";
    case VideoEvent::Stopped: return "stopped";
    case VideoEvent::Completed: return "completed";
    case VideoEvent::Error: return "error";
  }
  return "error";
}

void VideoPlayer::sendEvent(VideoEvent event) {
  if (!listener_) return;
  // Keeps a shared player alive if its listener drops the last outside reference.
  auto keep = weak_from_this().lock();
  guarded("video player event", [&] { listener_(this, event); });
}

void setVideoPlayerFactory(VideoPlayerFactory f) { factory() = std::move(f); }

VideoPlayerPtr createVideoPlayer() {
  if (factory()) {
    // A factory that returns null falls through to the fake player, as an unset factory does.
    if (auto player = factory()()) return player;
  }
  return std::make_shared<FakeVideoPlayer>();
}

int activeVideoCount() { return active; }

void noteActiveVideo(bool started) {
  active += started ? 1 : -1;
  // An extra stop at 0 gives -1 and is reset to 0, so the next start still counts as 1.
  if (active < 0) active = 0;
}

}  // namespace engine::ui
