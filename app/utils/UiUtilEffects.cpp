/*
 * Recolours or outlines nodes by swapping their shader program. The public functions pair a
 * program with one of three helpers: setOnNode for a node and its decor, setOnTree for a tree
 * without its text labels, and setOnEverything for a tree with them. Programs built here are
 * function-local statics, created on first use and shared by later calls. Null nodes are ignored.
 */
#include "app/utils/UiUtilEffects.h"

#include <string>

#include "engine/render/Label.h"
#include "engine/render/NodeProgram.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace UiUtil {

namespace {

constexpr float kOutlineRadius = 0.01f;
constexpr float kArmatureOutlineRadius = 0.005f;
constexpr float kArmatureGreyWeight = 0.15f;

// The common head samples the texel into c, and the body has to write fragColor. u_radius is
// declared for every body, though only the outline reads it.
std::string fragment(const char* body) {
  return std::string(R"(#version 330 core
in vec2 v_texCoord;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_radius;
out vec4 fragColor;
void main() {
  vec4 c = texture(u_texture, v_texCoord);
)") + body + "}\n";
}

ShaderProgramPtr makeProgram(const char* name, const char* body) {
  return ShaderProgram::create(ShaderProgram::standardVertexSource(), fragment(body), name);
}

const ShaderProgramPtr& blackProgram() {
  // Zero colour with the texel's alpha is valid premultiplied black; v_color still applies the
  // node's tint and opacity.
  static const ShaderProgramPtr p = makeProgram("black", "  fragColor = vec4(0.0, 0.0, 0.0, c.a) * v_color;\n");
  return p;
}

const ShaderProgramPtr& whiteProgram() {
  static const ShaderProgramPtr p =
      makeProgram("white", "  fragColor = vec4(min(c.r + c.g + c.b + c.a, 1.0)) * v_color;\n");
  return p;
}

const ShaderProgramPtr& textureOnlyProgram() {
  static const ShaderProgramPtr p = makeProgram("textureOnly", "  fragColor = c;\n");
  return p;
}

// Texels are premultiplied, so the glow's colour is its light; its alpha is
// the pixel's own, which lets it add to what lies below.
const char* kOutlineBody = R"(  vec2 r = vec2(u_radius);
  float around = texture(u_texture, v_texCoord + vec2(r.x, 0.0)).a
      + texture(u_texture, v_texCoord - vec2(r.x, 0.0)).a
      + texture(u_texture, v_texCoord + vec2(0.0, r.y)).a
      + texture(u_texture, v_texCoord - vec2(0.0, r.y)).a
      + texture(u_texture, v_texCoord + r).a
      + texture(u_texture, v_texCoord - r).a
      + texture(u_texture, v_texCoord + vec2(r.x, -r.y)).a
      + texture(u_texture, v_texCoord + vec2(-r.x, r.y)).a;
  vec4 glow = vec4(vec3(around * 0.12), c.a);
  fragColor = (glow * (1.0 - c.a) + c * c.a) * v_color;
)";

// The radius is a uniform set on the program itself, so each radius needs its own program. In the
// glow, a clear pixel with three opaque neighbours gets 3 x 0.12 = 0.36 light, and an opaque pixel
// keeps its own colour since 1 - c.a is 0.
ShaderProgramPtr makeOutline(float radius) {
  auto p = makeProgram("outline", kOutlineBody);
  p->setUniform("u_radius", radius);
  return p;
}

const ShaderProgramPtr& outlineProgram() {
  static const ShaderProgramPtr p = makeOutline(kOutlineRadius);
  return p;
}

const ShaderProgramPtr& armatureOutlineProgram() {
  static const ShaderProgramPtr p = makeOutline(kArmatureOutlineRadius);
  return p;
}

bool isTextLabel(const Node& node) {
  return dynamic_cast<const Label*>(&node) || dynamic_cast<const ui::Text*>(&node);
}

// The node's own drawing: the node and, for a widget, its pictures.
void setOnNode(Node& node, const ShaderProgramPtr& program) {
  // The text test below guards only the decor. The node itself takes the program even when it is a
  // label, so changeToGray works on a label.
  setNodeProgram(node, program);
  if (const auto* widget = dynamic_cast<const ui::Widget*>(&node))
    for (const NodePtr& decor : widget->getDecor())
      if (!isTextLabel(*decor)) setNodeProgramRecursive(*decor, program);
}

void setOnTree(Node& node, const ShaderProgramPtr& program) {
  // The test covers the starting node too, so changeToGrayRec called on a label changes nothing.
  if (isTextLabel(node)) return;
  setOnNode(node, program);
  for (const NodePtr& child : node.getChildren()) setOnTree(*child, program);
}

// Decor is walked with the same full recursion as children, so decor and children of a decor node
// are reached as well.
void setOnEverything(Node& node, const ShaderProgramPtr& program) {
  setNodeProgram(node, program);
  if (const auto* widget = dynamic_cast<const ui::Widget*>(&node))
    for (const NodePtr& decor : widget->getDecor()) setOnEverything(*decor, program);
  for (const NodePtr& child : node.getChildren()) setOnEverything(*child, program);
}

}  // namespace

void changeToGray(Node* node) {
  if (node) setOnNode(*node, ShaderProgram::grey());
}

void changeToGrayRec(Node* node) {
  if (node) setOnTree(*node, ShaderProgram::grey());
}

void changeToColor(Node* node) {
  // A null program puts the node back to its normal drawing.
  if (node) setOnNode(*node, nullptr);
}

void changeToColorRec(Node* node) {
  if (node) setOnTree(*node, nullptr);
}

void changeToColor2(Node* node) { changeToColor(node); }

void changeArmatureToGray(Node* node) {
  if (node) setOnEverything(*node, ShaderProgram::greyscale(kArmatureGreyWeight));
}

void changeArmatureToBlack(Node* node) {
  if (node) setOnEverything(*node, blackProgram());
}

void changeArmatureToWhite(Node* node) {
  if (node) setOnEverything(*node, whiteProgram());
}

void changeArmatureToColor(Node* node) {
  // This sets a program of its own instead of null, so the node's tint stays without effect until
  // another program or null is set.
  if (node) setOnEverything(*node, textureOnlyProgram());
}

void outline(Node* node) {
  if (node) setOnNode(*node, outlineProgram());
}

void outlineRec(Node* node) {
  if (!node) return;
  setOnNode(*node, outlineProgram());
  // One level only, unlike setOnTree; each child's decor is included through setOnNode.
  for (const NodePtr& child : node->getChildren()) setOnNode(*child, outlineProgram());
}

void outlineArmature(Node* node) {
  if (node) setOnEverything(*node, armatureOutlineProgram());
}

}  // namespace UiUtil
