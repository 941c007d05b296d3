/*
 * Counts frames and their time into half-second windows, formats the resulting rate with the
 * renderer's counts, and draws the text through a label of its own that belongs to no scene.
 */
#include "engine/platform/FrameStatsOverlay.h"

#include <cstdio>

#include "engine/render/Label.h"

namespace engine {

namespace {

constexpr float kFontSize = 18.f;
constexpr float kMargin = 4.f;

std::string describe(double rate, const RenderStats& stats) {
  char text[128];
  std::snprintf(text, sizeof text, "FPS: %.1f\ndraw calls: %zu\nquads: %zu", rate, stats.drawCalls, stats.quads);
  return text;
}

}  // namespace

FrameStatsOverlay::FrameStatsOverlay() : label_(Label::createWithSystemFont("", kFontSize)) {
  label_->setAnchorPoint({0.f, 0.f});
  label_->setTextColor({255, 255, 255, 255});
  label_->enableOutline({0, 0, 0, 255}, 1);
}

FrameStatsOverlay::~FrameStatsOverlay() = default;

void FrameStatsOverlay::update(float dt, const RenderStats& lastFrame) {
  windowTime_ += dt;
  ++windowFrames_;
  // The small tolerance closes a window whose summed steps fall just short of 0.5 through
  // rounding. 30 frames in 0.5 s give a rate of 60.
  if (windowTime_ >= kRateWindow - 1e-9) {
    rate_ = windowFrames_ / windowTime_;
    windowTime_ = 0.0;
    windowFrames_ = 0;
  }
  // A negative rate_ means no window has closed yet; a dt of 0 then shows 0 instead of dividing by
  // it.
  const double shown = rate_ >= 0.0 ? rate_ : (dt > 0.f ? 1.0 / dt : 0.0);
  std::string text = describe(shown, lastFrame);
  if (text == text_) return;  // the label re-rasterises only on a change
  text_ = std::move(text);
  label_->setString(text_);
}

void FrameStatsOverlay::draw(Renderer& renderer, Vec2 visibleOrigin) {
  label_->setPosition(visibleOrigin.x + kMargin, visibleOrigin.y + kMargin);
  label_->visit(&renderer, AffineTransform::identity(), Node::kTransformDirty);
}

}  // namespace engine
