/*
 * Stores a node's shader program as one of its properties, which shares ownership of it, and falls
 * back to the standard program when none is set.
 */
#include "engine/render/NodeProgram.h"

namespace engine {

namespace {
constexpr const char* kKey = "engine.render.program";
}

void setNodeProgram(Node& node, ShaderProgramPtr program) {
  if (program)
    node.setProperty(kKey, std::move(program));
  else
    node.removeProperty(kKey);
}

// The reference can point into the node's own property, so copy the pointer before changing or
// removing the program.
const ShaderProgramPtr& nodeProgram(const Node& node) {
  if (const std::any* v = node.getProperty(kKey)) {
    if (const auto* p = std::any_cast<ShaderProgramPtr>(v); p && *p) return *p;
  }
  return ShaderProgram::standard();
}

void setNodeProgramRecursive(Node& node, const ShaderProgramPtr& program) {
  setNodeProgram(node, program);
  for (const NodePtr& child : node.getChildren()) setNodeProgramRecursive(*child, program);
}

}  // namespace engine
