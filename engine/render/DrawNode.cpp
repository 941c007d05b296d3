/*
 * Turns shapes into triangles once, when they are added, and keeps them in node space until
 * clear(). The shape methods append coloured vertices and 16-bit indices; dots and segments build
 * fans and strips themselves, while polygons go through ear clipping. draw() then transforms and
 * tints a scratch copy, so the stored shapes stay valid when the node moves, fades or changes
 * colour.
 */
#include "engine/render/DrawNode.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/render/QuadDrawing.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
constexpr std::size_t kMaxVertices = 65535;

// Rim segments grow with the radius within limits: radius 2 gives 8, radius 10 gives 15 and radius
// 40 gives 48.
int segmentsFor(float radius) { return std::clamp(int(std::ceil(radius * 1.5f)), 8, 48); }

// Shoelace sum, positive for counter-clockwise points. j trails i by one and starts at the last
// point, which brings in the closing edge.
float signedArea(const std::vector<Vec2>& p) {
  float a = 0.f;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].cross(p[i]);
  return a * 0.5f;
}

bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // The three cross products tell on which side of each edge p lies. Mixed signs mean outside; a
  // zero does not count against p, so points on an edge are inside, and either winding works.
  float d1 = (b - a).cross(p - a), d2 = (c - b).cross(p - b), d3 = (a - c).cross(p - c);
  bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// Ear clipping of a simple polygon; index triples into `p`.
