#include "engine/base/Geometry.h"

#include <numbers>

namespace engine {

AffineTransform AffineTransform::rotation(float degrees) {
  float r = degrees * std::numbers::pi_v<float> / 180.f;
  float s = std::sin(r), co = std::cos(r);
  return {co, -s, s, co, 0.f, 0.f};
}

Rect AffineTransform::apply(const Rect& r) const {
  Vec2 p[4] = {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
               apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vec2& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverted() const {
  float det = determinant();
  if (det == 0.f) return identity();
  float inv = 1.f / det;
  return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
