/*
 * Waits for one tap on the letter, inks a cross at its own position through Writing, then has
 * Writing go on or finish. Listening lasts from bindTouch to unbindTouch, and a release unbinds
 * before anything else, so each binding yields at most one tap.
 */
#include "app/drawalphabet/node/GuideFruit.h"

#include "app/drawalphabet/config/WriteConfigs.h"
#include "app/drawalphabet/node/Alphabet.h"
#include "app/scenes/pinyinCourse/step3/Writing.h"
#include "engine/input/EventDispatcher.h"

std::shared_ptr<GuideFruit> GuideFruit::create(Writing* main, const std::string& iconPath, float scale) {
  return engine::make<GuideFruit>(main, iconPath, scale);
}

GuideFruit::GuideFruit(Writing* main, const std::string& iconPath, float scale) : _main(main) {
  loadTexture(iconPath, engine::ui::ImageSource::Frame);
  setScale(scale);
  // The letter must exist by now. Its box is copied once, so later moves or scaling of the letter
  // do not change the touch area.
  alphabetBox = _main->_alphabet->getBoundingBox();
}

void GuideFruit::bindTouch() {
  if (listener_) return;
  listener_ = std::make_shared<engine::TouchListener>();
  listener_->onBegan = [this](const engine::Touch& t) { return onTouchBegan(t); };
  listener_->onEnded = [this](const engine::Touch& t) { onTouchEnded(t); };
  engine::EventDispatcher::instance().addTouchListener(listener_, this);
}

void GuideFruit::unbindTouch() {
  if (!listener_) return;
  engine::EventDispatcher::instance().removeListener(listener_);
  listener_.reset();
  touchId_.reset();
}

void GuideFruit::remove() { removeFromParent(); }

bool GuideFruit::onTouchBegan(const engine::Touch& touch) {
  // Refuses a second finger while the first is held.
  if (touchId_ || !alphabetBox.containsPoint(touch.location)) return false;
  touchId_ = touch.id;
  return true;
}

void GuideFruit::onTouchEnded(const engine::Touch& touch) {
  if (touchId_ != touch.id) return;
  unbindTouch();
  setVisible(false);
  const engine::Vec2 p = getPosition();
  // At (100, 50) the strokes run from (90, 60) to (110, 40) and from (90, 40) to (110, 60).
  _main->erasureLine({p.x - kCross, p.y + kCross}, {p.x + kCross, p.y - kCross});
  _main->erasureLine({p.x - kCross, p.y - kCross}, {p.x + kCross, p.y + kCross});
  const WriteRecord* record = WriteConfigs::at(_main->_gameId);
  // With drawNum 3, a _handleNum of 2 loads the next stroke and 3 finishes; a missing record
  // finishes too.
  if (record && _main->_handleNum < record->drawNum) {
    _main->loadNext();
  } else {
    _main->writeFinish();
  }
}
