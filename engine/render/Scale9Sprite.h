#pragma once
// Nine-slice sprite: the corners keep their size, the edges stretch along one
// axis and the centre along both, to fill the content size.
//
//   auto panel = Scale9Sprite::create("ui/panel.png", Rect{10, 10, 20, 20});
//   panel->setContentSize({300, 120});
//
// Cap insets are the centre rectangle in the picture's pixels (y down, as in
// image editors); an empty rectangle means the middle third of each axis.
#include <memory>
#include <string_view>

#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Scale9Sprite;
using Scale9SpritePtr = std::shared_ptr<Scale9Sprite>;

class Scale9Sprite : public Node {
 public:
  Scale9Sprite();
  static Scale9SpritePtr create(std::string_view file, Rect capInsets = {});
  static Scale9SpritePtr createWithSpriteFrameName(std::string_view frameName, Rect capInsets = {});
  static Scale9SpritePtr createWithSpriteFrame(SpriteFramePtr frame, Rect capInsets = {});

  std::string_view className() const override { return "Scale9Sprite"; }

  // Picture changes keep the content size unless it was never set.
  bool setTexture(std::string_view file);
  bool setSpriteFrame(std::string_view frameName);
  void setSpriteFrame(SpriteFramePtr frame);
  const SpriteFramePtr& getSpriteFrame() const { return frame_; }

  void setCapInsets(Rect insets) { insets_ = insets; }
  const Rect& getCapInsets() const { return insets_; }
  // Size of the picture itself.
  Size getOriginalSize() const;

  // Off: the picture is simply stretched over the content size.
  void setScale9Enabled(bool on) { scale9_ = on; }
  bool isScale9Enabled() const { return scale9_; }

  void setBlendFunc(BlendFunc b) { blend_ = b; }

  void draw(Renderer& renderer, const AffineTransform& world) override;

 private:
  SpriteFramePtr frame_;
  Rect insets_;
  bool scale9_ = true;
  BlendFunc blend_ = BlendFunc::kPremultiplied;
};

}  // namespace engine
