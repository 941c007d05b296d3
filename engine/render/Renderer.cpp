/*
 * Collects quads and triangles into one growing vertex batch and hands it to the backend through
 * submit(). Each draw passes through prepareBatch, which either lets it join the waiting batch or
 * flushes and starts another, and then through reserveVertices, which makes the room. Targets,
 * scissors and stencils are kept as stacks whose top is what the backend has applied. Changes to
 * them flush first, so that waiting vertices are drawn under the state they were added with.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

static_assert(sizeof(Quad) == 4 * sizeof(Vertex), "quads are copied as four vertices");

namespace {
// 16-bit indices; quads come in fours.
constexpr std::size_t kMaxBatchVertices = 65532;
constexpr int kMaxStencilLevels = 8;

// Without an outer rectangle the inner one stands. Rectangles that do not meet give a size of
// zero, not an absent rectangle, which would mean no clipping: spans 0 to 10 and 20 to 30 give x0
// = 20, x1 = 10 and width 0.
std::optional<PixelRect> intersect(const std::optional<PixelRect>& a, const PixelRect& b) {
  if (!a) return b;
  int x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  int x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
  return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

Renderer::Renderer() {
  // The screen is the bottom entry and popTarget never removes it, so currentView() has an entry
  // to return.
  targets_.push_back(TargetView{nullptr, screenWidth_, screenHeight_, screenVisible_});
}

Renderer::~Renderer() = default;

const Renderer::TargetView& Renderer::currentView() const { return targets_.back(); }

void Renderer::setScreen(int framebufferWidth, int framebufferHeight, Size visibleSize) {
  flush();
  screenWidth_ = std::max(1, framebufferWidth);
  screenHeight_ = std::max(1, framebufferHeight);
  screenVisible_ = visibleSize;
  targets_.front() = TargetView{nullptr, screenWidth_, screenHeight_, screenVisible_};
  // With an offscreen target open, the new screen size is only stored; popTarget applies it on
  // returning to the screen.
  if (targets_.size() == 1) applyTarget(targets_.front());
}

float Renderer::pixelScale() const {
  const TargetView& v = currentView();
  return v.designSize.width > 0.f ? float(v.pixelWidth) / v.designSize.width : 1.f;
}

void Renderer::beginFrame(Color4F clearColor) {
  flush();
  beginBackendFrame();
  if (targets_.size() > 1) log::warn("renderer: a render target was left open; closing it");
  // Drops the targets left open together with their saved clips, because popTarget expects one
  // saved clip for each target above the screen.
  targets_.resize(1);
  savedClips_.clear();
  scissors_.clear();
  stencils_.clear();
  applyTarget(targets_.front());
  applyClipping();
  clearTarget(clearColor, true);
}

void Renderer::endFrame() {
  flush();
  // Counted before the copy, so the last frame's counters include the frame itself.
  ++frame_.frames;
  last_ = frame_;
  total_.quads += frame_.quads;
  total_.triangles += frame_.triangles;
  total_.drawCalls += frame_.drawCalls;
  total_.labels += frame_.labels;
  total_.frames += frame_.frames;
  frame_ = {};
}

void Renderer::resetStats() { frame_ = last_ = total_ = {}; }

void Renderer::clear(Color4F color) {
  flush();
  clearTarget(color, false);
}

// Submits the batch and resets it, keeping the vertex storage for the next one. An empty batch
// costs no draw call. Without a mesh the index count is worked out from the vertices: 8 vertices
// are 2 quads, so 12 indices.
void Renderer::flush() {
  if (vertexCount_ == 0) return;
  const BatchView batch{batchState_,
                        vertices_.data(),
                        vertexCount_,
                        meshBatch_ ? indices_.data() : nullptr,
                        meshBatch_ ? indices_.size() : vertexCount_ / 4 * 6,
                        batchTextures_.data(),
                        batchTextureCount_,
                        slots_.data()};
  submit(batch);
  ++frame_.drawCalls;
  vertexCount_ = 0;
  batchTextureCount_ = 0;
  indices_.clear();
  meshBatch_ = false;
}

// Decides the batch and texture slot for the next draw. With the standard program, textures A, B,
// A get slots 0, 1, 0 in one batch; a new texture beyond the limit starts another batch. Other
// programs join only if the texture is already there. May flush and so reset vertexCount_, which
// is why callers read that count afterwards.
void Renderer::prepareBatch(const DrawState& requested, std::size_t vertexCount) {
  const Texture* texture = requested.texture ? requested.texture : Texture::white().get();
  const ShaderProgram* program = requested.program ? requested.program : ShaderProgram::standard().get();
  // While a stencil is being written with a threshold below 1, the alpha test replaces whatever
  // program the draw asked for, so that faint pixels can be left out of the stencil.
  if (!stencils_.empty() && stencils_.back().phase == StencilPhase::Write &&
      stencils_.back().threshold < 1.f) {
    program = ShaderProgram::alphaTest().get();
  }
  const std::uint64_t version = program->uniformVersion();
  const bool joins = vertexCount_ > 0 && program == batchState_.program && requested.blend == batchState_.blend &&
                     version == batchUniformVersion_ && vertexCount_ + vertexCount <= kMaxBatchVertices;
  if (joins) {
    const auto begin = batchTextures_.begin(), end = begin + batchTextureCount_;
    if (const auto found = std::find(begin, end, texture); found != end) {
      drawSlot_ = static_cast<std::uint8_t>(found - begin);
      return;
    }
    if (program == ShaderProgram::standard().get() && batchTextureCount_ < batchTextureLimit_) {
      drawSlot_ = static_cast<std::uint8_t>(batchTextureCount_);
      batchTextures_[batchTextureCount_++] = texture;
      return;
    }
  }
  flush();
  batchState_ = DrawState{texture, program, requested.blend};
  batchUniformVersion_ = version;
  batchTextures_[0] = texture;
  batchTextureCount_ = 1;
  drawSlot_ = 0;
}

void Renderer::setBatchTextureLimit(std::size_t limit) {
  batchTextureLimit_ = std::clamp<std::size_t>(limit, 1, kMaxBatchTextures);
}

// Growing may move the storage, so a pointer from an earlier call is good only until the next
// draw. Room starts at 1024 vertices and at least doubles when it runs out; the slots grow with it
// and are filled here with the current draw's slot.
Vertex* Renderer::reserveVertices(std::size_t count) {
  const std::size_t needed = vertexCount_ + count;
  if (needed > vertices_.size()) {
    vertices_.resize(std::max(needed, std::max<std::size_t>(1024, vertices_.size() * 2)));
    slots_.resize(vertices_.size());
  }
  Vertex* first = vertices_.data() + vertexCount_;
  std::fill_n(slots_.data() + vertexCount_, count, drawSlot_);
  vertexCount_ = needed;
  return first;
}

// Splits each quad into triangles bl, br, tl and tl, br, tr. A quad starting at vertex 4 gives 4,
// 5, 6, 6, 5, 7.
void Renderer::indexQuads(std::size_t firstVertex) {
  for (std::size_t base = firstVertex; base + 4 <= vertexCount_; base += 4) {
    const auto b = static_cast<std::uint16_t>(base);
    const std::uint16_t idx[6] = {b, std::uint16_t(b + 1), std::uint16_t(b + 2),
                                  std::uint16_t(b + 2), std::uint16_t(b + 1), std::uint16_t(b + 3)};
    indices_.insert(indices_.end(), idx, idx + 6);
  }
}

Vertex* Renderer::appendQuads(const DrawState& state, std::size_t count) {
  // A larger count is cut down, so callers must split their quads or fill no more than
  // kMaxQuadsPerCall.
  count = std::min(count, kMaxQuadsPerCall);
  prepareBatch(state, count * 4);
  const std::size_t first = vertexCount_;
  Vertex* out = reserveVertices(count * 4);
  // A batch that already holds a mesh is drawn by indices, so quads joining it need theirs as
  // well.
  if (meshBatch_) indexQuads(first);
  frame_.quads += count;
  frame_.triangles += count * 2;
  return out;
}

// Splits long runs to fit the 16-bit index range: 20000 quads go out as 16383 and then 3617.
void Renderer::drawQuads(const DrawState& state, const Quad* quads, std::size_t count) {
  while (count > 0) {
    const std::size_t chunk = std::min(count, kMaxQuadsPerCall);
    std::memcpy(static_cast<void*>(appendQuads(state, chunk)), quads, chunk * sizeof(Quad));
    quads += chunk;
    count -= chunk;
  }
}

void Renderer::drawTriangles(const DrawState& state, const Vertex* vertices, std::size_t vertexCount,
                             const std::uint16_t* indices, std::size_t indexCount) {
  if (vertexCount == 0 || indexCount < 3) return;
  if (vertexCount > kMaxBatchVertices) {
    log::error("renderer: a mesh of more than 65532 vertices was dropped");
    return;
  }
  // Leftover indices that make no whole triangle are dropped: 7 become 6.
  indexCount -= indexCount % 3;
  prepareBatch(state, vertexCount);
  // The first mesh turns a quad batch into an indexed one, so the quads already waiting get their
  // indices before the mesh adds its own.
  if (!meshBatch_) {
    indexQuads(0);
    meshBatch_ = true;
  }
  // Mesh indices count from the mesh's own first vertex, so they are shifted by the vertices
  // already in the batch. This must be read before reserveVertices moves the count on.
  const auto base = static_cast<std::uint16_t>(vertexCount_);
  std::copy(vertices, vertices + vertexCount, reserveVertices(vertexCount));
  for (std::size_t i = 0; i < indexCount; ++i) {
    // An index outside the mesh falls back to its first vertex, so it cannot reach vertices of
    // other draws.
    std::uint16_t idx = indices[i] < vertexCount ? indices[i] : 0;
    indices_.push_back(static_cast<std::uint16_t>(base + idx));
  }
  frame_.triangles += indexCount / 3;
}

PixelRect Renderer::worldToPixels(const Rect& world) const {
  const TargetView& v = currentView();
  const float sx = v.designSize.width > 0 ? v.pixelWidth / v.designSize.width : 1.f;
  const float sy = v.designSize.height > 0 ? v.pixelHeight / v.designSize.height : 1.f;
  // Edges are rounded, not sizes, so rectangles that share an edge in the world share it in pixels
  // too. At scale 2, 10.25 to 20.25 becomes 21 to 41, a width of 20.
  int x0 = int(std::lround(world.getMinX() * sx)), x1 = int(std::lround(world.getMaxX() * sx));
  int y0 = int(std::lround(world.getMinY() * sy)), y1 = int(std::lround(world.getMaxY() * sy));
  return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Renderer::pushScissor(const Rect& worldRect) {
  flush();
  std::optional<PixelRect> outer = scissors_.empty() ? std::nullopt : scissors_.back();
  scissors_.push_back(intersect(outer, worldToPixels(worldRect)));
  applyScissor(scissors_.back());
}

void Renderer::popScissor() {
  if (scissors_.empty()) {
    log::warn("renderer: popScissor without pushScissor");
    return;
  }
  flush();
  scissors_.pop_back();
  // The enclosing rectangle comes back as it was, since each entry was stored already intersected.
  applyScissor(scissors_.empty() ? std::nullopt : scissors_.back());
}

// Opens a level in the write phase. The flush comes before the threshold is set, so waiting
// alpha-tested draws keep the former value. Levels beyond the eighth are still pushed, which keeps
// endStencil calls balanced, but no stencil bit is cleared for them.
void Renderer::beginStencil(float alphaThreshold) {
  flush();
  if (int(stencils_.size()) >= kMaxStencilLevels)
    log::warn("renderer: clipping nested deeper than 8 levels; the inner ones do not clip");
  stencils_.push_back(StencilLevel{alphaThreshold, false, StencilPhase::Write});
  if (alphaThreshold < 1.f) ShaderProgram::alphaTest()->setUniform("u_alphaThreshold", alphaThreshold);
  if (int(stencils_.size()) <= kMaxStencilLevels) clearStencilLevel(int(stencils_.size()) - 1);
  applyStencil(stencils_);
}

void Renderer::beginStencilContent(bool inverted) {
  if (stencils_.empty() || stencils_.back().phase != StencilPhase::Write) {
    log::warn("renderer: beginStencilContent without beginStencil");
    return;
  }
  flush();
  stencils_.back().phase = StencilPhase::Content;
  stencils_.back().inverted = inverted;
  applyStencil(stencils_);
}

void Renderer::endStencil() {
  if (stencils_.empty()) {
    log::warn("renderer: endStencil without beginStencil");
    return;
  }
  flush();
  stencils_.pop_back();
  applyStencil(stencils_);
}

// Puts the current clipping aside, because its pixel rectangles and stencil levels belong to the
// target underneath. The new target starts unclipped, with a design size equal to its pixel size,
// so its pixel scale is 1.
void Renderer::pushTarget(RenderTarget& target) {
  flush();
  savedClips_.push_back(SavedClip{std::move(scissors_), std::move(stencils_)});
  scissors_.clear();
  stencils_.clear();
  targets_.push_back(TargetView{&target, target.width(), target.height(),
                                Size{float(target.width()), float(target.height())}});
  applyTarget(targets_.back());
  applyClipping();
}

void Renderer::popTarget() {
  if (targets_.size() <= 1) {
    log::warn("renderer: popTarget without pushTarget");
    return;
  }
  flush();
  // Target and clipping are restored as a pair; the target is applied first, then the clipping
  // that was in force on it.
  targets_.pop_back();
  scissors_ = std::move(savedClips_.back().scissors);
  stencils_ = std::move(savedClips_.back().stencils);
  savedClips_.pop_back();
  applyTarget(targets_.back());
  applyClipping();
}

void Renderer::applyClipping() {
  applyScissor(scissors_.empty() ? std::nullopt : scissors_.back());
  applyStencil(stencils_);
}

}  // namespace engine
