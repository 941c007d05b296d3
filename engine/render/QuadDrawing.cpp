/*
 * Builds the vertex colours, draw state and quads that nodes pass to the renderer. Corners are
 * transformed to world space here, in the order bottom-left, bottom-right, top-left, top-right,
 * which callers rely on when recolouring single corners. Plain quads take texture coordinates
 * directly, while frame quads ask the sprite frame to map kept pixels to them.
 */
#include "engine/render/QuadDrawing.h"

#include "engine/render/NodeProgram.h"

namespace engine {

Color4B vertexColorOf(const Node& node) {
  return premultiplied(node.getDisplayedColor(), node.getDisplayedOpacity());
}

DrawState drawStateOf(const Node& node, const Texture* texture, BlendFunc blend) {
  // The state holds a bare program pointer, so the node must keep its program while the state is
  // in use.
  return DrawState{texture, nodeProgram(node).get(), blend};
}

namespace {
Vertex vertexAt(const AffineTransform& world, float x, float y, Vec2 uv, Color4B color) {
  Vec2 p = world.apply(Vec2{x, y});
  return Vertex{p.x, p.y, uv.x, uv.y, color};
}
}  // namespace

Quad makeQuad(const AffineTransform& world, const Rect& local, Vec2 uvBL, Vec2 uvTR, Color4B color) {
  const float x0 = local.getMinX(), x1 = local.getMaxX();
  const float y0 = local.getMinY(), y1 = local.getMaxY();
  return Quad{vertexAt(world, x0, y0, uvBL, color), vertexAt(world, x1, y0, {uvTR.x, uvBL.y}, color),
              vertexAt(world, x0, y1, {uvBL.x, uvTR.y}, color), vertexAt(world, x1, y1, uvTR, color)};
}

Quad makeFrameQuad(const AffineTransform& world, const Rect& local, const SpriteFrame& frame,
                   const Rect& region, Color4B color, bool flipX, bool flipY) {
  // Region corners in kept-pixel space, y down from the top-left.
  const float keptH = frame.getRect().size.height;
  float left = region.getMinX(), right = region.getMaxX();
  // Turns y up into y down: with a kept height of 40, a region from y 0 to 10 becomes top 30,
  // bottom 40.
  float top = keptH - region.getMaxY(), bottom = keptH - region.getMinY();
  // Flipping swaps only the sampled edges; the quad's position and corner order stay the same.
  if (flipX) std::swap(left, right);
  if (flipY) std::swap(top, bottom);
  const float x0 = local.getMinX(), x1 = local.getMaxX();
  const float y0 = local.getMinY(), y1 = local.getMaxY();
  return Quad{vertexAt(world, x0, y0, frame.texCoord(left, bottom), color),
              vertexAt(world, x1, y0, frame.texCoord(right, bottom), color),
              vertexAt(world, x0, y1, frame.texCoord(left, top), color),
              vertexAt(world, x1, y1, frame.texCoord(right, top), color)};
}

}  // namespace engine
