#pragma once
// Frame statistics drawn over everything in the bottom-left corner of the
// visible screen: frames per second, and the draw calls and quads of the
// last frame.
//
//   overlay.update(dt, renderer.lastFrameStats());   // once per frame
//   overlay.draw(renderer, visibleOrigin);           // after the scene
//
// The frame rate is the frame count of the last full half second (before
// the first one is over: 1 / dt).
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Label;
class Renderer;

class FrameStatsOverlay {
 public:
  static constexpr double kRateWindow = 0.5;

  FrameStatsOverlay();
  ~FrameStatsOverlay();
  FrameStatsOverlay(const FrameStatsOverlay&) = delete;
  FrameStatsOverlay& operator=(const FrameStatsOverlay&) = delete;

  void update(float dt, const RenderStats& lastFrame);
  void draw(Renderer& renderer, Vec2 visibleOrigin);
  const std::string& text() const { return text_; }

 private:
  std::shared_ptr<Label> label_;
  std::string text_;
  double windowTime_ = 0.0;
  int windowFrames_ = 0;
  double rate_ = -1.0;  // none yet
};

}  // namespace engine
