#pragma once
// An offscreen canvas that keeps its pixels between frames, shown as a
// picture of its size (anchored at its centre, like a sprite).
//
//   auto canvas = RenderTexture::create(512, 512);   // starts transparent
//   canvas->begin();
//   stamp->setPosition(100, 80);                     // canvas pixels, y up
//   canvas->drawNode(*stamp);
//   canvas->end();
//
// Drawing goes through the director's renderer; with no renderer (headless
// harness) begin/drawNode/end do nothing. With the null renderer they count.
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class RenderTexture;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

class RenderTexture : public Node {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture() override;
  static RenderTexturePtr create(int width, int height);
  std::string_view className() const override { return "RenderTexture"; }

  int pixelsWide() const { return width_; }
  int pixelsHigh() const { return height_; }

  // Opens the canvas: draws go into it until end().
  void begin();
  void beginWithClear(Color4F color);
  // Visits the node (and its children) into the open canvas; the node's
  // position is in canvas pixels. Does nothing unless the canvas is open.
  void drawNode(Node& node);
  void end();
  bool isOpen() const { return open_; }
  // Clears the whole canvas at once (also when it is not open).
  void clear(Color4F color = {0.f, 0.f, 0.f, 0.f});

  // The canvas as a texture (null until a renderer made it).
  TexturePtr getTexture();
  // A new sprite showing the canvas (it follows later drawing).
  std::shared_ptr<Sprite> makeSprite();
  // Straight-alpha pixels, top row first (empty without a GPU renderer).
  Image readPixels();
  bool saveToFile(const std::string& fullPath);

  void draw(Renderer& renderer, const AffineTransform& world) override;

 private:
  Renderer* renderer() const;
  bool ensureTarget(Renderer& r);

  int width_, height_;
  std::unique_ptr<RenderTarget> target_;
  Renderer* targetOwner_ = nullptr;
  bool open_ = false;
};

}  // namespace engine
