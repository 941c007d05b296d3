// Batches of several textures: which draws join, the slot each vertex keeps,
// the texture limit, and the programs that stay with one texture a batch.
#include <gtest/gtest.h>

#include <array>

#include "engine/render/ShaderProgram.h"
#include "tests/engine/render/RecordingRenderer.h"

using namespace engine;
using testing_support::Batch;
using testing_support::RecordingRenderer;

namespace {

// Opens a frame in its constructor, so a test just draws and then calls batches(), which ends the
// frame. The twelve textures are more than one batch can hold, which lets tests cross the limit.
class TextureBatchTest : public ::testing::Test {
 protected:
  TextureBatchTest() {
    for (std::size_t i = 0; i < textures.size(); ++i) {
      Image img;
      img.width = img.height = 1;
      img.rgba = {std::uint8_t(i * 20), 0, 0, 255};
      textures[i] = Texture::fromImage(std::move(img));
    }
    renderer.beginFrame();
  }

  const Texture* tex(std::size_t i) const { return textures[i].get(); }
  // A unit quad at x = `at`, drawn from `texture`.
  void quad(const Texture* texture, float at, const ShaderProgram* program = nullptr) {
    Quad q;
    // x carries the number of the draw, so a test can find the quad again among the batch's
    // vertices.
    q.bl.x = q.tl.x = at;
    q.br.x = q.tr.x = at + 1.f;
    q.tl.y = q.tr.y = 1.f;
    // A null program leaves the choice to the renderer: the standard one, or the alpha-test one
    // while a stencil with a threshold is drawn.
    renderer.drawQuad(DrawState{texture, program}, q);
  }
  // A triangle at x = `at`.
  void triangle(const Texture* texture, float at) {
    const Vertex v[3] = {{at, 0.f, 0.f, 0.f, {}}, {at + 1.f, 0.f, 0.f, 0.f, {}}, {at, 1.f, 0.f, 0.f, {}}};
    const std::uint16_t idx[3] = {0, 1, 2};
    renderer.drawTriangles(DrawState{texture}, v, 3, idx, 3);
  }
  const std::vector<Batch>& batches() {
    // Ending the frame hands over the batch still being filled. The result refers to the
    // renderer's own list, so clearing that list empties it too.
    renderer.endFrame();
    return renderer.batches;
  }
  // The texture of each quad of a quad batch, checking its four vertices agree.
  static std::vector<const Texture*> quadTextures(const Batch& b) {
    std::vector<const Texture*> out;
    // Meant for batches of quads alone: a triangle's three vertices would shift the groups of
    // four.
    for (std::size_t v = 0; v + 4 <= b.vertices.size(); v += 4) {
      for (std::size_t k = 1; k < 4; ++k) EXPECT_EQ(b.slots[v + k], b.slots[v]) << "quad " << v / 4;
      out.push_back(b.textureOf(v));
    }
    return out;
  }

  std::array<TexturePtr, 12> textures;
  RecordingRenderer renderer;
};

TEST_F(TextureBatchTest, DrawsOfSeveralTexturesShareABatchAndAReusedTextureKeepsItsSlot) {
  quad(tex(0), 0);
  quad(tex(1), 1);
  quad(nullptr, 2);  // untextured: the white texture
  quad(tex(1), 3);
  quad(tex(0), 4);
  // Takes room for two quads in one call, hence the eight 3s at the end of the slot list.
  const Vertex* direct = renderer.appendQuads(DrawState{tex(2)}, 2);
  ASSERT_NE(direct, nullptr);
  const auto& b = batches();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1u);
  EXPECT_EQ(b[0].textures, (std::vector<const Texture*>{tex(0), tex(1), Texture::white().get(), tex(2)}));
  EXPECT_EQ(b[0].state.texture, tex(0));
  EXPECT_EQ(b[0].slots, (std::vector<std::uint8_t>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0,
                                                   3, 3, 3, 3, 3, 3, 3, 3}));
  // Draw order is kept.
  for (std::size_t q = 0; q < 5; ++q) EXPECT_EQ(b[0].vertices[q * 4].x, float(q));
}

