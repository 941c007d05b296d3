#pragma once
// The desktop video player: a GStreamer playbin whose frames come through an
// app sink as RGBA into an engine texture shown in the content box, and
// whose sound goes to the default output. With fake sinks (no window, no
// audio device) the video still plays on the clock. HTTPS
// addresses are verified against the CA file when one is given, else the
// system's store. Bus messages and frames are taken in the node's frame
// update, so events run on the main thread.
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/VideoPlayer.h"

namespace engine::ui {

struct GstVideoOptions {
  std::string caFile;      // PEM file of trusted CAs; empty: the system's
  bool fakeVideoSink = false;  // no picture (no window)
  bool fakeAudioSink = false;  // no sound (no audio device)
};

class GstVideoPlayer : public VideoPlayer {
 public:
  explicit GstVideoPlayer(GstVideoOptions options);
  ~GstVideoPlayer() override;
  static VideoPlayerFactory factory(GstVideoOptions options);

  std::string_view className() const override { return "GstVideoPlayer"; }

  void play() override;
  void stop() override;
  bool isPlaying() const override { return playing_; }

  void update(float dt) override;
  void cleanup() override;

  // Frames drawn so far and the size of the last one (pixels).
  int framesShown() const { return framesShown_; }
  Size lastFrameSize() const { return lastFrame_; }

 protected:
  void onSizeChanged() override;

 private:
  struct Pipeline;
  bool build();
  void release();
  void drainBus();
  void pullFrame();
  void placePicture();
  void setPlaying(bool playing);
  void setActive(bool active);
  void fail(const std::string& why);

  GstVideoOptions options_;
  std::unique_ptr<Pipeline> pipeline_;
  SpritePtr picture_;
  bool playing_ = false;
  bool active_ = false;
  bool pendingError_ = false;
  int framesShown_ = 0;
  Size lastFrame_;
};

}  // namespace engine::ui
