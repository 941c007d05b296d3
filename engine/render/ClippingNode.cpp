/*
 * Draws a node's content through a mask made by a second node, the stencil. visit() brackets the
 * two drawings with the renderer's stencil calls, and the life-cycle overrides pass the node's own
 * events on to the stencil, which no parent would otherwise notify.
 */
#include "engine/render/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode::ClippingNode() = default;
ClippingNode::ClippingNode(NodePtr stencil) { setStencil(std::move(stencil)); }
ClippingNode::~ClippingNode() = default;

ClippingNodePtr ClippingNode::create(NodePtr stencil) { return make<ClippingNode>(std::move(stencil)); }

void ClippingNode::setStencil(NodePtr stencil) {
  // Setting the same stencil again returns here, so it is not sent through an exit and a new
  // enter.
  if (stencil_ == stencil) return;
  if (stencil_ && stencil_->isRunning()) {
    stencil_->onExitTransitionStart();
    stencil_->onExit();
  }
  stencil_ = std::move(stencil);
  // A stencil given to a running node has missed the enter events, so it gets them now.
  if (stencil_ && isRunning()) {
    stencil_->onEnter();
    stencil_->onEnterTransitionFinish();
  }
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform,
                         std::uint32_t parentFlags) {
  if (!isVisible()) return;
  // Without a renderer there is no mask to draw, so the plain visit runs and the stencil is left
  // out.
  if (!renderer) {
    Node::visit(renderer, parentTransform, parentFlags);
    return;
  }
  if (!stencil_ || !stencil_->isVisible()) {
    // Nothing to clip to: nothing shows, or, inverted, everything.
    if (inverted_) Node::visit(renderer, parentTransform, parentFlags);
    return;
  }
  // The world transform is brought up to date before the stencil is visited with it. Node::visit
  // below gets the parent's transform instead, because it applies this node's own.
  const std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
  renderer->beginStencil(threshold_);
  stencil_->visit(renderer, getWorldTransform(), flags);
  renderer->beginStencilContent(inverted_);
  Node::visit(renderer, parentTransform, parentFlags);
  renderer->endStencil();
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionFinish() {
  Node::onEnterTransitionFinish();
  if (stencil_) stencil_->onEnterTransitionFinish();
}

void ClippingNode::onExitTransitionStart() {
  // Leaving runs in the reverse order of entering: the stencil first, then the node.
  if (stencil_) stencil_->onExitTransitionStart();
  Node::onExitTransitionStart();
}

void ClippingNode::onExit() {
  if (stencil_) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::cleanup() {
  if (stencil_) stencil_->cleanup();
  Node::cleanup();
}

}  // namespace engine
