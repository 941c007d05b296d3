#pragma once
// Fitting of the window's frame to the design size without borders: one
// design axis is kept whole and the other follows the frame's shape.
//   FixedWidth:  scale = w / designW, visible = designW x h / scale
//   FixedHeight: scale = h / designH, visible = w / scale x designH
// The visible size becomes the design resolution, so the visible origin is
// (0, 0).
#include <functional>
#include <optional>

#include "engine/base/Geometry.h"

namespace engine {

enum class FitPolicy { FixedWidth, FixedHeight };

struct ScreenFit {
  FitPolicy policy = FitPolicy::FixedWidth;
  float scale = 1.f;  // frame pixels per design pixel
  Size visibleSize;   // design pixels
  Vec2 visibleOrigin; // design pixels
  Size frameSize;     // pixels
};

// None for a frame (or design) of zero or negative width or height.
std::optional<ScreenFit> fitScreen(Size frame, Size design, FitPolicy policy);

// Picks the policy from the frame size in pixels before each fitting.
using FitPolicyChooser = std::function<FitPolicy(float frameWidth, float frameHeight)>;

// A frame point (pixels, y down from the top-left) in design coordinates (y up).
Vec2 frameToDesign(Vec2 framePoint, const ScreenFit& fit);

}  // namespace engine
