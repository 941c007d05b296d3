/*
 * Copies each submitted batch and each stencil change into public vectors that tests read after a
 * frame. Vertices, indices and slots are deep copies, but textures stay plain pointers and must
 * still be alive when followed. Nothing here empties the vectors, so a test clears them between
 * frames.
 */
#pragma once
// Null renderer that keeps every batch it would have drawn.
#include <vector>

#include "engine/render/NullRenderer.h"

namespace testing_support {

struct Batch {
  engine::DrawState state;
  std::vector<engine::Vertex> vertices;
  std::vector<std::uint16_t> indices;
  std::vector<const engine::Texture*> textures;
  std::vector<std::uint8_t> slots;  // one a vertex

  // The texture vertex `i` draws from.
  const engine::Texture* textureOf(std::size_t i) const { return textures.at(slots.at(i)); }
};

class RecordingRenderer : public engine::NullRenderer {
 public:
  std::vector<Batch> batches;
  std::vector<std::vector<StencilLevel>> stencilChanges;

  using engine::NullRenderer::setBatchTextureLimit;

 protected:
  void submit(const engine::BatchView& b) override {
    Batch batch{b.state,
                {b.vertices, b.vertices + b.vertexCount},
                {},
                {b.textures, b.textures + b.textureCount},
                {b.slots, b.slots + b.vertexCount}};
    // A batch without indices is plain quads. Their indices are written out here, so tests read
    // both kinds alike: quad 1 becomes 4, 5, 6, 6, 5, 7.
    if (b.indices) {
      batch.indices.assign(b.indices, b.indices + b.indexCount);
    } else {
      for (std::size_t q = 0; q * 4 < b.vertexCount; ++q)
        for (int k : {0, 1, 2, 2, 1, 3}) batch.indices.push_back(std::uint16_t(q * 4 + k));
    }
    batches.push_back(std::move(batch));
  }
  void applyStencil(const std::vector<StencilLevel>& levels) override { stencilChanges.push_back(levels); }
};

}  // namespace testing_support
