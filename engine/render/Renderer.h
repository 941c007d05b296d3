#pragma once
// The drawing interface nodes draw through.
//
// Nodes hand over geometry already in world (design) coordinates. The
// renderer batches: consecutive draws with the same program (and uniform
// values) and blend go out as one draw call. A batch of the standard program
// draws from up to kMaxBatchTextures textures, each vertex from its own
// slot; any other program keeps to one texture a batch. Anything that changes
// GPU state (scissor, stencil, target, clear) flushes first, so the order of
// the scene visit is the order on screen.
//
// Backends: GlRenderer (OpenGL 3.3 core) and NullRenderer (draws nothing and
// counts what would be drawn). Both share this batching, so the counts agree.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine {

// Offscreen target made by a renderer (see RenderTexture).
class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  virtual int width() const = 0;   // pixels
  virtual int height() const = 0;
  // The colour buffer as a texture (rows bottom to top).
  virtual const TexturePtr& texture() const = 0;
};

struct DrawState {
  const Texture* texture = nullptr;  // null: the white texture
  const ShaderProgram* program = nullptr;  // null: the standard program
  BlendFunc blend = BlendFunc::kPremultiplied;
};

// One batch as a backend draws it: `vertexCount` vertices, and either
// `indices` (triangles) or, when null, quads of four vertices each (bl, br,
// tl, tr), two triangles a quad. `textures` are the batch's textures (one
// unless the program is the standard one; state.texture is the first), and
// `slots` hold each vertex's index into them.
struct BatchView {
  const DrawState& state;
  const Vertex* vertices = nullptr;
  std::size_t vertexCount = 0;
  const std::uint16_t* indices = nullptr;
  std::size_t indexCount = 0;  // for quads too: 6 a quad
  const Texture* const* textures = nullptr;
  std::size_t textureCount = 0;
  const std::uint8_t* slots = nullptr;  // vertexCount of them
};

// Scissor / viewport rectangle in target pixels, origin bottom-left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

class Renderer {
 public:
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  virtual bool isNull() const = 0;

  // --- screen --------------------------------------------------------------
  // The default target: `framebufferPixels` of the window showing
  // `visibleSize` design pixels (origin bottom-left at design (0, 0)).
  void setScreen(int framebufferWidth, int framebufferHeight, Size visibleSize);
  Size screenVisibleSize() const { return screenVisible_; }
  // Pixels per design pixel of the current target (labels rasterise at it).
  float pixelScale() const;

  // --- frame ---------------------------------------------------------------
  // Starts a frame on the screen (clears colour and stencil to `clearColor`).
  void beginFrame(Color4F clearColor = {0.f, 0.f, 0.f, 1.f});
  // Flushes; the frame's counters become lastFrameStats().
  void endFrame();
  // Clears the current target (colour only).
  void clear(Color4F color);
  void flush();

  // --- drawing -------------------------------------------------------------
  void drawQuads(const DrawState& state, const Quad* quads, std::size_t count);
  void drawQuad(const DrawState& state, const Quad& quad) { drawQuads(state, &quad, 1); }
  // Room for `count` quads (at most kMaxQuadsPerCall) at the end of the
  // batch, four vertices each (bl, br, tl, tr) for the caller to fill before
  // the next draw: nodes write their vertices straight into the batch.
  static constexpr std::size_t kMaxQuadsPerCall = 16383;
  Vertex* appendQuads(const DrawState& state, std::size_t count);
  // Indexed triangles (indices into `vertices`).
  void drawTriangles(const DrawState& state, const Vertex* vertices, std::size_t vertexCount,
                     const std::uint16_t* indices, std::size_t indexCount);
  // Labels report themselves here (counted; they draw their quads as usual).
  void countLabel() { ++frame_.labels; }

  // --- clipping ------------------------------------------------------------
  // Limits drawing to a world rectangle (intersected with the enclosing one).
  void pushScissor(const Rect& worldRect);
  void popScissor();
  std::size_t scissorDepth() const { return scissors_.size(); }

  // Stencil clipping, nestable:
  //   beginStencil(t); <draw the stencil>; beginStencilContent(inverted);
  //   <draw the content>; endStencil();
  // Stencil pixels count where their alpha is above `alphaThreshold`; a
  // threshold of 1 or more counts every pixel the stencil draws.
  void beginStencil(float alphaThreshold);
  void beginStencilContent(bool inverted);
  void endStencil();
  int stencilDepth() const { return static_cast<int>(stencils_.size()); }

