#pragma once
// The shader program a node draws with, kept on the node itself so that any
// node (sprites, widgets, skeleton parts) can carry one.
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Node.h"

namespace engine {

// Null restores the standard program.
void setNodeProgram(Node& node, ShaderProgramPtr program);
// The node's program, or the standard one.
const ShaderProgramPtr& nodeProgram(const Node& node);
// On the node and all its descendants.
void setNodeProgramRecursive(Node& node, const ShaderProgramPtr& program);

}  // namespace engine
