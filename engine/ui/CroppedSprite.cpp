/*
 * Draws a frame cut to a fraction of its width by shrinking the quad and its texture region
 * together, so the picture is cropped and not squeezed.
 */
#include "engine/ui/CroppedSprite.h"

#include <algorithm>

#include "engine/render/QuadDrawing.h"

namespace engine::ui {

void CroppedSprite::setSpriteFrame(SpriteFramePtr frame) {
  frame_ = std::move(frame);
  // Without a frame the size becomes zero and draw() does nothing.
  setContentSize(frame_ ? frame_->getOriginalSize() : Size{});
}

void CroppedSprite::setFraction(float fraction, bool fromRight) {
  fraction_ = std::clamp(fraction, 0.f, 1.f);
  fromRight_ = fromRight;
}

Rect CroppedSprite::shownRect() const {
  const Size& size = getContentSize();
  float width = size.width * fraction_;
  // For a width of 100 and a fraction of 0.25, the part from the right starts at x = 75.
  return {fromRight_ ? size.width - width : 0.f, 0.f, width, size.height};
}

void CroppedSprite::draw(Renderer& renderer, const AffineTransform& world) {
  if (!frame_ || !frame_->getTexture() || fraction_ <= 0.f) return;
  // Kept pixels of the picture (trimmed frames), cut to the shown part.
  Rect kept = frame_->trimmedRectInPicture();
  Rect shown = shownRect();
  float minX = std::max(kept.getMinX(), shown.getMinX());
  float maxX = std::min(kept.getMaxX(), shown.getMaxX());
  if (maxX <= minX) return;
  Rect local{minX, kept.getMinY(), maxX - minX, kept.size.height};
  // The region counts from the left edge of the kept pixels. With pixels kept from 10 to 90 and
  // the right half shown, 50 to 90 is drawn, so the region starts at 40 and is 40 wide.
  Rect region{minX - kept.getMinX(), 0.f, local.size.width, kept.size.height};
  renderer.drawQuad(drawStateOf(*this, frame_->getTexture().get()),
                    makeFrameQuad(world, local, *frame_, region, vertexColorOf(*this)));
}

}  // namespace engine::ui
