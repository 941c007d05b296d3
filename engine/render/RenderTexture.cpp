/*
 * Keeps an offscreen canvas that is made on first use and then drawn as one quad of the node's
 * size. Begin pushes the canvas as the renderer's target, drawNode visits nodes into it, and end
 * pops it again. The open_ flag pairs each push with one pop, while targetOwner_ remembers which
 * renderer made the canvas, so another renderer is never asked to pop or read it.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/render/QuadDrawing.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Size{float(width_), float(height_)});
}

// A canvas destroyed while open still pops its target, so the renderer does not go on drawing into
// it.
RenderTexture::~RenderTexture() {
  if (open_) {
    if (Renderer* r = renderer(); r && r == targetOwner_) r->popTarget();
  }
}

RenderTexturePtr RenderTexture::create(int width, int height) { return make<RenderTexture>(width, height); }

Renderer* RenderTexture::renderer() const {
  Director* d = Director::current();
  return d ? d->getRenderer() : nullptr;
}

// Reuses the canvas while the same renderer asks for it. Another renderer gets a new, empty
// canvas, and the earlier pixels go with the old target.
bool RenderTexture::ensureTarget(Renderer& r) {
  if (target_ && targetOwner_ == &r) return true;
  target_ = r.createRenderTarget(width_, height_);
  targetOwner_ = target_ ? &r : nullptr;
  if (!target_) log::error("render texture: cannot create a canvas of " + std::to_string(width_) + "x" +
                           std::to_string(height_));
  return target_ != nullptr;
}

void RenderTexture::begin() {
  if (open_) return;
  Renderer* r = renderer();
  if (!r || !ensureTarget(*r)) return;
  r->pushTarget(*target_);
  open_ = true;
}

void RenderTexture::beginWithClear(Color4F color) {
  begin();
  // Clearing acts on the renderer's current target, so it must not run when begin() failed to open
  // the canvas.
  if (Renderer* r = renderer(); open_ && r) r->clear(color);
}

void RenderTexture::drawNode(Node& node) {
  Renderer* r = renderer();
  if (!open_ || !r) return;
  // The identity as parent transform makes the node's position count from the canvas origin.
  node.visit(r, AffineTransform::identity(), Node::kTransformDirty);
}

void RenderTexture::end() {
  if (!open_) return;
  open_ = false;
  if (Renderer* r = renderer(); r && r == targetOwner_) r->popTarget();
}

void RenderTexture::clear(Color4F color) {
  Renderer* r = renderer();
  if (!r) return;
  if (open_) {
    r->clear(color);
    return;
  }
  // Opening and closing around the clear puts the previous target back afterwards.
  begin();
  if (open_) {
    r->clear(color);
    end();
  }
}

TexturePtr RenderTexture::getTexture() {
  if (!target_) {
    if (Renderer* r = renderer()) ensureTarget(*r);
  }
  return target_ ? target_->texture() : nullptr;
}

std::shared_ptr<Sprite> RenderTexture::makeSprite() {
  TexturePtr tex = getTexture();
  return tex ? Sprite::createWithTexture(tex) : Sprite::create();
}

Image RenderTexture::readPixels() {
  Renderer* r = renderer();
  if (!r || !target_ || targetOwner_ != r) return {};
  // Draws may still be waiting in the batch; without the flush they would be absent from the
  // pixels read.
  r->flush();
  return r->readTarget(*target_);
}

bool RenderTexture::saveToFile(const std::string& fullPath) {
  Image img = readPixels();
  std::string error;
  if (!savePng(img, fullPath, error)) {
    log::error("render texture: " + error);
    return false;
  }
  return true;
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& world) {
  if (open_) return;  // never sample the canvas while drawing into it
  if (!ensureTarget(renderer)) return;
  const TexturePtr& tex = target_->texture();
  // Canvas rows run bottom to top.
  renderer.drawQuad(drawStateOf(*this, tex.get()),
                    makeQuad(world, Rect{0, 0, float(width_), float(height_)}, {0.f, 0.f}, {1.f, 1.f},
                             vertexColorOf(*this)));
}

}  // namespace engine
