#pragma once
// Shows its children only where its stencil node draws (or, inverted, only
// where it does not). With an alpha threshold below 1 only the stencil's
// pixels whose alpha is above the threshold count, so a picture's shape
// clips, not its rectangle.
//
//   auto clip = ClippingNode::create(Sprite::create("letter.png"));
//   clip->setAlphaThreshold(0.05f);
//   clip->addChild(canvas);
//
// The stencil is not a child: it is visited with the clipping node's
// transform and follows its life cycle.
#include <memory>

#include "engine/scene/Node.h"

namespace engine {

class ClippingNode;
using ClippingNodePtr = std::shared_ptr<ClippingNode>;

class ClippingNode : public Node {
 public:
  ClippingNode();
  explicit ClippingNode(NodePtr stencil);
  ~ClippingNode() override;
  static ClippingNodePtr create(NodePtr stencil = nullptr);
  std::string_view className() const override { return "ClippingNode"; }

  void setStencil(NodePtr stencil);
  const NodePtr& getStencil() const { return stencil_; }
  // 1 (default): the stencil's whole drawn area counts.
  void setAlphaThreshold(float t) { threshold_ = t; }
  float getAlphaThreshold() const { return threshold_; }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }

  void visit(Renderer* renderer, const AffineTransform& parentTransform,
             std::uint32_t parentFlags) override;
  void onEnter() override;
  void onEnterTransitionFinish() override;
  void onExitTransitionStart() override;
  void onExit() override;
  void cleanup() override;

 private:
  NodePtr stencil_;
  float threshold_ = 1.f;
  bool inverted_ = false;
};

}  // namespace engine
