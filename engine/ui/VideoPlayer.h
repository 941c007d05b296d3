#pragma once
// A video player widget: plays one address into its content box, the
// picture centred in the box with its aspect ratio kept (or stretched), not
// full screen unless asked. Events reach the listener on the main thread,
// from the node's frame update, in the order they happened.
//
//   auto player = engine::ui::createVideoPlayer();
//   player->setContentSize({1140, 641.25f});
//   player->addEventListener([](VideoPlayer*, VideoEvent e) { ... });
//   player->setURL("https://host/intro.mp4");
//   player->play();
//
// The platform layer installs the factory (the desktop build: GStreamer);
// until it does, createVideoPlayer() makes a FakeVideoPlayer.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Widget.h"

namespace engine::ui {

enum class VideoEvent { Playing, Paused, Stopped, Completed, Error };
// "playing", "paused", "stopped", "completed", "error".
std::string_view videoEventName(VideoEvent event);

class VideoPlayer;
using VideoPlayerPtr = std::shared_ptr<VideoPlayer>;

class VideoPlayer : public Widget {
 public:
  using EventCallback = std::function<void(VideoPlayer* sender, VideoEvent event)>;

  std::string_view className() const override { return "VideoPlayer"; }

  void setURL(std::string url) { url_ = std::move(url); }
  const std::string& getURL() const { return url_; }
  void setKeepAspectRatioEnabled(bool keep) { keepAspect_ = keep; }
  bool isKeepAspectRatioEnabled() const { return keepAspect_; }
  void setFullScreenEnabled(bool fullScreen) { fullScreen_ = fullScreen; }
  bool isFullScreenEnabled() const { return fullScreen_; }

  // Starts (or resumes) the address set last.
  virtual void play() = 0;
  // Stops and sends "stopped" when something was playing or paused.
  virtual void stop() = 0;
  virtual bool isPlaying() const = 0;

  // Replaces the previous listener.
  void addEventListener(EventCallback callback) { listener_ = std::move(callback); }

 protected:
  // Runs the listener in the error boundary; the player may be removed by it.
  void sendEvent(VideoEvent event);

 private:
  std::string url_;
  bool keepAspect_ = false;
  bool fullScreen_ = false;
  EventCallback listener_;
};

using VideoPlayerFactory = std::function<VideoPlayerPtr()>;
// An empty factory puts the fake back.
void setVideoPlayerFactory(VideoPlayerFactory factory);
VideoPlayerPtr createVideoPlayer();

// Players that were started and have not ended, stopped or failed yet (a
// headless run keeps to real time while any is). Players note themselves.
int activeVideoCount();
void noteActiveVideo(bool started);

}  // namespace engine::ui
