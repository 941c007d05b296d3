/*
 * Draws a rectangle over the content size as one untextured quad with a colour per corner. The
 * shared draw() asks the virtual cornerColors() for base colours, multiplies them by the node's
 * displayed colour and opacity, then premultiplies the result. The gradient overrides only the
 * corner step and leaves blending and submission to the base.
 */
#include "engine/render/LayerColor.h"

#include <cmath>

#include "engine/render/QuadDrawing.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

LayerColor::LayerColor(Color4B color, Size size) {
  setContentSize(size.empty() ? Director::instance().getVisibleSize() : size);
  setColor4B(color);
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B color, Size size) {
  return make<LayerColor>(color, size);
}

void LayerColor::setColor4B(Color4B c) {
  setColor(Color3B{c.r, c.g, c.b});
  setOpacity(c.a);
}

void LayerColor::cornerColors(Color4F out[4]) const {
  for (int i = 0; i < 4; ++i) out[i] = Color4F{1.f, 1.f, 1.f, 1.f};
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world) {
  const Size size = getContentSize();
  if (size.empty()) return;
  Color4F corners[4];
  cornerColors(corners);
  const Color4F tint(getDisplayedColor(), getDisplayedOpacity() / 255.f);
  Color4B c[4];
  for (int i = 0; i < 4; ++i)
    c[i] = premultiplied(Color4F{corners[i].r * tint.r, corners[i].g * tint.g, corners[i].b * tint.b,
                                 corners[i].a * tint.a});
  // All four corners start as c[0], the bottom-left colour; the other three are then overwritten
  // in the order cornerColors() fills.
  Quad q = makeQuad(world, Rect{0, 0, size.width, size.height}, {0.f, 0.f}, {1.f, 1.f}, c[0]);
  q.br.color = c[1];
  q.tl.color = c[2];
  q.tr.color = c[3];
  renderer.drawQuad(drawStateOf(*this, nullptr, blend_), q);
}

// Opaque white in the base leaves the gradient's own colours unchanged until the node is tinted or
// faded.
LayerGradient::LayerGradient(Color4B start, Color4B end, Vec2 direction, Size size)
    : LayerColor(Color4B{255, 255, 255, 255}, size), start_(start), end_(end), direction_(direction) {}

std::shared_ptr<LayerGradient> LayerGradient::create(Color4B start, Color4B end, Vec2 direction,
                                                     Size size) {
  return make<LayerGradient>(start, end, direction, size);
}

void LayerGradient::cornerColors(Color4F out[4]) const {
  // Each corner's place along the direction, from 0 (start) to 1 (end).
  Vec2 dir = direction_.normalized();
  // A zero direction would make `reach` 0 and break the division below.
  if (dir == Vec2{}) dir = Vec2{0.f, -1.f};
  const Vec2 corners[4] = {{-1.f, -1.f}, {1.f, -1.f}, {-1.f, 1.f}, {1.f, 1.f}};
  // This is the largest dot product a corner can have, so t spans exactly 0 to 1. For direction
  // (1, -1), top-left gets 0, bottom-right 1 and the other two 0.5.
  const float reach = std::abs(dir.x) + std::abs(dir.y);
  const Color4F a(start_), b(end_);
  for (int i = 0; i < 4; ++i) {
    float t = (corners[i].dot(dir) / reach + 1.f) * 0.5f;
    out[i] = Color4F{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                     a.a + (b.a - a.a) * t};
  }
}

}  // namespace engine
