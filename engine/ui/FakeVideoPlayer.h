#pragma once
// A video player that plays nothing: it records what it was asked and sends
// the events a test plays with emit(). Also what createVideoPlayer() makes
// before a platform factory is installed, so such a player never sends an
// event by itself.
#include <string>
#include <vector>

#include "engine/ui/VideoPlayer.h"

namespace engine::ui {

class FakeVideoPlayer : public VideoPlayer {
 public:
  std::string_view className() const override { return "FakeVideoPlayer"; }

  void play() override;
  void stop() override;
  bool isPlaying() const override { return playing_; }

  // "play URL" and "stop", in order.
  const std::vector<std::string>& calls() const { return calls_; }
  // Sends the event now ("playing" and "paused" also set the playing state;
  // "stopped", "completed" and "error" clear it).
  void emit(VideoEvent event);

 private:
  std::vector<std::string> calls_;
  bool playing_ = false;
};

}  // namespace engine::ui
