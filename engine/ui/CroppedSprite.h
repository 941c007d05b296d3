#pragma once
// A picture shown only up to a fraction of its width, from the left or from
// the right edge (progress bars). Its content size is the picture's size.
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine::ui {

class CroppedSprite : public Node {
 public:
  std::string_view className() const override { return "CroppedSprite"; }

  void setSpriteFrame(SpriteFramePtr frame);
  const SpriteFramePtr& getSpriteFrame() const { return frame_; }
  // 0..1 of the width, kept from the left edge (or the right one).
  void setFraction(float fraction, bool fromRight);
  float getFraction() const { return fraction_; }
  // The part of the content rectangle drawn now (node space).
  Rect shownRect() const;

  void draw(Renderer& renderer, const AffineTransform& world) override;

 private:
  SpriteFramePtr frame_;
  float fraction_ = 1.f;
  bool fromRight_ = false;
};

}  // namespace engine::ui
