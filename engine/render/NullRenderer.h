#pragma once
// Renderer that draws nothing and counts what would be drawn (tests,
// headless runs). Batching is the shared one, so draw-call counts match the
// GL backend.
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
 public:
  NullRenderer() = default;
  bool isNull() const override { return true; }
  std::unique_ptr<RenderTarget> createRenderTarget(int width, int height) override;
  Image readTarget(RenderTarget& target) override;
  Image readScreen() override;

 protected:
  void submit(const BatchView&) override {}
  void applyTarget(const TargetView&) override {}
  void applyScissor(const std::optional<PixelRect>&) override {}
  void applyStencil(const std::vector<StencilLevel>&) override {}
  void clearStencilLevel(int) override {}
  void clearTarget(Color4F, bool) override {}
};

}  // namespace engine