  // --- offscreen targets ---------------------------------------------------
  // A target of w x h pixels, cleared to transparent. Null on failure.
  virtual std::unique_ptr<RenderTarget> createRenderTarget(int width, int height) = 0;
  // Draws go to `target` (design pixel = target pixel, origin bottom-left)
  // until popTarget().
  void pushTarget(RenderTarget& target);
  void popTarget();
  // Pixels of a target, straight alpha, top row first (empty for the null
  // backend).
  virtual Image readTarget(RenderTarget& target) = 0;
  // Pixels of the screen's current frame (call before the swap).
  virtual Image readScreen() = 0;

  // --- counters ------------------------------------------------------------
  const RenderStats& frameStats() const { return frame_; }
  const RenderStats& lastFrameStats() const { return last_; }
  const RenderStats& totalStats() const { return total_; }
  void resetStats();

 protected:
  Renderer();

  struct TargetView {
    RenderTarget* target = nullptr;  // null: the screen
    int pixelWidth = 0, pixelHeight = 0;
    Size designSize;  // what the projection spans
  };
  enum class StencilPhase { Write, Content };
  struct StencilLevel {
    float threshold = 1.f;
    bool inverted = false;
    StencilPhase phase = StencilPhase::Write;
  };

  // Backend hooks. submit() draws one batch; beginBackendFrame() comes first
  // in every frame (a backend may set its state up again there).
  virtual void submit(const BatchView& batch) = 0;
  virtual void beginBackendFrame() {}
  virtual void applyTarget(const TargetView& view) = 0;
  virtual void applyScissor(const std::optional<PixelRect>& rect) = 0;
  // The full stencil stack; the top level is the one being written or used.
  virtual void applyStencil(const std::vector<StencilLevel>& levels) = 0;
  // Clears the stencil bit of `level` (0-based) in the current target.
  virtual void clearStencilLevel(int level) = 0;
  virtual void clearTarget(Color4F color, bool alsoStencil) = 0;

  const TargetView& currentView() const;
  int screenPixelWidth() const { return screenWidth_; }
  int screenPixelHeight() const { return screenHeight_; }
  // Sends the current scissor and stencil state to the backend again.
  void applyClipping();
  // A backend with fewer texture units lowers the textures a batch may hold
  // (1 to kMaxBatchTextures); no texture joins a batch beyond it.
  void setBatchTextureLimit(std::size_t limit);

 private:
  // Flushes unless the next draw of `vertexCount` vertices joins the batch.
  void prepareBatch(const DrawState& state, std::size_t vertexCount);
  PixelRect worldToPixels(const Rect& world) const;

  Size screenVisible_{1280.f, 800.f};
  int screenWidth_ = 1280, screenHeight_ = 800;
  // Clipping state of a target underneath the current one.
  struct SavedClip {
    std::vector<std::optional<PixelRect>> scissors;
    std::vector<StencilLevel> stencils;
  };
  std::vector<TargetView> targets_;
  std::vector<std::optional<PixelRect>> scissors_;  // per push, intersected
  std::vector<StencilLevel> stencils_;
  std::vector<SavedClip> savedClips_;

  // Room for `count` more vertices (grown, never shrunk); returns the first.
  Vertex* reserveVertices(std::size_t count);
  // Indices for the batch's quads from `firstVertex` on (in a mesh batch).
  void indexQuads(std::size_t firstVertex);

  DrawState batchState_;
  std::uint64_t batchUniformVersion_ = 0;
  // The batch's textures, and the slot of the draw being added.
  std::array<const Texture*, kMaxBatchTextures> batchTextures_{};
  std::size_t batchTextureCount_ = 0;
  std::size_t batchTextureLimit_ = kMaxBatchTextures;
  std::uint8_t drawSlot_ = 0;
  // The batch: vertexCount_ vertices of vertices_ (whose size is the room)
  // with their slots beside them in slots_; indices_ only once a mesh is in
  // it (meshBatch_).
  std::vector<Vertex> vertices_;
  std::vector<std::uint8_t> slots_;
  std::size_t vertexCount_ = 0;
  std::vector<std::uint16_t> indices_;
  bool meshBatch_ = false;

  RenderStats frame_, last_, total_;
};

}  // namespace engine
