/*
 * Tests world points against nodes by moving the point into the node's space and comparing it
 * there with a rectangle from the origin to hitSize. The child search applies that test to direct
 * children, and the overloads taking single coordinates forward to the Vec2 ones.
 */
#include "app/utils/UiUtilHitTests.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace UiUtil {

engine::Size hitSize(const engine::Node& node) {
  const engine::Size size = node.getContentSize();
  // One zero side is enough for the fallback: a 100 x 0 node is measured by its bounding box.
  if (size.width != 0.f && size.height != 0.f) return size;
  return node.getCascadeBoundingBox().size;
}

bool isButton(const engine::Node* node) { return node && node->className() == "Button"; }

engine::Vec2 convertToNodeSpace(const engine::Node& node, engine::Vec2 worldPoint) {
  return node.convertToNodeSpace(worldPoint);
}

bool checkNodeByPoint(const engine::Node* node, engine::Vec2 worldPoint) {
  if (!node) return false;
  const engine::Vec2 p = convertToNodeSpace(*node, worldPoint);
  const engine::Size size = hitSize(*node);
  return p.x >= 0.f && p.x <= size.width && p.y >= 0.f && p.y <= size.height;
}

bool checkNodeByPoint(const engine::Node* node, float x, float y) { return checkNodeByPoint(node, {x, y}); }

engine::Node* findChildByPoint(const engine::Node* parent, engine::Vec2 worldPoint) {
  if (!parent) return nullptr;
  engine::Node* found = nullptr;
  for (const engine::NodePtr& child : parent->getChildren()) {
    if (!checkNodeByPoint(child.get(), worldPoint)) continue;
    // The strict comparison keeps the earlier child on a tie: z-orders 1, 3, 3 yield the second
    // child.
    if (!found || child->getLocalZOrder() > found->getLocalZOrder()) found = child.get();
  }
  return found;
}

engine::Node* findChildByPoint(const engine::Node* parent, float x, float y) {
  return findChildByPoint(parent, {x, y});
}

float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

float distance(float x1, float y1, float x2, float y2) { return distance({x1, y1}, {x2, y2}); }

}  // namespace UiUtil
