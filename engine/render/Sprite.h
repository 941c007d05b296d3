#pragma once
// A node showing one picture (a sprite frame). Its content size is the
// frame's untrimmed size; trimmed pixels are placed where they were cut from.
//
//   auto s = Sprite::create("ui/bg.png");              // a file
//   auto f = Sprite::createWithSpriteFrameName("ty_fanhui.png");  // a loaded sheet's frame
//
// A missing file or frame logs an error and gives an empty sprite (draws
// nothing, size 0) rather than null.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

class Sprite : public Node {
 public:
  Sprite();
  static SpritePtr create();
  static SpritePtr create(std::string_view file);
  static SpritePtr createWithSpriteFrameName(std::string_view frameName);
  static SpritePtr createWithSpriteFrame(SpriteFramePtr frame);
  static SpritePtr createWithTexture(TexturePtr texture);
  // A region of a texture, in texture pixels (y down).
  static SpritePtr createWithTexture(TexturePtr texture, Rect rect, bool rotated = false);

  std::string_view className() const override { return "Sprite"; }

  // Replace the picture; the content size follows. False (and the picture
  // unchanged) after logging when the file or frame is missing.
  bool setTexture(std::string_view file);
  void setTexture(TexturePtr texture);
  bool setSpriteFrame(std::string_view frameName);
  void setSpriteFrame(SpriteFramePtr frame);
  // Shows a region of the current texture (texture pixels, y down).
  void setTextureRect(Rect rect, bool rotated = false);

  const SpriteFramePtr& getSpriteFrame() const { return frame_; }
  TexturePtr getTexture() const;
  bool hasPicture() const { return frame_ != nullptr; }

  void setFlippedX(bool f);
  void setFlippedY(bool f);
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }

  void setBlendFunc(BlendFunc b) { blend_ = b; }
  BlendFunc getBlendFunc() const { return blend_; }

  void setContentSize(Size s) override;
  void draw(Renderer& renderer, const AffineTransform& world) override;

 private:
  // Corners (bl, br, tl, tr) in node space with their texture coordinates:
  // kept from one draw to the next until the frame, a flip or the size changes.
  struct Corners {
    Vec2 position[4];
    Vec2 uv[4];
  };
  void refreshCorners();

  SpriteFramePtr frame_;
  Corners corners_;
  bool cornersValid_ = false;
  // The vertex colour, valid while the displayed colour epoch stays.
  Color4B color_;
  std::uint64_t colorEpoch_ = 0;
  bool flipX_ = false;
  bool flipY_ = false;
  BlendFunc blend_ = BlendFunc::kPremultiplied;
};

}  // namespace engine
