/*
 * Clamps alpha, multiplies the channels by it and rounds to bytes: red 0.5 at alpha 0.5 becomes
 * 64.
 */
#include "engine/render/RenderTypes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::uint8_t toByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
}  // namespace

Color4B premultiplied(Color4F c) {
  float a = std::clamp(c.a, 0.f, 1.f);
  return {toByte(c.r * a), toByte(c.g * a), toByte(c.b * a), toByte(a)};
}

}  // namespace engine
