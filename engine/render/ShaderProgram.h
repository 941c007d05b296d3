#pragma once
// A shader program from GLSL 330 core source. Vertices reach the vertex
// shader already in world (design) coordinates:
//   in vec2 a_position; in vec2 a_texCoord; in vec4 a_color;  (premultiplied)
//   uniform mat4 u_mvp;  (the projection of the current target)
//   uniform sampler2D u_texture;  (premultiplied texels)
// Batches of several textures draw with standardFor(n), which takes
// `in uint a_slot` (each vertex's texture) and `uniform sampler2D u_textures[n]`.
// Programs compile lazily on the GPU backend; the null backend never
// compiles. Extra float / vec2 / vec4 uniforms are set by name.
//
// Set a program on any node with setNodeProgram (NodeProgram.h); every
// drawing node of the engine draws with its node's program.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/BackendHandle.h"

namespace engine {

class ShaderProgram;
using ShaderProgramPtr = std::shared_ptr<ShaderProgram>;

class ShaderProgram {
 public:
  using Uniform = std::variant<float, Vec2, Color4F>;

  static ShaderProgramPtr create(std::string vertexSource, std::string fragmentSource,
                                 std::string name = "custom");
  // Texture times vertex colour: what everything draws with by default.
  static const ShaderProgramPtr& standard();
  // The same for a batch of `textures` textures (1 to kMaxBatchTextures, made
  // once each), each vertex from its slot; standardFor(1) is standard().
  static const ShaderProgramPtr& standardFor(std::size_t textures);
  // Grey: rgb become 0.4 x (r + g + b) of the texel, alpha stays; times the vertex colour.
  static const ShaderProgramPtr& grey();
  // The same with another weight (one program per weight, made once).
  static const ShaderProgramPtr& greyscale(float weight);
  // The standard program with discard where the final alpha is not above
  // u_alphaThreshold (stencils of clipping nodes).
  static const ShaderProgramPtr& alphaTest();
  // The vertex shader every built-in program uses (custom fragment shaders can pair with it).
  static const std::string& standardVertexSource();

  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  const std::string& name() const { return name_; }
  const std::string& vertexSource() const { return vertex_; }
  const std::string& fragmentSource() const { return fragment_; }

  void setUniform(const std::string& name, Uniform value);
  const std::map<std::string, Uniform>& uniforms() const { return uniforms_; }
  // Rises with every uniform change (batches break on it).
  std::uint64_t uniformVersion() const { return version_; }

  // --- for backends --------------------------------------------------------
  std::uint32_t backendHandle() const { return backend_.handle(); }
  // `owner` tells backends apart (a handle is only valid for its owner).
  void setBackendHandle(std::uint32_t handle, std::function<void(std::uint32_t)> release,
                        std::uint64_t owner = 0);
  std::uint64_t backendOwner() const { return backend_.owner(); }
  // Set when compiling failed: the backend then draws with the standard program.
  bool failed() const { return failed_; }
  void markFailed() { failed_ = true; }

 private:
  ShaderProgram(std::string vertex, std::string fragment, std::string name);
  std::string vertex_, fragment_, name_;
  std::map<std::string, Uniform> uniforms_;
  std::uint64_t version_ = 0;
  BackendHandle backend_;
  bool failed_ = false;
};

}  // namespace engine
