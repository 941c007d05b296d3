#include "app/utils/NodeHelpers.h"

#include "engine/render/NodeProgram.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/Widget.h"

namespace helpers {

namespace {

// Each colour channel becomes 0.28 x (r + g + b).
const engine::ShaderProgramPtr& darkProgram() { return engine::ShaderProgram::greyscale(0.28f); }

// The node, its children and, for widgets, their pictures and labels.
void setProgramOnTree(engine::Node& node, const engine::ShaderProgramPtr& program) {
  engine::setNodeProgram(node, program);
  if (const auto* widget = dynamic_cast<const engine::ui::Widget*>(&node)) {
    for (const auto& decor : widget->getDecor()) setProgramOnTree(*decor, program);
  }
  for (const auto& child : node.getChildren()) setProgramOnTree(*child, program);
}

}  // namespace

void darkNode(engine::Node* node) {
  if (node) setProgramOnTree(*node, darkProgram());
}

void cancleDarkNode(engine::Node* node) {
  if (node) setProgramOnTree(*node, nullptr);
}

bool checkIsTouch(const engine::Node* node, engine::Vec2 worldPoint) {
  if (!node) return false;
  const engine::Rect area{{0.f, 0.f}, node->getContentSize()};
  return area.containsPoint(node->convertToNodeSpace(worldPoint));
}

}  // namespace helpers
