/*
 * Finds where to tap for a node name by walking the scene tree, without sending a touch.
 * findTapTarget() tries each screen's root and then, through findIn(), its descendants. A name
 * match counts only if the node's centre passes both isShownOnScreen(), which looks up through the
 * ancestors, and isTouchableAt(), which looks down through the children. A match that fails does
 * not end the search, so a hidden node may share its name with a usable one.
 */
#include "engine/testing/TapTarget.h"

#include <algorithm>

#include "engine/render/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"

namespace engine::testing {
namespace {

Vec2 centreOf(const Node& node) {
  const Size& size = node.getContentSize();
  return node.convertToWorldSpace({size.width / 2.f, size.height / 2.f});
}

bool onScreen(Vec2 p) {
  const Director& director = Director::instance();
  const Vec2 origin = director.getVisibleOrigin();
  const Size size = director.getVisibleSize();
  return p.x >= origin.x && p.y >= origin.y && p.x <= origin.x + size.width && p.y <= origin.y + size.height;
}

// Inside the clipping of one ancestor (true for a node that does not clip).
bool insideClipOf(const Node& ancestor, Vec2 p) {
  if (const auto* widget = dynamic_cast<const ui::Widget*>(&ancestor))
    return !widget->isClippingEnabled() || widget->hitTest(p);
  if (const auto* clip = dynamic_cast<const ClippingNode*>(&ancestor)) {
    const NodePtr& stencil = clip->getStencil();
    // With no stencil nothing counts as inside, or everything when inverted.
    if (!stencil) return clip->isInverted();
    // The stencil counts as its bounding box, whatever its shape. A point in the box is inside a
    // normal clip and outside an inverted one.
    const Rect box = clip->getNodeToWorldTransform().apply(stencil->getCascadeBoundingBox());
    return box.containsPoint(p) != clip->isInverted();
  }
  return true;
}

// Plain nodes between widgets are stepped over; one disabled widget anywhere above is enough to
// refuse.
bool enabledWithAncestors(const ui::Widget& widget) {
  if (!widget.isEnabled()) return false;
  for (const Node* p = widget.getParent(); p; p = p->getParent()) {
    const auto* w = dynamic_cast<const ui::Widget*>(p);
    if (w && !w->isEnabled()) return false;
  }
  return true;
}

bool isRootOf(const std::vector<OpenScreen>& screens, const Node* node) {
  return std::any_of(screens.begin(), screens.end(), [node](const OpenScreen& s) { return s.root == node; });
}

const Node* findIn(const Node& root, std::string_view name, const std::vector<OpenScreen>& screens, Vec2& at) {
  for (const auto& child : root.getChildren()) {
    // Skips the whole subtree, so that a popup's nodes are found under the popup's own entry and
    // not early, under the scene that holds it.
    if (isRootOf(screens, child.get())) continue;
    if (child->getName() == name) {
      const Vec2 centre = centreOf(*child);
      if (isShownOnScreen(*child, centre) && isTouchableAt(*child, centre)) {
        at = centre;
        return child.get();
      }
    }
    if (const Node* hit = findIn(*child, name, screens, at)) return hit;
  }
  return nullptr;
}

}  // namespace

// Checks the clipping of the ancestors only; the node's own clipping limits its children and is
// handled in isTouchableAt().
bool isShownOnScreen(const Node& node, Vec2 p) {
  if (!onScreen(p)) return false;
  if (!node.isVisible()) return false;
  for (const Node* a = node.getParent(); a; a = a->getParent()) {
    if (!a->isVisible() || !insideClipOf(*a, p)) return false;
  }
  return true;
}

// Does not check that the node itself is visible; callers do that first, and the recursion tests
// each child before entering it. A plain container passes when a touchable widget inside it lies
// under the point.
bool isTouchableAt(const Node& node, Vec2 p) {
  if (const auto* widget = dynamic_cast<const ui::Widget*>(&node)) {
    if (widget->isTouchEnabled() && enabledWithAncestors(*widget) && widget->hitTest(p)) return true;
  }
  if (!insideClipOf(node, p)) return false;
  for (const auto& child : node.getChildren()) {
    if (child->isVisible() && isTouchableAt(*child, p)) return true;
  }
  return false;
}

std::optional<Vec2> findTapTarget(const std::vector<OpenScreen>& screens, std::string_view name) {
  for (const auto& screen : screens) {
    if (!screen.root) continue;
    Vec2 at;
    if (screen.root->getName() == name) {
      const Vec2 centre = centreOf(*screen.root);
      if (isShownOnScreen(*screen.root, centre) && isTouchableAt(*screen.root, centre)) return centre;
    }
    if (findIn(*screen.root, name, screens, at)) return at;
  }
  return std::nullopt;
}

}  // namespace engine::testing
