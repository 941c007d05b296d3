#pragma once
// Helpers for nodes: drawing a node in grey and back, and hit testing.
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace helpers {

// Draws the node, its children and a widget's pictures in grey: each colour
// channel becomes 0.28 x (r + g + b), alpha stays. Null is ignored.
void darkNode(engine::Node* node);
// Back to the standard drawing, for the same nodes.
void cancleDarkNode(engine::Node* node);
// Whether the point (world coordinates) lies inside the node's rectangle
// (edges included); false for null.
bool checkIsTouch(const engine::Node* node, engine::Vec2 worldPoint);

}  // namespace helpers
