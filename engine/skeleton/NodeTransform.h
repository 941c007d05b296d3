#pragma once
// Sets a node's position, rotation, skew and scale so that its node-to-parent
// transform (before its anchor offset) equals a given affine matrix.
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine::skeleton {

void setNodeTransform(Node& node, const AffineTransform& m);

}  // namespace engine::skeleton