TEST_F(TextureBatchTest, ATextureBeyondTheLimitStartsANewBatch) {
  struct Case {
    std::size_t limit;
    std::vector<std::size_t> draws;  // texture of each quad
    std::vector<std::vector<std::size_t>> batches;  // textures of each batch
  };
  // With limit 2 and draws 0, 1, 0, 2, 1, the third draw reuses slot 0, but texture 2 finds no
  // free slot and opens a second batch, where 1 has to be entered again. With limit 1, the last
  // draw of texture 0 gets a third batch, since joining the first would change the draw order.
  const Case cases[] = {
      {kMaxBatchTextures, {0, 1, 2, 3, 4, 5, 6, 7, 8, 0}, {{0, 1, 2, 3, 4, 5, 6, 7}, {8, 0}}},
      {kMaxBatchTextures, {0, 1, 2, 3, 4, 5, 6, 7, 7, 0, 3}, {{0, 1, 2, 3, 4, 5, 6, 7}}},
      {2, {0, 1, 0, 2, 1}, {{0, 1}, {2, 1}}},  // a backend with two texture units
      {1, {0, 0, 1, 0}, {{0}, {1}, {0}}},
      {100, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {{0, 1, 2, 3, 4, 5, 6, 7}, {8}}},  // never beyond the shader's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("limit " + std::to_string(c.limit) + ", " + std::to_string(c.draws.size()) + " draws");
    renderer.batches.clear();
    renderer.setBatchTextureLimit(c.limit);
    renderer.beginFrame();
    for (std::size_t i = 0; i < c.draws.size(); ++i) quad(tex(c.draws[i]), float(i));
    const auto& got = batches();
    ASSERT_EQ(got.size(), c.batches.size());
    // Runs on across the batches, so the quads are checked against the draws in their full order,
    // and the last check shows that none was lost.
    std::size_t next = 0;
    for (std::size_t k = 0; k < got.size(); ++k) {
      std::vector<const Texture*> want;
      for (std::size_t t : c.batches[k]) want.push_back(tex(t));
      EXPECT_EQ(got[k].textures, want) << "batch " << k;
      for (const Texture* t : quadTextures(got[k])) EXPECT_EQ(t, tex(c.draws[next++])) << "draw " << next - 1;
    }
    EXPECT_EQ(next, c.draws.size());
  }
}

TEST_F(TextureBatchTest, OtherProgramsKeepOneTextureABatch) {
  const ShaderProgram* grey = ShaderProgram::grey().get();
  quad(tex(0), 0, grey);
  quad(tex(1), 1, grey);
  quad(tex(1), 2, grey);
  // A stencil drawn with an alpha threshold goes through the alpha-test program.
  renderer.beginStencil(0.5f);
  quad(tex(0), 3);
  quad(tex(1), 4);
  renderer.beginStencilContent(false);
  quad(tex(0), 5);
  quad(tex(1), 6);
  renderer.endStencil();
  const auto& b = batches();
  ASSERT_EQ(b.size(), 5u);
  // The grey quad of texture 0 stands alone, the two of texture 1 share a batch, and each
  // alpha-test quad has its own. The stencil's content goes back to the standard program, so its
  // two textures join.
  const std::vector<std::size_t> quadsPerBatch = {1, 2, 1, 1, 2};
  const std::vector<std::size_t> texturesPerBatch = {1, 1, 1, 1, 2};
  for (std::size_t k = 0; k < b.size(); ++k) {
    EXPECT_EQ(b[k].vertices.size(), quadsPerBatch[k] * 4) << "batch " << k;
    EXPECT_EQ(b[k].textures.size(), texturesPerBatch[k]) << "batch " << k;
  }
  EXPECT_EQ(b[2].state.program, ShaderProgram::alphaTest().get());
  EXPECT_EQ(b[4].state.program, ShaderProgram::standard().get());
}

TEST_F(TextureBatchTest, MeshesAndQuadsOfSeveralTexturesMixInOneBatch) {
  quad(tex(0), 0);
  triangle(tex(1), 1);
  quad(tex(0), 2);
  triangle(tex(2), 3);
  quad(tex(1), 4);
  const auto& b = batches();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].textures, (std::vector<const Texture*>{tex(0), tex(1), tex(2)}));
  EXPECT_EQ(b[0].slots, (std::vector<std::uint8_t>{0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 2, 2, 2, 1, 1, 1, 1}));
  // Indices count from the start of the batch. A quad uses 0, 1, 2, 2, 1, 3 plus its first vertex:
  // the second quad follows 4 + 3 vertices, so it starts at 7 and gives 7, 8, 9, 9, 8, 10.
  EXPECT_EQ(b[0].indices, (std::vector<std::uint16_t>{0, 1, 2, 2, 1, 3, 4, 5, 6, 7, 8, 9, 9, 8, 10, 11, 12, 13,
                                                      14, 15, 16, 16, 15, 17}));
  // Each triangle's indices reach its own vertices.
  EXPECT_EQ(b[0].vertices[4].x, 1.f);
  // Vertex 11 comes after two quads and a triangle, 4 + 3 + 4, so it is the first of the second
  // triangle.
  EXPECT_EQ(b[0].vertices[11].x, 3.f);
}

}  // namespace
