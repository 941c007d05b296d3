/*
 * Shows a share of a picture, measured from the left or right edge. A rebuild creates at most one
 * of two nodes: a sprite cropped at the percentage, or a nine-slice sprite resized to the shown
 * width. A new picture or a switch of nine-slice goes through rebuild, while changes of
 * percentage, direction or size only adjust the present node in layOut.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/render/Scale9Sprite.h"
#include "engine/ui/CroppedSprite.h"
#include "engine/ui/Pictures.h"

namespace engine::ui {

LoadingBar::LoadingBar() { ignoreContentAdaptWithSize(true); }

LoadingBarPtr LoadingBar::create(const std::string& name, ImageSource source, float percent) {
  auto bar = make<LoadingBar>();
  if (!name.empty()) bar->loadTexture(name, source);
  bar->setPercent(percent);
  return bar;
}

bool LoadingBar::loadTexture(const std::string& name, ImageSource source) {
  // Checked before anything is stored, so a missing picture leaves the bar as it was. The rebuild
  // looks the picture up again by the stored name.
  if (!findPicture(name, source)) return false;
  image_ = name;
  source_ = source;
  rebuild();
  return true;
}

void LoadingBar::rebuild() {
  if (plain_) removeDecor(plain_.get());
  if (sliced_) removeDecor(sliced_.get());
  plain_.reset();
  sliced_.reset();
  SpriteFramePtr frame = findPicture(image_, source_);
  // Switching nine-slice before a picture is loaded ends here with no node; the setting is used by
  // the later load.
  if (!frame) return;
  pictureSize_ = frame->getOriginalSize();
  if (scale9_) {
    sliced_ = make<Scale9Sprite>();
    sliced_->setSpriteFrame(frame);
    sliced_->setCapInsets(insets_);
    addDecor(sliced_);
  } else {
    plain_ = make<CroppedSprite>();
    plain_->setSpriteFrame(frame);
    addDecor(plain_);
  }
  if (isIgnoreContentAdaptWithSize()) setContentSizeFromPicture(pictureSize_);
  // Runs even when the size stayed the same, because the fresh node has no placement or crop yet.
  layOut();
}

void LoadingBar::setPercent(float percent) {
  percent_ = std::clamp(percent, 0.f, 100.f);
  layOut();
}

void LoadingBar::setDirection(Direction direction) {
  direction_ = direction;
  layOut();
}

void LoadingBar::setScale9Enabled(bool enabled) {
  if (scale9_ == enabled) return;
  scale9_ = enabled;
  rebuild();
}

void LoadingBar::setCapInsets(Rect insets) {
  insets_ = insets;
  if (sliced_) sliced_->setCapInsets(insets);
}

void LoadingBar::ignoreContentAdaptWithSize(bool ignore) {
  Widget::ignoreContentAdaptWithSize(ignore);
  // The picture size is empty until a load succeeds, so the constructor's call leaves the content
  // size alone.
  if (ignore && !pictureSize_.empty()) setContentSizeFromPicture(pictureSize_);
}

void LoadingBar::onSizeChanged() { layOut(); }

Rect LoadingBar::getShownRect() const {
  const Size& size = getContentSize();
  // At 25 percent a bar 200 wide shows 50, starting at x 0 when it grows from the left and at 150
  // from the right.
  float width = size.width * percent_ / 100.f;
  return {direction_ == Direction::Right ? size.width - width : 0.f, 0.f, width, size.height};
}

void LoadingBar::layOut() {
  const Size& size = getContentSize();
  bool fromRight = direction_ == Direction::Right;
  if (plain_) {
    plain_->setAnchorPoint({0.f, 0.f});
    plain_->setPosition(0.f, 0.f);
    const Size& picture = plain_->getContentSize();
    // The scale fits the whole picture to the full content size and the crop comes afterwards, so
    // the picture is cut off rather than squeezed as the percentage falls. The check avoids
    // dividing by zero.
    if (!picture.empty()) plain_->setScale(size.width / picture.width, size.height / picture.height);
    plain_->setFraction(percent_ / 100.f, fromRight);
  }
  if (sliced_) {
    Rect shown = getShownRect();
    // At 0 percent the sprite is hidden and keeps its last size, since an empty size is not passed
    // to it.
    sliced_->setVisible(shown.size.width > 0.f);
    sliced_->setAnchorPoint({0.f, 0.f});
    sliced_->setPosition(shown.origin);
    if (!shown.size.empty()) sliced_->setContentSize(shown.size);
  }
}

WidgetPtr LoadingBar::createCloneInstance() const { return make<LoadingBar>(); }

void LoadingBar::copySpecialProperties(const Widget& model) {
  Widget::copySpecialProperties(model);
  const auto* bar = dynamic_cast<const LoadingBar*>(&model);
  if (!bar) return;
  // These come before the load so that it builds the right kind of node at once. The closing
  // setPercent lays it out with the copied direction and percentage.
  scale9_ = bar->scale9_;
  insets_ = bar->insets_;
  direction_ = bar->direction_;
  if (!bar->image_.empty()) loadTexture(bar->image_, bar->source_);
  setPercent(bar->percent_);
}

}  // namespace engine::ui
