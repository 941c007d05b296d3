#pragma once
// Hit tests in world coordinates for scene code.
//
// The size of a node here is its content size or, when that has a zero
// width or height, the size of its cascade bounding box (the node and all
// its visible descendants).
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace UiUtil {

engine::Size hitSize(const engine::Node& node);

// True for the engine's push button.
bool isButton(const engine::Node* node);
// The point in the node's space (origin at its bottom-left, for buttons too).
engine::Vec2 convertToNodeSpace(const engine::Node& node, engine::Vec2 worldPoint);
// Whether the point lies within the node's size, borders included; false for null.
bool checkNodeByPoint(const engine::Node* node, engine::Vec2 worldPoint);
bool checkNodeByPoint(const engine::Node* node, float x, float y);
// The child containing the point with the highest local z-order (on equal
// z-orders the earliest child); null when none does.
engine::Node* findChildByPoint(const engine::Node* parent, engine::Vec2 worldPoint);
engine::Node* findChildByPoint(const engine::Node* parent, float x, float y);

float distance(engine::Vec2 a, engine::Vec2 b);
float distance(float x1, float y1, float x2, float y2);

}  // namespace UiUtil
