/*
 * Computes the scale and visible area that fit a frame to the design size, and maps frame points
 * back through that result.
 */
#include "engine/platform/ScreenFit.h"

namespace engine {

std::optional<ScreenFit> fitScreen(Size frame, Size design, FitPolicy policy) {
  if (frame.empty() || design.empty()) return std::nullopt;
  ScreenFit fit;
  fit.policy = policy;
  fit.frameSize = frame;
  if (policy == FitPolicy::FixedWidth) {
    // A 1920 x 1080 frame on a 960 x 640 design gives scale 2 and a visible size of 960 x 540.
    fit.scale = frame.width / design.width;
    fit.visibleSize = Size{design.width, frame.height / fit.scale};
  } else {
    fit.scale = frame.height / design.height;
    fit.visibleSize = Size{frame.width / fit.scale, design.height};
  }
  return fit;
}

Vec2 frameToDesign(Vec2 framePoint, const ScreenFit& fit) {
  if (fit.scale <= 0.f) return {};
  // The y axis flips: with 540 visible at scale 2, frame y 0 becomes 540 and 1080 becomes 0.
  return {fit.visibleOrigin.x + framePoint.x / fit.scale,
          fit.visibleOrigin.y + fit.visibleSize.height - framePoint.y / fit.scale};
}

}  // namespace engine
