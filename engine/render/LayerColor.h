#pragma once
// Solid and gradient rectangles over the content size.
#include <memory>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class LayerColor : public Node {
 public:
  // Content size: the given size, or the director's visible size when empty.
  explicit LayerColor(Color4B color = {0, 0, 0, 0}, Size size = {});
  static std::shared_ptr<LayerColor> create(Color4B color, Size size = {});
  std::string_view className() const override { return "LayerColor"; }

  // Colour and opacity both as the node's own (they cascade like any node's).
  void setColor4B(Color4B c);
  void setBlendFunc(BlendFunc b) { blend_ = b; }

  void draw(Renderer& renderer, const AffineTransform& world) override;

 protected:
  // Colours of the four corners before the node's colour and opacity apply.
  virtual void cornerColors(Color4F out[4]) const;  // bl, br, tl, tr

 private:
  BlendFunc blend_ = BlendFunc::kPremultiplied;
};

// From `start` to `end` along `direction` (default: top to bottom).
class LayerGradient : public LayerColor {
 public:
  LayerGradient(Color4B start, Color4B end, Vec2 direction = {0.f, -1.f}, Size size = {});
  static std::shared_ptr<LayerGradient> create(Color4B start, Color4B end,
                                               Vec2 direction = {0.f, -1.f}, Size size = {});
  std::string_view className() const override { return "LayerGradient"; }

  void setStartColor(Color4B c) { start_ = c; }
  void setEndColor(Color4B c) { end_ = c; }
  void setVector(Vec2 v) { direction_ = v; }
  Color4B getStartColor() const { return start_; }
  Color4B getEndColor() const { return end_; }

 protected:
  void cornerColors(Color4F out[4]) const override;

 private:
  Color4B start_, end_;
  Vec2 direction_;
};

}  // namespace engine
