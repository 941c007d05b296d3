#pragma once
// OpenGL 3.3 core backend (through libepoxy). Create it with a current GL
// context; it must be destroyed while that context is still current.
//
// One vertex buffer, grown when a batch needs more room and written as a
// ring (orphaned when it wraps), with a buffer of texture slots beside it at
// the same places (written only for batches of several textures), one index
// buffer of quads built once (meshes bring their own indices), and program,
// uniforms, the textures of each unit and blending set only when they change. The state is set up again at the start of every
// frame, so GL calls of others between frames do no harm.
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class GlRenderer : public Renderer {
 public:
  // Null with a message when the context lacks what the backend needs.
  static std::unique_ptr<GlRenderer> create(std::string& error);
  ~GlRenderer() override;

  bool isNull() const override { return false; }
  std::unique_ptr<RenderTarget> createRenderTarget(int width, int height) override;
  Image readTarget(RenderTarget& target) override;
  Image readScreen() override;

  // "OpenGL version / renderer" for logs.
  std::string describe() const;

 protected:
  void submit(const BatchView& batch) override;
  void beginBackendFrame() override;
  void applyTarget(const TargetView& view) override;
  void applyScissor(const std::optional<PixelRect>& rect) override;
  void applyStencil(const std::vector<StencilLevel>& levels) override;
  void clearStencilLevel(int level) override;
  void clearTarget(Color4F color, bool alsoStencil) override;

 private:
  GlRenderer();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
