/*
 * Shows a value from 0 to 100 as a ball on a bar and lets a touch set it. setPercent() clamps the
 * value into percent_, and layOut() places bar, progress picture and balls from it and the content
 * size. Touches go through slideTo(), which also tells the listener, whereas setPercent() on its
 * own sends nothing.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/render/Scale9Sprite.h"
#include "engine/ui/CroppedSprite.h"
#include "engine/ui/Pictures.h"

namespace engine::ui {
namespace {
// Indices into ballNodes_ and balls_, in the order of names in loadSlidBallTextures().
constexpr int kNormal = 0, kPressed = 1, kDisabled = 2;
}

Slider::Slider() {
  ignoreContentAdaptWithSize(true);
  setTouchEnabled(true);
}

SliderPtr Slider::create() { return make<Slider>(); }

bool Slider::loadBarTexture(const std::string& name, ImageSource source) {
  auto node = make<Scale9Sprite>();
  // Loaded before the old node goes, so a missing picture leaves the slider as it was.
  if (!loadPicture(*node, name, source)) return false;
  if (barNode_) removeDecor(barNode_.get());
  bar_ = {name, source};
  barNode_ = node;
  addDecor(barNode_);
  // Keep the drawing order: bar, progress, ball.
  if (progressNode_) {
    auto progress = progressNode_;
    removeDecor(progress.get());
    addDecor(progress);
  }
  for (auto& ball : ballNodes_) {
    if (!ball) continue;
    auto keep = ball;
    removeDecor(keep.get());
    addDecor(keep);
  }
  if (isIgnoreContentAdaptWithSize()) setContentSizeFromPicture(node->getOriginalSize());
  layOut();
  return true;
}

bool Slider::loadProgressBarTexture(const std::string& name, ImageSource source) {
  SpriteFramePtr frame = findPicture(name, source);
  if (!frame) return false;
  if (progressNode_) removeDecor(progressNode_.get());
  progress_ = {name, source};
  progressNode_ = make<CroppedSprite>();
  progressNode_->setSpriteFrame(frame);
  addDecor(progressNode_);
  for (auto& ball : ballNodes_) {
    if (!ball) continue;
    auto keep = ball;
    removeDecor(keep.get());
    addDecor(keep);
  }
  layOut();
  return true;
}

// An empty name leaves that state's ball alone; a missing picture makes the result false, but the
// other states still load.
bool Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, ImageSource source) {
  const std::string* names[3] = {&normal, &pressed, &disabled};
  bool ok = true;
  for (int i = 0; i < 3; ++i) {
    if (names[i]->empty()) continue;
    auto node = make<Scale9Sprite>();
    if (!loadPicture(*node, *names[i], source)) {
      ok = false;
      continue;
    }
    if (ballNodes_[i]) removeDecor(ballNodes_[i].get());
    balls_[i] = {*names[i], source};
    ballNodes_[i] = node;
    node->setScale9Enabled(false);
    addDecor(node);
  }
  layOut();
  // Nodes may have been replaced, so the visible one is chosen again, with disabled taking
  // precedence over pressed.
  showBall(!isBright() ? kDisabled : isHighlighted() ? kPressed : kNormal);
  return ok;
}

void Slider::setPercent(float percent) {
  percent_ = std::clamp(percent, 0.f, 100.f);
  layOut();
}

// On a slider of 300 by 20 at 25 percent this is (75, 10), in the slider's own space.
Vec2 Slider::getBallPosition() const {
  const Size& size = getContentSize();
  return {size.width * percent_ / 100.f, size.height * 0.5f};
}

void Slider::layOut() {
  const Size& size = getContentSize();
  if (barNode_) {
    barNode_->setAnchorPoint({0.5f, 0.5f});
    barNode_->setPosition(size.width * 0.5f, size.height * 0.5f);
    barNode_->setContentSize(size);
  }
  if (progressNode_) {
    const Size& picture = progressNode_->getContentSize();
    progressNode_->setAnchorPoint({0.f, 0.f});
    progressNode_->setPosition(0.f, 0.f);
    // Stretched to the slider's full size: a 200 wide picture on a 300 wide slider gets 1.5. An
    // empty picture is skipped to avoid dividing by zero.
    if (!picture.empty()) progressNode_->setScale(size.width / picture.width, size.height / picture.height);
    progressNode_->setFraction(percent_ / 100.f, false);
  }
  for (auto& ball : ballNodes_) {
    if (!ball) continue;
    ball->setAnchorPoint({0.5f, 0.5f});
    ball->setPosition(getBallPosition());
  }
}

void Slider::showBall(int state) {
  // A state without its own ball falls back to the normal one; without that either, none shows.
  int use = ballNodes_[state] ? state : kNormal;
  for (int i = 0; i < 3; ++i) {
    if (ballNodes_[i]) ballNodes_[i]->setVisible(i == use);
  }
}

void Slider::onPressStateChangedToNormal() { showBall(kNormal); }
void Slider::onPressStateChangedToPressed() { showBall(kPressed); }
void Slider::onPressStateChangedToDisabled() { showBall(kDisabled); }

void Slider::onSizeChanged() { layOut(); }

bool Slider::hitTest(Vec2 worldPoint) const {
  if (Widget::hitTest(worldPoint)) return true;
  // The ball can stick out of the bar: one of 40 by 40 at 0 percent on a 300 by 20 slider covers x
  // from -20 to 20 and y from -10 to 30. The normal ball's size counts in every state.
  const auto& ball = ballNodes_[kNormal];
  if (!ball) return false;
  AffineTransform toWorld = getNodeToWorldTransform();
  if (toWorld.determinant() == 0.f) return false;
  Vec2 p = toWorld.inverted().apply(worldPoint);
  Size s = ball->getContentSize();
  Vec2 c = getBallPosition();
  return Rect{c.x - s.width * 0.5f, c.y - s.height * 0.5f, s.width, s.height}.containsPoint(p);
}

// A touch at x = 75 on a width of 300 gives 25; one past an end is clamped by setPercent().
// PercentChanged is sent even when the value stays the same.
void Slider::slideTo(Vec2 worldPoint) {
  float width = getContentSize().width;
  if (width <= 0.f) return;
  setPercent(convertToNodeSpace(worldPoint).x / width * 100.f);
  send(SliderEventType::PercentChanged);
}

void Slider::send(SliderEventType type) {
  if (sliderCallback_) {
    SliderCallback callback = sliderCallback_;
    callback(this, type);
  }
}

// The ball jumps to the finger at once, so PercentChanged comes before SlideBallDown.
bool Slider::onTouchBegan(const Touch& touch) {
  if (!Widget::onTouchBegan(touch)) return false;
  slideTo(touch.location);
  send(SliderEventType::SlideBallDown);
  return true;
}

void Slider::onTouchMoved(const Touch& touch) {
  Widget::onTouchMoved(touch);
  slideTo(touch.location);
}

void Slider::onTouchEnded(const Touch& touch) {
  Widget::onTouchEnded(touch);
  send(SliderEventType::SlideBallUp);
}

// The value reached by the drag is kept, not put back.
void Slider::onTouchCancelled(const Touch& touch) {
  Widget::onTouchCancelled(touch);
  send(SliderEventType::SlideBallCancel);
}

WidgetPtr Slider::createCloneInstance() const { return Slider::create(); }

// Pictures are loaded again by name, so the copy gets nodes of its own.
void Slider::copySpecialProperties(const Widget& model) {
  Widget::copySpecialProperties(model);
  const auto* slider = dynamic_cast<const Slider*>(&model);
  if (!slider) return;
  if (!slider->bar_.name.empty()) loadBarTexture(slider->bar_.name, slider->bar_.source);
  if (!slider->progress_.name.empty()) loadProgressBarTexture(slider->progress_.name, slider->progress_.source);
  const auto& b = slider->balls_;
  loadSlidBallTextures(b[0].name, b[1].name, b[2].name, b[0].source);
  sliderCallback_ = slider->sliderCallback_;
  setPercent(slider->percent_);
}

}  // namespace engine::ui
