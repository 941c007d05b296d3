#include "app/utils/NodeHelpers.h"

#include "engine/render/NodeProgram.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/Widget.h"

namespace helpers {

namespace {

// The standard inputs; premultiplied texels, so grey never exceeds alpha.
const char* kDarkFragment = R"(#version 330 core
in vec2 v_texCoord;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() {
  vec4 c = texture(u_texture, v_texCoord);
  float g = min(0.28 * (c.r + c.g + c.b), c.a);
  fragColor = vec4(g, g, g, c.a) * v_color;
}
)";

const engine::ShaderProgramPtr& darkProgram() {
  static const engine::ShaderProgramPtr program =
      engine::ShaderProgram::create(engine::ShaderProgram::standardVertexSource(), kDarkFragment, "dark");
  return program;
}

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
