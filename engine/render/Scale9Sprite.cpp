/*
 * Draws a picture over the node's content size, either as one stretched quad or as up to nine
 * slices. The setters load or look up a frame and end in the setSpriteFrame overload that stores
 * it. Slices are worked out anew in each draw from the frame, the cap insets and the content size,
 * so these can change in any order between draws.
 */
#include "engine/render/Scale9Sprite.h"

#include <algorithm>
#include <array>

#include "engine/render/QuadDrawing.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

Scale9Sprite::Scale9Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Scale9SpritePtr Scale9Sprite::create(std::string_view file, Rect capInsets) {
  auto s = make<Scale9Sprite>();
  s->setCapInsets(capInsets);
  s->setTexture(file);
  return s;
}

Scale9SpritePtr Scale9Sprite::createWithSpriteFrameName(std::string_view frameName, Rect capInsets) {
  auto s = make<Scale9Sprite>();
  s->setCapInsets(capInsets);
  s->setSpriteFrame(frameName);
  return s;
}

Scale9SpritePtr Scale9Sprite::createWithSpriteFrame(SpriteFramePtr frame, Rect capInsets) {
  auto s = make<Scale9Sprite>();
  s->setCapInsets(capInsets);
  s->setSpriteFrame(std::move(frame));
  return s;
}

bool Scale9Sprite::setTexture(std::string_view file) {
  TexturePtr tex = textureCache().addImage(file);
  // A failed load leaves the present picture in place.
  if (!tex) return false;
  setSpriteFrame(SpriteFrame::create(std::move(tex)));
  return true;
}

bool Scale9Sprite::setSpriteFrame(std::string_view frameName) {
  SpriteFramePtr frame = spriteFrameCache().findOrReport(frameName);
  if (!frame) return false;
  setSpriteFrame(std::move(frame));
  return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFramePtr frame) {
  frame_ = std::move(frame);
  // A node without a size takes the picture's own, which is how the create functions give a new
  // sprite its natural size.
  if (frame_ && getContentSize().empty()) setContentSize(frame_->getOriginalSize());
}

Size Scale9Sprite::getOriginalSize() const { return frame_ ? frame_->getOriginalSize() : Size{}; }

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& world) {
  if (!frame_ || !frame_->getTexture()) return;
  const Size size = getContentSize();
  if (size.empty()) return;
  const Color4B color = vertexColorOf(*this);
  const DrawState state = drawStateOf(*this, frame_->getTexture().get(), blend_);
  // Slices are cut from the kept pixels (a trimmed frame's borders are empty).
  const float pw = frame_->getRect().size.width, ph = frame_->getRect().size.height;
  if (!scale9_) {
    renderer.drawQuad(state, makeFrameQuad(world, Rect{0, 0, size.width, size.height}, *frame_,
                                           Rect{0, 0, pw, ph}, color));
    return;
  }
  Rect centre = insets_;
  if (centre.size.width <= 0 || centre.size.height <= 0) centre = Rect{pw / 3, ph / 3, pw / 3, ph / 3};
  // Picture columns / rows (y up) of the three slices.
  const float cx0 = std::clamp(centre.getMinX(), 0.f, pw), cx1 = std::clamp(centre.getMaxX(), cx0, pw);
  // Insets count y downwards and slices count it upwards, so top and bottom swap. With ph = 40 and
  // insets from y 5 to 25, cy0 is 15 and cy1 is 35, leaving a top border of 5. The clamps keep the
  // cuts in order and inside the picture when the insets reach beyond it.
  const float cy0 = std::clamp(ph - centre.getMaxY(), 0.f, ph);
  const float cy1 = std::clamp(ph - centre.getMinY(), cy0, ph);
  const float srcX[4] = {0.f, cx0, cx1, pw};
  const float srcY[4] = {0.f, cy0, cy1, ph};
  // Corners keep their size unless the target is smaller than both corners.
  auto spans = [](const float src[4], float total) {
    float a = src[1] - src[0], c = src[3] - src[2];
    // Borders of 10 and 10 in a total of 300 give 0, 10, 290, 300. In a total of 15 they shrink by
    // 0.75 to 0, 7.5, 7.5, 15, which leaves no middle.
    float k = (a + c > total && a + c > 0) ? total / (a + c) : 1.f;
    return std::array<float, 4>{0.f, a * k, total - c * k, total};
  };
  const auto dstX = spans(srcX, size.width);
  const auto dstY = spans(srcY, size.height);
  Quad quads[9];
  std::size_t n = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect src{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
      const Rect dst{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
      // Slices without area, such as a squeezed-out middle or a border of zero, are skipped, so n
      // may end below nine.
      if (src.size.width <= 0 || src.size.height <= 0 || dst.size.width <= 0 || dst.size.height <= 0)
        continue;
      quads[n++] = makeFrameQuad(world, dst, *frame_, src, color);
    }
  }
  renderer.drawQuads(state, quads, n);
}

}  // namespace engine
