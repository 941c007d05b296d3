#pragma once
// Vector shapes in node space, kept until clear(): segments of a width with
// round caps, dots, polygons with a fill and a border, rectangles.
// A node holds at most 65,535 vertices; shapes beyond that are dropped with
// a warning.
#include <memory>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawNode;
using DrawNodePtr = std::shared_ptr<DrawNode>;

class DrawNode : public Node {
 public:
  DrawNode() = default;
  static DrawNodePtr create() { return std::make_shared<DrawNode>(); }
  std::string_view className() const override { return "DrawNode"; }

  // A line `width` thick with round ends.
  void drawSegment(Vec2 from, Vec2 to, float width, Color4F color);
  // Connected segments through the points.
  void drawPolyline(const std::vector<Vec2>& points, float width, Color4F color);
  void drawDot(Vec2 centre, float radius, Color4F color);
  // A simple polygon (convex or not) with an optional border centred on its
  // edges; a border width of 0 draws none, a transparent fill none either.
  void drawPolygon(const std::vector<Vec2>& points, Color4F fill, float borderWidth, Color4F border);
  void drawSolidRect(Vec2 origin, Vec2 destination, Color4F color);
  void clear();

  bool empty() const { return indices_.empty(); }
  std::size_t triangleCount() const { return indices_.size() / 3; }

  void setBlendFunc(BlendFunc b) { blend_ = b; }
  void draw(Renderer& renderer, const AffineTransform& world) override;

 private:
  struct LocalVertex {
    Vec2 pos;
    Color4F color;
  };
  void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4F color);
  std::uint16_t addVertex(Vec2 p, Color4F color);

  std::vector<LocalVertex> vertices_;
  std::vector<std::uint16_t> indices_;
  std::vector<Vertex> scratch_;
  BlendFunc blend_ = BlendFunc::kPremultiplied;
};

}  // namespace engine
