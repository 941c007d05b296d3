// Batches of several textures on the GL backend show exactly what the same
// draws show one batch each.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/gl/GlRenderer.h"

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 200;

// w x h pixels of a pattern of its own per `seed`, some of them see-through.
TexturePtr patterned(int seed, int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(std::size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto c = [&](int k) { return std::uint8_t((x * (37 + k) + y * (11 + seed * 7) + seed * 53 + k * 91) % 256); };
      img.setPixel(x, y, {c(0), c(1), c(2), std::uint8_t((x + y + seed) % 3 == 0 ? 255 : 96 + seed * 13)});
    }
  return Texture::fromImage(std::move(img));
}

// A quad turned by `angle` and scaled, so texels are filtered between.
Quad turned(float cx, float cy, float size, float angle, Color4B color) {
  const float c = std::cos(angle) * size / 2, s = std::sin(angle) * size / 2;
  auto corner = [&](float dx, float dy, float u, float v) {
    return Vertex{cx + dx * c - dy * s, cy + dx * s + dy * c, u, v, color};
  };
  return Quad{corner(-1, -1, 0, 1), corner(1, -1, 1, 1), corner(-1, 1, 0, 0), corner(1, 1, 1, 0)};
}

class TextureBatchWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = Window::create(WindowConfig{"texture batch test", kWidth, kHeight}, error);
    ASSERT_TRUE(window) << "no window (an X display with OpenGL 3.3 is needed): " << error;
    renderer = GlRenderer::create(error);
    ASSERT_TRUE(renderer) << error;
    const Size px = window->pixelSize();
    renderer->setScreen(int(px.width), int(px.height), Size{float(kWidth), float(kHeight)});
    for (int i = 0; i < 10; ++i) textures.push_back(patterned(i, 5 + i, 7 + (i * 3) % 5));
  }
  void TearDown() override {
    textures.clear();
    renderer.reset();
    window.reset();
  }

  // The scene: overlapping quads of ten textures (more than a batch holds),
  // some reused, one untextured, a grey one between, and a triangle.
  void drawScene(const std::function<void()>& afterEachDraw) {
    const int order[] = {0, 1, 2, 1, 3, 4, 5, 0, 6, 7, 8, 9, 2, 4};
    int n = 0;
    for (int t : order) {
      const Color4B color{255, std::uint8_t(255 - n * 9), 255, 255};
      renderer->drawQuad(DrawState{textures[t].get()}, turned(30.f + n * 19.f, 60.f + (n % 4) * 25.f,
                                                               40.f + (n % 3) * 13.f, 0.3f * n, color));
      afterEachDraw();
      if (n == 5) {
        renderer->drawQuad(DrawState{nullptr}, turned(150, 150, 30, 0.2f, {0, 0, 128, 128}));
        afterEachDraw();
        renderer->drawQuad(DrawState{textures[3].get(), ShaderProgram::grey().get()},
                           turned(160, 140, 50, 0.7f, {255, 255, 255, 255}));
        afterEachDraw();
      }
      ++n;
    }
    const Vertex tri[3] = {{200, 20, 0, 1, {255, 255, 255, 200}}, {300, 40, 1, 1, {200, 255, 255, 200}},
                           {240, 180, 0.5f, 0, {255, 255, 255, 200}}};
    const std::uint16_t idx[3] = {0, 1, 2};
    renderer->drawTriangles(DrawState{textures[5].get()}, tri, 3, idx, 3);
    afterEachDraw();
    renderer->drawQuad(DrawState{textures[1].get()}, turned(260, 120, 60, 2.f, {255, 255, 255, 255}));
  }

  Image frame(const std::function<void()>& afterEachDraw) {
    renderer->beginFrame({0.2f, 0.3f, 0.1f, 1});
    drawScene(afterEachDraw);
    renderer->endFrame();
    Image shot = captureScreen(*renderer);
    window->swap();
    return shot;
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
  std::vector<TexturePtr> textures;
};

TEST_F(TextureBatchWindowTest, SeveralTexturesInABatchShowWhatOneBatchEachShows) {
  const Image apart = frame([this] { renderer->flush(); });
  const std::size_t apartCalls = renderer->lastFrameStats().drawCalls;
  const Image together = frame([] {});
  const std::size_t togetherCalls = renderer->lastFrameStats().drawCalls;
  EXPECT_EQ(apartCalls, 18u);
  // five textures and the white one | grey | eight textures and the triangle | the last quad
  EXPECT_EQ(togetherCalls, 4u);
  ASSERT_FALSE(apart.empty());
  ASSERT_EQ(together.width, apart.width);
  ASSERT_EQ(together.height, apart.height);
  int differing = 0;
  for (int y = 0; y < apart.height; ++y)
    for (int x = 0; x < apart.width; ++x)
      if (!(apart.pixel(x, y) == together.pixel(x, y))) ++differing;
  EXPECT_EQ(differing, 0);
  // The scene covers much of the frame, not only the clear colour.
  int cleared = 0;
  for (int y = 0; y < apart.height; ++y)
    for (int x = 0; x < apart.width; ++x)
      if (apart.pixel(x, y) == together.pixel(0, 0)) ++cleared;
  EXPECT_LT(cleared, apart.width * apart.height * 3 / 4);
}

}  // namespace
