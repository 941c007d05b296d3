#pragma once
// The floor of the render benchmark: the same scene drawn with bare OpenGL
// and no scene graph. Every frame it turns each sprite's position, rotation
// and scale into a matrix, transforms its four corners on the CPU into one
// vertex buffer, and draws with one call per texture (the sheet, then one
// texture holding every text). Needs a current OpenGL 3.3 core context.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/RenderScene.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"

namespace bench {

// One frame of the sheet: where its kept pixels sit in the untrimmed
// picture (y up, picture pixels) and the texture coordinates of the kept
// area's corners.
struct FloorFrame {
  float originalWidth = 0, originalHeight = 0;
  float keptX = 0, keptY = 0, keptWidth = 0, keptHeight = 0;
  float u[4] = {}, v[4] = {};  // bottom-left, bottom-right, top-left, top-right
};

struct FloorScene {
  engine::Image sheet;  // premultiplied
  std::vector<std::string> frameNames;
  std::vector<FloorFrame> frames;
  std::vector<SpriteSpec> sprites;
  std::vector<LabelSpec> labels;
  std::vector<engine::Image> labelBitmaps;  // premultiplied, one per label
};

class GlFloor {
 public:
  // Null with a message when the shader does not build.
  static std::unique_ptr<GlFloor> create(FloorScene scene, std::string& error);
  ~GlFloor();
  GlFloor(const GlFloor&) = delete;
  GlFloor& operator=(const GlFloor&) = delete;

  // Clears and draws one frame (the caller swaps).
  void drawFrame();
  int drawCallsPerFrame() const { return 2; }
  std::size_t quadsPerFrame() const { return scene_.sprites.size() + scene_.labels.size(); }

 private:
  explicit GlFloor(FloorScene scene) : scene_(std::move(scene)) {}
  struct TextSlot {
    float width, height;
    float u0, v0, u1, v1;
  };
  FloorScene scene_;
  std::vector<int> spriteFrames_;  // index into scene_.frames per sprite
  std::vector<TextSlot> textSlots_;
  std::vector<engine::Vertex> vertices_;
  std::uint32_t program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, sheetTexture_ = 0, textTexture_ = 0;
  int mvpLocation_ = -1;
};

}  // namespace bench
