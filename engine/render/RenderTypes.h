#pragma once
// Plain data the drawing code shares: vertices, quads, blending, counters.
#include <cstddef>
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

// One vertex in world (design) coordinates with its texture coordinate and a
// premultiplied colour (rgb already multiplied by a).
struct Vertex {
  float x = 0.f, y = 0.f;
  float u = 0.f, v = 0.f;
  Color4B color;
};

// Most textures one batch of the standard program may draw from (a vertex
// picks its own by its slot in the batch).
inline constexpr std::size_t kMaxBatchTextures = 8;

// Four corners of a textured rectangle.
struct Quad {
  Vertex bl, br, tl, tr;
};

struct BlendFunc {
  enum class Factor : std::uint8_t { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstColor, OneMinusDstColor };
  Factor src = Factor::One;
  Factor dst = Factor::OneMinusSrcAlpha;
  constexpr bool operator==(const BlendFunc&) const = default;

  // The default: every texture and colour is premultiplied.
  static const BlendFunc kPremultiplied;
  static const BlendFunc kAdditive;
  static const BlendFunc kOpaque;
};

inline constexpr BlendFunc BlendFunc::kPremultiplied{BlendFunc::Factor::One, BlendFunc::Factor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::kAdditive{BlendFunc::Factor::One, BlendFunc::Factor::One};
inline constexpr BlendFunc BlendFunc::kOpaque{BlendFunc::Factor::One, BlendFunc::Factor::Zero};

// What a renderer drew (or, for the null renderer, would have drawn).
struct RenderStats {
  std::size_t quads = 0;
  std::size_t triangles = 0;  // all triangles, quads included (2 each)
  std::size_t drawCalls = 0;
  std::size_t labels = 0;
  std::size_t frames = 0;
};

// Colour of a vertex: node colour and opacity, premultiplied.
constexpr Color4B premultiplied(Color3B c, std::uint8_t opacity) {
  return {mulChannel(c.r, opacity), mulChannel(c.g, opacity), mulChannel(c.b, opacity), opacity};
}
Color4B premultiplied(Color4F c);

}  // namespace engine
