/*
 * Describes a region of a texture and converts between its pixel space and the two spaces drawing
 * needs. The shorter create overloads fill in defaults and pass on to the last one;
 * trimmedRectInPicture then gives the place in the picture, and texCoord the place in the texture.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

SpriteFramePtr SpriteFrame::create(TexturePtr texture) {
  Size s = texture ? texture->getContentSize() : Size{};
  return create(std::move(texture), Rect{0.f, 0.f, s.width, s.height}, false);
}

SpriteFramePtr SpriteFrame::create(TexturePtr texture, Rect rect, bool rotated) {
  return create(std::move(texture), rect, rotated, Vec2{}, rect.size);
}

SpriteFramePtr SpriteFrame::create(TexturePtr texture, Rect rect, bool rotated, Vec2 trimOffset,
                                   Size originalSize) {
  SpriteFramePtr f(new SpriteFrame());
  f->texture_ = std::move(texture);
  f->rect_ = rect;
  f->rotated_ = rotated;
  f->trimOffset_ = trimOffset;
  f->originalSize_ = originalSize;
  return f;
}

Rect SpriteFrame::trimmedRectInPicture() const {
  // Turns y down into y up: with an original height of 38, a trim of 5 and a kept height of 30,
  // the bottom edge is at 3.
  return {trimOffset_.x, originalSize_.height - trimOffset_.y - rect_.size.height, rect_.size.width,
          rect_.size.height};
}

Vec2 SpriteFrame::texCoord(float x, float y) const {
  // Without a texture, or with an empty one, the result is (0, 0) rather than a division by zero.
  if (!texture_ || texture_->getPixelsWide() == 0 || texture_->getPixelsHigh() == 0) return {};
  float ax, ay;
  if (rotated_) {
    // Stored turned clockwise: the picture's left column is the region's top row.
    ax = rect_.origin.x + rect_.size.height - y;
    // For a region at (10, 20) with upright size 32 x 16, the picture's top-left (0, 0) maps to
    // (26, 20) and its bottom-left (0, 16) to (10, 20).
    ay = rect_.origin.y + x;
  } else {
    ax = rect_.origin.x + x;
    ay = rect_.origin.y + y;
  }
  float u = ax / float(texture_->getPixelsWide());
  float v = ay / float(texture_->getPixelsHigh());
  if (texture_->isFlippedY()) v = 1.f - v;
  return {u, v};
}

}  // namespace engine
