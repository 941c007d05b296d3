/*
 * Gives headless runs render targets that report real dimensions and carry a texture, while
 * reading pixels back yields an empty image.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

namespace {
class NullTarget : public RenderTarget {
 public:
  NullTarget(int w, int h) : texture_(Texture::forRenderTarget(w, h)) {}
  int width() const override { return texture_->getPixelsWide(); }
  int height() const override { return texture_->getPixelsHigh(); }
  const TexturePtr& texture() const override { return texture_; }

 private:
  TexturePtr texture_;
};
}  // namespace

// Null for a non-positive size, so callers must check the result.
std::unique_ptr<RenderTarget> NullRenderer::createRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  return std::make_unique<NullTarget>(width, height);
}

Image NullRenderer::readTarget(RenderTarget&) { return {}; }
Image NullRenderer::readScreen() { return {}; }

}  // namespace engine