std::vector<std::size_t> triangulate(const std::vector<Vec2>& p) {
  std::vector<std::size_t> out, idx(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) idx[i] = i;
  // The corner test below takes counter-clockwise order for granted, so a clockwise polygon is
  // walked backwards.
  if (signedArea(p) < 0) std::reverse(idx.begin(), idx.end());
  std::size_t guard = 0;
  while (idx.size() > 3 && guard++ < p.size() * p.size()) {
    bool clipped = false;
    for (std::size_t i = 0; i < idx.size(); ++i) {
      // The corner with its neighbours before and after; the modulo wraps at both ends of what is
      // left.
      std::size_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      if ((p[ib] - p[ia]).cross(p[ic] - p[ib]) <= 0) continue;  // reflex corner
      bool empty = true;
      // A corner can be cut off only if no other remaining point lies in its triangle, or the
      // triangle would cover ground outside the polygon.
      for (std::size_t k : idx)
        if (k != ia && k != ib && k != ic && inTriangle(p[k], p[ia], p[ib], p[ic])) empty = false;
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + std::ptrdiff_t(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple: fan what is left
  }
  // Normally just the last three corners are left here. Five points take two cuts and this one
  // triangle, three in total.
  for (std::size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
  return out;
}
}  // namespace

std::uint16_t DrawNode::addVertex(Vec2 p, Color4F color) {
  // The index must fit 16 bits, so callers check the room against kMaxVertices before adding.
  vertices_.push_back(LocalVertex{p, color});
  return static_cast<std::uint16_t>(vertices_.size() - 1);
}

void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4F color) {
  // Triangles share no vertices here, so a filled rectangle takes 6.
  if (vertices_.size() + 3 > kMaxVertices) return;
  indices_.push_back(addVertex(a, color));
  indices_.push_back(addVertex(b, color));
  indices_.push_back(addVertex(c, color));
}

void DrawNode::drawDot(Vec2 centre, float radius, Color4F color) {
  if (radius <= 0.f) return;
  const int n = segmentsFor(radius);
  if (vertices_.size() + std::size_t(n) + 1 > kMaxVertices) {
    log::warn("DrawNode: vertex limit reached; shape dropped");
    return;
  }
  // The centre comes first and the rim follows at c + 1, which the fan's indices rely on.
  const std::uint16_t c = addVertex(centre, color);
  for (int i = 0; i < n; ++i) {
    float t = 2.f * std::numbers::pi_v<float> * float(i) / float(n);
    addVertex(centre + Vec2{std::cos(t), std::sin(t)} * radius, color);
  }
  for (int i = 0; i < n; ++i) {
    // The modulo closes the circle: with 8 segments the last triangle is c, c + 8, c + 1.
    indices_.insert(indices_.end(), {c, std::uint16_t(c + 1 + i), std::uint16_t(c + 1 + (i + 1) % n)});
  }
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float width, Color4F color) {
  const float r = width * 0.5f;
  if (r <= 0.f) return;
  const Vec2 dir = (to - from).normalized();
  // Both ends coincide, so there is no direction to build a body from; the two round caps alone
  // make a dot.
  if (dir == Vec2{}) {
    drawDot(from, r, color);
    return;
  }
  // The direction turned a quarter left and scaled to half the width; the body's four corners lie
  // at plus and minus n from the ends.
  const Vec2 n{-dir.y * r, dir.x * r};
  // A generous estimate of the room needed. Half-width 2 gives 8 segments, so 24 vertices are
  // asked for while the body takes 4 and the caps 6 each, 16 in all.
  if (vertices_.size() + 4 + 2 * (std::size_t(segmentsFor(r)) + 2) > kMaxVertices) {
    log::warn("DrawNode: vertex limit reached; shape dropped");
    return;
  }
  const std::uint16_t b = addVertex(from + n, color);
  addVertex(from - n, color);
  addVertex(to + n, color);
  addVertex(to - n, color);
  indices_.insert(indices_.end(), {b, std::uint16_t(b + 1), std::uint16_t(b + 2), std::uint16_t(b + 2),
                                   std::uint16_t(b + 1), std::uint16_t(b + 3)});
  // Round caps: half discs at both ends.
  const int steps = segmentsFor(r) / 2;
  for (int end = 0; end < 2; ++end) {
    const Vec2 centre = end == 0 ? from : to;
    // Each cap turns counter-clockwise by half a circle, away from the body. For a segment going
    // right, the first runs from 90 to 270 degrees and the second from 270 to 450.
    const float base = std::atan2(n.y, n.x) + (end == 0 ? 0.f : std::numbers::pi_v<float>);
    const std::uint16_t c = addVertex(centre, color);
    for (int i = 0; i <= steps; ++i) {
      float t = base + std::numbers::pi_v<float> * float(i) / float(steps);
      addVertex(centre + Vec2{std::cos(t), std::sin(t)} * r, color);
    }
    for (int i = 0; i < steps; ++i)
      indices_.insert(indices_.end(), {c, std::uint16_t(c + 1 + i), std::uint16_t(c + 2 + i)});
  }
}

void DrawNode::drawPolyline(const std::vector<Vec2>& points, float width, Color4F color) {
  // Each piece brings its own round caps, which also round the joints. Fewer than two points draw
  // nothing.
  for (std::size_t i = 1; i < points.size(); ++i) drawSegment(points[i - 1], points[i], width, color);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, Color4F fill, float borderWidth, Color4F border) {
  if (points.size() < 3) {
    log::warn("DrawNode: a polygon needs at least 3 points");
    return;
  }
  if (fill.a > 0.f) {
    const auto tris = triangulate(points);
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
      addTriangle(points[tris[i]], points[tris[i + 1]], points[tris[i + 2]], fill);
  }
  // The border comes after the fill and so lies over its inner half; the modulo adds the edge from
  // the last point to the first.
  if (borderWidth > 0.f && border.a > 0.f) {
    for (std::size_t i = 0; i < points.size(); ++i)
      drawSegment(points[i], points[(i + 1) % points.size()], borderWidth, border);
  }
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, Color4F color) {
  drawPolygon({origin, {destination.x, origin.y}, destination, {origin.x, destination.y}}, color, 0.f, color);
}

void DrawNode::clear() {
  vertices_.clear();
  indices_.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& world) {
  if (indices_.empty()) return;
  const float opacity = getDisplayedOpacity() / 255.f;
  const Color3B tint = getDisplayedColor();
  scratch_.resize(vertices_.size());
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    const LocalVertex& v = vertices_[i];
    const Vec2 p = world.apply(v.pos);
    // Opacity scales alpha before the colour is premultiplied, so red, green and blue fade along
    // with it.
    const Color4F c{v.color.r * tint.r / 255.f, v.color.g * tint.g / 255.f, v.color.b * tint.b / 255.f,
                    v.color.a * opacity};
    scratch_[i] = Vertex{p.x, p.y, 0.5f, 0.5f, premultiplied(c)};
  }
  renderer.drawTriangles(drawStateOf(*this, nullptr, blend_), scratch_.data(), scratch_.size(),
                         indices_.data(), indices_.size());
}

}  // namespace engine
