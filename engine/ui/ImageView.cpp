/*
 * Shows one picture through a single nine-slice sprite attached as a decoration, and keeps the
 * sprite's size in step with the widget's. A load builds a new sprite, gives it the stored slice
 * settings, lets the widget take the picture's size if it is set to follow it, and then stretches
 * the sprite over the resulting size. Later size changes reach layOut through onSizeChanged.
 */
#include "engine/ui/ImageView.h"

#include "engine/render/Scale9Sprite.h"
#include "engine/ui/Pictures.h"

namespace engine::ui {

ImageView::ImageView() { ignoreContentAdaptWithSize(true); }

ImageViewPtr ImageView::create() { return make<ImageView>(); }

ImageViewPtr ImageView::create(const std::string& name, ImageSource source) {
  auto view = make<ImageView>();
  view->loadTexture(name, source);
  return view;
}

bool ImageView::loadTexture(const std::string& name, ImageSource source) {
  // The new sprite is filled before the old one is touched, so a failed load changes neither the
  // node nor the stored name and source.
  auto node = make<Scale9Sprite>();
  if (!loadPicture(*node, name, source)) return false;
  if (renderer_) removeDecor(renderer_.get());
  node->setScale9Enabled(scale9_);
  node->setCapInsets(insets_);
  renderer_ = node;
  image_ = name;
  source_ = source;
  addDecor(renderer_);
  adaptSizeToPicture();
  // Needed even after the size step above: with a fixed size that step does nothing, and the new
  // sprite would stay unplaced.
  layOut();
  return true;
}

void ImageView::setScale9Enabled(bool enabled) {
  scale9_ = enabled;
  if (renderer_) renderer_->setScale9Enabled(enabled);
}

void ImageView::setCapInsets(Rect insets) {
  insets_ = insets;
  if (renderer_) renderer_->setCapInsets(insets);
}

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
  Widget::ignoreContentAdaptWithSize(ignore);
  adaptSizeToPicture();
}

void ImageView::adaptSizeToPicture() {
  if (isIgnoreContentAdaptWithSize() && renderer_) setContentSizeFromPicture(renderer_->getOriginalSize());
}

void ImageView::onSizeChanged() { layOut(); }

void ImageView::layOut() {
  if (!renderer_) return;
  const Size& size = getContentSize();
  renderer_->setAnchorPoint({0.5f, 0.5f});
  renderer_->setPosition(size.width * 0.5f, size.height * 0.5f);
  renderer_->setContentSize(size);
}

WidgetPtr ImageView::createCloneInstance() const { return ImageView::create(); }

void ImageView::copySpecialProperties(const Widget& model) {
  Widget::copySpecialProperties(model);
  const auto* view = dynamic_cast<const ImageView*>(&model);
  if (!view) return;
  // Set before the load, which passes both on to the new sprite.
  scale9_ = view->scale9_;
  insets_ = view->insets_;
  if (!view->image_.empty()) loadTexture(view->image_, view->source_);
}

}  // namespace engine::ui
