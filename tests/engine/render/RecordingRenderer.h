#pragma once
// Null renderer that keeps every batch it would have drawn.
#include <vector>

#include "engine/render/NullRenderer.h"

namespace testing_support {

struct Batch {
  engine::DrawState state;
  std::vector<engine::Vertex> vertices;
  std::vector<std::uint16_t> indices;
};

class RecordingRenderer : public engine::NullRenderer {
 public:
  std::vector<Batch> batches;
  std::vector<std::vector<StencilLevel>> stencilChanges;

 protected:
  void submit(const engine::DrawState& s, const std::vector<engine::Vertex>& v,
              const std::vector<std::uint16_t>& i) override {
    batches.push_back(Batch{s, v, i});
  }
  void applyStencil(const std::vector<StencilLevel>& levels) override { stencilChanges.push_back(levels); }
};

}  // namespace testing_support
