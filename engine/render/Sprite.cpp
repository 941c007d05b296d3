/*
 * Draws one sprite frame as a quad and caches what stays the same between draws. The setters for
 * files, textures and regions end in the setSpriteFrame overload that takes a frame, which swaps
 * it, drops the cached corners and resets the content size. draw rebuilds the corners only after
 * they were dropped and the colour only when the displayed colour epoch has moved, then applies
 * the world transform and writes four vertices. New state that affects the corners must clear
 * cornersValid_ as well, or the old shape stays on screen.
 */
#include "engine/render/Sprite.h"

#include "engine/render/QuadDrawing.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

SpritePtr Sprite::create() { return make<Sprite>(); }

SpritePtr Sprite::create(std::string_view file) {
  auto s = create();
  s->setTexture(file);
  return s;
}

SpritePtr Sprite::createWithSpriteFrameName(std::string_view frameName) {
  auto s = create();
  s->setSpriteFrame(frameName);
  return s;
}

SpritePtr Sprite::createWithSpriteFrame(SpriteFramePtr frame) {
  auto s = create();
  s->setSpriteFrame(std::move(frame));
  return s;
}

SpritePtr Sprite::createWithTexture(TexturePtr texture) {
  auto s = create();
  s->setTexture(std::move(texture));
  return s;
}

SpritePtr Sprite::createWithTexture(TexturePtr texture, Rect rect, bool rotated) {
  auto s = create();
  s->setSpriteFrame(SpriteFrame::create(std::move(texture), rect, rotated));
  return s;
}

bool Sprite::setTexture(std::string_view file) {
  TexturePtr tex = textureCache().addImage(file);
  if (!tex) return false;
  setTexture(std::move(tex));
  return true;
}

void Sprite::setTexture(TexturePtr texture) {
  // A null texture becomes a null frame, which empties the sprite and sets its size to zero.
  setSpriteFrame(texture ? SpriteFrame::create(std::move(texture)) : nullptr);
}

bool Sprite::setSpriteFrame(std::string_view frameName) {
  SpriteFramePtr frame = spriteFrameCache().findOrReport(frameName);
  if (!frame) return false;
  setSpriteFrame(std::move(frame));
  return true;
}

void Sprite::setSpriteFrame(SpriteFramePtr frame) {
  frame_ = std::move(frame);
  cornersValid_ = false;
  // The size returns to the picture's own, so a stretch set earlier with setContentSize is lost
  // whenever the frame changes.
  setContentSize(frame_ ? frame_->getOriginalSize() : Size{});
}

void Sprite::setFlippedX(bool f) {
  flipX_ = f;
  cornersValid_ = false;
}

void Sprite::setFlippedY(bool f) {
  flipY_ = f;
  cornersValid_ = false;
}

void Sprite::setContentSize(Size s) {
  Node::setContentSize(s);
  cornersValid_ = false;
}

void Sprite::setTextureRect(Rect rect, bool rotated) {
  // The local pointer keeps the texture alive while the old frame, possibly its last other holder,
  // is replaced.
  TexturePtr tex = getTexture();
  if (!tex) return;
  setSpriteFrame(SpriteFrame::create(std::move(tex), rect, rotated));
}

TexturePtr Sprite::getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

// Needs a non-null frame_, which draw checks first. With an original width of 36 and a content
// width of 72, sx is 2, so kept pixels at x 2 to 34 land at 4 to 68.
void Sprite::refreshCorners() {
  const Size picture = getContentSize();
  const Size original = frame_->getOriginalSize();
  // The content size may differ from the picture's (stretched sprite).
  const float sx = original.width > 0 ? picture.width / original.width : 1.f;
  // An original size of zero would divide by zero, so the scale stays 1.
  const float sy = original.height > 0 ? picture.height / original.height : 1.f;
  Rect kept = frame_->trimmedRectInPicture();
  // A flip mirrors the place of the kept pixels inside the whole picture, not just their texture:
  // in a picture 40 wide, pixels at 2 to 34 move to 6 to 38.
  if (flipX_) kept.origin.x = original.width - kept.getMaxX();
  if (flipY_) kept.origin.y = original.height - kept.getMaxY();
  const Rect local{kept.origin.x * sx, kept.origin.y * sy, kept.size.width * sx, kept.size.height * sy};
  const Rect region{0.f, 0.f, frame_->getRect().size.width, frame_->getRect().size.height};
  // The same corners makeFrameQuad gives, in node space.
  const Quad q = makeFrameQuad(AffineTransform::identity(), local, *frame_, region, Color4B{}, flipX_, flipY_);
  // Only the texture coordinates are taken from the quad; the positions come from local, listed in
  // the same order bl, br, tl, tr.
  const Vertex* v[4] = {&q.bl, &q.br, &q.tl, &q.tr};
  const float xs[4] = {local.getMinX(), local.getMaxX(), local.getMinX(), local.getMaxX()};
  const float ys[4] = {local.getMinY(), local.getMinY(), local.getMaxY(), local.getMaxY()};
  for (int k = 0; k < 4; ++k) {
    corners_.position[k] = {xs[k], ys[k]};
    corners_.uv[k] = {v[k]->u, v[k]->v};
  }
  cornersValid_ = true;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
  if (!frame_ || !frame_->getTexture()) return;
  if (!cornersValid_) refreshCorners();
  // The colour is cached apart from the corners, so a fade does not rebuild the geometry.
  if (colorEpoch_ != displayedColorEpoch()) {
    color_ = vertexColorOf(*this);
    colorEpoch_ = displayedColorEpoch();
  }
  Vertex* out = renderer.appendQuads(drawStateOf(*this, frame_->getTexture().get(), blend_), 1);
  for (int k = 0; k < 4; ++k) {
    const Vec2 p = world.apply(corners_.position[k]);
    out[k] = Vertex{p.x, p.y, corners_.uv[k].x, corners_.uv[k].y, color_};
  }
}

}  // namespace engine
