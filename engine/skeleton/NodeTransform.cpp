#include "engine/skeleton/NodeTransform.h"

#include <cmath>
#include <numbers>

namespace engine::skeleton {

// A node's matrix is translate * rotate(r, clockwise) * skew(kx, 0) * scale;
// the first column fixes the rotation and x scale, the second the skew and
// y scale (negative for a mirrored matrix).
void setNodeTransform(Node& node, const AffineTransform& m) {
  constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;
  float sx = std::hypot(m.a, m.b);
  float co = 1.f, s = 0.f, rotation = 0.f;
  if (sx > 0.f) {
    co = m.a / sx;
    s = -m.b / sx;
    rotation = std::atan2(s, co) * kRadToDeg;
  }
  float shear = co * m.c - s * m.d;
  float sy = s * m.c + co * m.d;
  float skewX = sy != 0.f ? std::atan(shear / sy) * kRadToDeg : 0.f;
  node.setPosition(m.tx, m.ty);
  node.setRotation(rotation);
  node.setSkewX(skewX);
  node.setSkewY(0.f);
  node.setScale(sx, sy);
}

}  // namespace engine::skeleton
