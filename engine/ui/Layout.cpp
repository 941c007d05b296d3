/*
 * Draws a panel's optional colour node and picture as decorations and keeps both covering the
 * content size. The colour setters store their value and rebuild the colour node from all stored
 * settings, while the picture node is replaced on load and altered in place by the slice setters.
 * A size change first refits these nodes, then lets child widgets recompute positions given as
 * fractions.
 */
#include "engine/ui/Layout.h"

#include "engine/render/LayerColor.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/Pictures.h"

namespace engine::ui {

Layout::Layout() { setAnchorPoint({0.f, 0.f}); }

LayoutPtr Layout::create() { return make<Layout>(); }

void Layout::setBackgroundColorType(BackgroundType type) {
  if (bgType_ == type) return;
  bgType_ = type;
  rebuildColorNode();
}

void Layout::setBackgroundColor(Color3B color) {
  bgColor_ = color;
  rebuildColorNode();
}

void Layout::setBackgroundColor(Color3B start, Color3B end) {
  bgStart_ = start;
  bgEnd_ = end;
  rebuildColorNode();
}

void Layout::setBackgroundColorVector(Vec2 direction) {
  bgVector_ = direction;
  rebuildColorNode();
}

void Layout::setBackgroundColorOpacity(std::uint8_t opacity) {
  bgOpacity_ = opacity;
  rebuildColorNode();
}

void Layout::rebuildColorNode() {
  if (colorNode_) {
    removeDecor(colorNode_.get());
    colorNode_.reset();
  }
  // Colours set while there is no type are only stored; they show at the rebuild that follows
  // choosing one.
  if (bgType_ == BackgroundType::None) return;
  // A solid node is made white and gets its colour from the decoration's tint. A gradient carries
  // its own two colours, so its tint stays white and leaves them unchanged.
  Color3B tint = Color3B::WHITE;
  if (bgType_ == BackgroundType::Solid) {
    colorNode_ = LayerColor::create(Color4B{255, 255, 255, 255}, getContentSize());
    tint = bgColor_;
  } else {
    colorNode_ = LayerGradient::create(Color4B{bgStart_}, Color4B{bgEnd_}, bgVector_, getContentSize());
  }
  // Drawn first, below the background picture.
  addDecor(colorNode_, tint, bgOpacity_);
  // A colour node added after the picture would cover it, so the picture is taken off and added
  // again to end up on top.
  if (imageNode_) {
    auto image = imageNode_;
    removeDecor(image.get());
    addDecor(image);
  }
  layOutBackground();
}

bool Layout::setBackgroundImage(const std::string& name, ImageSource source) {
  if (imageNode_) {
    removeDecor(imageNode_.get());
    imageNode_.reset();
  }
  // The old picture is already gone here, so a failed load leaves the panel with neither node nor
  // name, unlike ImageView, which keeps its picture.
  bgImage_.clear();
  if (name.empty()) return true;
  auto image = make<Scale9Sprite>();
  if (!loadPicture(*image, name, source)) return false;
  bgImage_ = name;
  bgSource_ = source;
  image->setScale9Enabled(bgScale9_);
  image->setCapInsets(bgInsets_);
  imageNode_ = image;
  addDecor(imageNode_);
  layOutBackground();
  return true;
}

void Layout::setBackgroundImageScale9Enabled(bool enabled) {
  bgScale9_ = enabled;
  if (imageNode_) imageNode_->setScale9Enabled(enabled);
}

void Layout::setBackgroundImageCapInsets(Rect insets) {
  bgInsets_ = insets;
  if (imageNode_) imageNode_->setCapInsets(insets);
}

Node* Layout::getBackgroundColorNode() const { return colorNode_.get(); }
Node* Layout::getBackgroundImageNode() const { return imageNode_.get(); }

void Layout::layOutBackground() {
  const Size& size = getContentSize();
  if (colorNode_) colorNode_->setContentSize(size);
  if (imageNode_) {
    imageNode_->setAnchorPoint({0.5f, 0.5f});
    // The sprite is anchored at its middle, so a panel of 200 by 100 puts it at (100, 50).
    imageNode_->setPosition(size.width * 0.5f, size.height * 0.5f);
    imageNode_->setContentSize(size);
  }
}

void Layout::onSizeChanged() {
  layOutBackground();
  doLayout();
}

void Layout::doLayout() {
  for (const auto& child : getChildren()) {
    if (auto* widget = dynamic_cast<Widget*>(child.get())) widget->applyPositionPercent();
  }
}

WidgetPtr Layout::createCloneInstance() const { return Layout::create(); }

void Layout::copySpecialProperties(const Widget& model) {
  Widget::copySpecialProperties(model);
  const auto* layout = dynamic_cast<const Layout*>(&model);
  if (!layout) return;
  clipping_ = layout->clipping_;
  bgType_ = layout->bgType_;
  bgColor_ = layout->bgColor_;
  bgStart_ = layout->bgStart_;
  bgEnd_ = layout->bgEnd_;
  bgVector_ = layout->bgVector_;
  bgOpacity_ = layout->bgOpacity_;
  bgScale9_ = layout->bgScale9_;
  bgInsets_ = layout->bgInsets_;
  // The fields above are assigned directly so that the colour node is built once, not once per
  // setter. The picture comes after it and picks up the slice settings already copied.
  rebuildColorNode();
  setBackgroundImage(layout->bgImage_, layout->bgSource_);
}

}  // namespace engine::ui
