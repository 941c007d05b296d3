#pragma once
// A picture inside a texture: the region it occupies, whether it is stored
// turned, and where its trimmed pixels sit inside the untrimmed picture.
//
// Coordinates of `rect` and `trimOffset` are texture pixels with y down (as
// sheet files state them). `rect` has the picture's own, upright width and
// height; a rotated frame occupies rect.height x rect.width pixels of the
// texture, stored turned 90 degrees clockwise.
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame;
using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

class SpriteFrame {
 public:
  // Whole texture, untrimmed.
  static SpriteFramePtr create(TexturePtr texture);
  // A region, untrimmed.
  static SpriteFramePtr create(TexturePtr texture, Rect rect, bool rotated = false);
  // A trimmed region: `trimOffset` is the top-left of the kept pixels inside
  // the picture of `originalSize`.
  static SpriteFramePtr create(TexturePtr texture, Rect rect, bool rotated, Vec2 trimOffset,
                               Size originalSize);

  const TexturePtr& getTexture() const { return texture_; }
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const Vec2& getTrimOffset() const { return trimOffset_; }
  // Size of the untrimmed picture: a sprite's content size.
  const Size& getOriginalSize() const { return originalSize_; }
  // Where the kept pixels sit in the picture, y up (node space).
  Rect trimmedRectInPicture() const;

  // Texture coordinate (0..1) of a point of the kept pixels, given in pixels
  // from their top-left corner (y down).
  Vec2 texCoord(float x, float y) const;

 private:
  SpriteFrame() = default;
  TexturePtr texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 trimOffset_;
  Size originalSize_;
};

}  // namespace engine
