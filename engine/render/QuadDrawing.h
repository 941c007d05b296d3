#pragma once
// Helpers for nodes that draw textured rectangles themselves.
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// The node's displayed colour and opacity as a premultiplied vertex colour.
Color4B vertexColorOf(const Node& node);
// Texture, the node's program and a blend func.
DrawState drawStateOf(const Node& node, const Texture* texture,
                      BlendFunc blend = BlendFunc::kPremultiplied);

// A quad covering `local` (node space) with texture coordinates from
// `uvBottomLeft` to `uvTopRight` (u, v of the bottom-left and top-right corners).
Quad makeQuad(const AffineTransform& world, const Rect& local, Vec2 uvBottomLeft, Vec2 uvTopRight,
              Color4B color);
// A quad covering `local` that shows the part of a frame's kept pixels given by
// `region` (pixels of the kept area, y up from its bottom-left); handles rotated
// frames and render-target textures.
Quad makeFrameQuad(const AffineTransform& world, const Rect& local, const SpriteFrame& frame,
                   const Rect& region, Color4B color, bool flipX = false, bool flipY = false);

}  // namespace engine
