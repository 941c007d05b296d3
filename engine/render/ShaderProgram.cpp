/*
 * Pairs GLSL sources with named uniform values and keeps the built-in programs, which are made on
 * first request and then shared. create only stores the sources; a backend attaches its compiled
 * handle later through setBackendHandle. The built-in programs live in function-local statics, so
 * a uniform set on one of them shows wherever that program is used. setUniform raises the version
 * only when a value really changes, so a version comparison is enough to notice a change.
 */
#include "engine/render/ShaderProgram.h"

#include <algorithm>
#include <array>
#include <locale>
#include <map>
#include <sstream>
#include <string>

#include "engine/render/RenderTypes.h"

namespace engine {

namespace {

// The outputs v_texCoord and v_color are matched by name with the inputs of the fragment shaders
// below, so a rename has to be made in all of them.
const char* kVertex = R"(#version 330 core
in vec2 a_position;
in vec2 a_texCoord;
in vec4 a_color;
uniform mat4 u_mvp;
out vec2 v_texCoord;
out vec4 v_color;
void main() {
  gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
  v_texCoord = a_texCoord;
  v_color = a_color;
}
)";

// Texel and vertex colour are both premultiplied, so a plain component-wise product is
// premultiplied again.
const char* kStandardFragment = R"(#version 330 core
in vec2 v_texCoord;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() {
  fragColor = texture(u_texture, v_texCoord) * v_color;
}
)";

// The standard program for several textures: each vertex draws from its
// slot. Sampler arrays take constant indices only, hence the chain.
const char* kSlotVertex = R"(#version 330 core
in vec2 a_position;
in vec2 a_texCoord;
in vec4 a_color;
in uint a_slot;
uniform mat4 u_mvp;
out vec2 v_texCoord;
out vec4 v_color;
flat out uint v_slot;
void main() {
  gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
  v_texCoord = a_texCoord;
  v_color = a_color;
  v_slot = a_slot;
}
)";

// Builds the fragment shader for a fixed number of textures, which must be at least 1 because the
// last index is textures - 1. For 3 textures texel() tests slots 0 and 1 and otherwise reads
// u_textures[2].
std::string slotFragment(std::size_t textures) {
  const std::string count = std::to_string(textures);
  std::string source = R"(#version 330 core
in vec2 v_texCoord;
in vec4 v_color;
flat in uint v_slot;
uniform sampler2D u_textures[)" + count + R"(];
out vec4 fragColor;
vec4 texel() {
)";
  for (std::size_t i = 0; i + 1 < textures; ++i) {
    const std::string n = std::to_string(i);
    source += "  if (v_slot == " + n + "u) return texture(u_textures[" + n + "], v_texCoord);\n";
  }
  // The last sampler is read without a test, so texel() returns a value on every path.
  source += "  return texture(u_textures[" + std::to_string(textures - 1) + R"(], v_texCoord);
}
void main() {
  fragColor = texel() * v_color;
}
)";
  return source;
}

// A GLSL float literal: shortest form, always with a decimal point.
std::string glslFloat(float value) {
  // The classic locale keeps the decimal point a point; a global locale with a decimal comma would
  // give source that does not compile.
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << value;
  std::string text = out.str();
  // 2 is written as "2" and becomes "2.0"; 0.4 and 1e-07 are valid float literals already and stay
  // as they are.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

// Grey fragment shader for a weight; premultiplied texels, so grey never exceeds alpha.
std::string greyFragment(float weight) {
  // The min with c.a matters for bright texels: opaque white at weight 0.4 gives 1.2 and is held
  // at 1, and half-transparent white gives 0.6 and is held at 0.5.
  return std::string(R"(#version 330 core
in vec2 v_texCoord;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() {
  vec4 c = texture(u_texture, v_texCoord);
  float g = min()") + glslFloat(weight) + R"( * (c.r + c.g + c.b), c.a);
  fragColor = vec4(g, g, g, c.a) * v_color;
}
)";
}

// The test comes after the multiplication by the vertex colour, so a faded node loses pixels too.
// An alpha equal to the threshold is discarded.
const char* kAlphaTestFragment = R"(#version 330 core
in vec2 v_texCoord;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
out vec4 fragColor;
void main() {
  vec4 c = texture(u_texture, v_texCoord) * v_color;
  if (c.a <= u_alphaThreshold) discard;
  fragColor = c;
}
)";

}  // namespace

ShaderProgram::ShaderProgram(std::string vertex, std::string fragment, std::string name)
    : vertex_(std::move(vertex)), fragment_(std::move(fragment)), name_(std::move(name)) {}

ShaderProgramPtr ShaderProgram::create(std::string vertexSource, std::string fragmentSource,
                                       std::string name) {
  return ShaderProgramPtr(
      new ShaderProgram(std::move(vertexSource), std::move(fragmentSource), std::move(name)));
}

const std::string& ShaderProgram::standardVertexSource() {
  static const std::string src = kVertex;
  return src;
}

const ShaderProgramPtr& ShaderProgram::standard() {
  static const ShaderProgramPtr p = create(kVertex, kStandardFragment, "standard");
  return p;
}

const ShaderProgramPtr& ShaderProgram::standardFor(std::size_t textures) {
  static std::array<ShaderProgramPtr, kMaxBatchTextures> programs;
  // Clamping comes before the indexing below: 0 is treated as 1, and too large a count gets the
  // program for kMaxBatchTextures.
  textures = std::clamp<std::size_t>(textures, 1, kMaxBatchTextures);
  if (textures == 1) return standard();
  auto& p = programs[textures - 1];
  if (!p) p = create(kSlotVertex, slotFragment(textures), "standard" + std::to_string(textures));
  return p;
}

const ShaderProgramPtr& ShaderProgram::grey() { return greyscale(0.4f); }

const ShaderProgramPtr& ShaderProgram::greyscale(float weight) {
  // Keyed by the exact float. Map nodes do not move when others are inserted, so references
  // returned earlier stay valid.
  static std::map<float, ShaderProgramPtr> programs;
  auto& p = programs[weight];
  if (!p) p = create(kVertex, greyFragment(weight), "grey");
  return p;
}

const ShaderProgramPtr& ShaderProgram::alphaTest() {
  static const ShaderProgramPtr p = create(kVertex, kAlphaTestFragment, "alphaTest");
  return p;
}

void ShaderProgram::setUniform(const std::string& name, Uniform value) {
  auto it = uniforms_.find(name);
  // An equal value leaves the version alone, so setting the same uniform each frame does not break
  // batches. A value of another type under the same name compares unequal and counts as a change.
  if (it != uniforms_.end() && it->second == value) return;
  uniforms_[name] = value;
  ++version_;
}

void ShaderProgram::setBackendHandle(std::uint32_t handle, std::function<void(std::uint32_t)> release,
                                 std::uint64_t owner) {
  backend_.set(handle, std::move(release), owner);
}

}  // namespace engine
