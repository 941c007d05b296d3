/*
 * Turns finger moves into ink along one stroke and then hands control back to the scene. Each move
 * gives the path constraint a displacement, takes back the pen's new place, and joins it to the
 * last one as ink in the letter's own space. The constraint or a lift near the end leads to
 * moveFinish, which shuts off touch first and then reaches goOn after a delay or a glide.
 */
#include "app/drawalphabet/node/Pen.h"

#include "app/drawalphabet/config/WriteConfigs.h"
#include "app/drawalphabet/node/Alphabet.h"
#include "app/mgr/AudioMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/pinyinCourse/step3/Writing.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Actions.h"

std::shared_ptr<Pen> Pen::create(const Params& params) { return engine::make<Pen>(params); }

Pen::Pen(const Params& params)
    : _main(params.main),
      _gameType(params.gameType),
      _handleNum(params.handleNum),
      _drawNum(params.drawNum),
      _guideDotNum(params.guideDotNum),
      _penPath(params.penPath) {
  Alphabet* letter = _main->_alphabet.get();
  alphabetBox = letter->getBoundingBox();
  setTexture(_penPath);
  setOpacity(0);
  const WriteRecord* record = WriteConfigs::at(_gameType);
  // Stroke numbers start at 1 and the table at 0, so stroke 1 reads entry 0. The points are stored
  // in the letter's space and converted to the scene's, where the pen moves.
  for (engine::Vec2 p : record->checkPos.at(static_cast<std::size_t>(_handleNum - 1))) {
    _moveClass.crtMovePoints.push_back(UiMgr::convertSpace(letter, p, _main));
  }
  // Needs the points above, because it takes the first segment from them.
  _moveClass.getPoint12();
}

void Pen::comeIn() {
  setScale(1.f);
  bindTouch();
}

void Pen::remove() {
  unbindTouch();
  removeFromParent();
}

void Pen::bindTouch() {
  // A second bind is ignored, and a finished stroke cannot be bound again.
  if (listener_ || _isFinish) return;
  listener_ = std::make_shared<engine::TouchListener>();
  listener_->onBegan = [this](const engine::Touch& t) { return onTouchBegan(t); };
  listener_->onMoved = [this](const engine::Touch& t) { onTouchMoved(t); };
  listener_->onEnded = [this](const engine::Touch& t) { onTouchEnded(t); };
  listener_->onCancelled = [this](const engine::Touch& t) { onTouchCancelled(t); };
  engine::EventDispatcher::instance().addTouchListener(listener_, this);
}

void Pen::unbindTouch() {
  // Both remove and moveFinish come here, so a repeated call must do nothing.
  if (!listener_) return;
  engine::EventDispatcher::instance().removeListener(listener_);
  listener_.reset();
  touchId_.reset();
}

engine::Vec2 Pen::inLetter(engine::Vec2 scenePoint) const {
  return UiMgr::convertSpace(_main, scenePoint, _main->_alphabet.get());
}

bool Pen::onTouchBegan(const engine::Touch& touch) {
  if (touchId_) return false;
  _main->closeFingerGuide();
  if (!alphabetBox.containsPoint(touch.location)) return false;
  touchId_ = touch.id;
  _x = touch.location.x;
  _y = touch.location.y;
  // Ink starts at the pen, not at the finger, which may have landed elsewhere in the box.
  _startPos = inLetter(getPosition());
  return true;
}

void Pen::onTouchMoved(const engine::Touch& touch) {
  // An empty touchId_ differs from any id, so events that arrive after unbinding are dropped too.
  if (touchId_ != touch.id) return;
  const float disx = touch.location.x - _x;
  const float disy = touch.location.y - _y;
  _x = touch.location.x;
  _y = touch.location.y;
  _moveClass.iscorner();
  setPosition(_moveClass.judgeDrawMove(getPosition(), disx, disy));
  _nowPos = inLetter(getPosition());
  _main->erasureLine(_startPos, _nowPos);
  _startPos = _nowPos;
  // The judged move may have ended the stroke and stopped the sound, which must not start again.
  // During the stroke, repeated calls do not stack, since playEffect ignores a path it still
  // tracks.
  if (!_isFinish) AudioMgr::playEffect(kWriteSound);
}

void Pen::onTouchEnded(const engine::Touch& touch) {
  if (touchId_ != touch.id) return;
  touchId_.reset();
  AudioMgr::stopEffect();
  if (_isFinish) return;
  // The limit is exclusive: 49 px away finishes the stroke, 50 px does not.
  if (getPosition().distance(endPoint()) < kFinishTolerance) {
    moveFinish(true);
  } else {
    _main->fingerGuideAction();
  }
}

void Pen::onTouchCancelled(const engine::Touch& touch) {
  if (touchId_ != touch.id) return;
  touchId_.reset();
  AudioMgr::stopEffect();
  if (!_isFinish) _main->fingerGuideAction();
}

void Pen::moveFinish(bool manualStop) {
  unbindTouch();
  _isFinish = true;
  _main->closeFingerGuide();
  AudioMgr::stopEffect();
  // Actions on the scene hold the pen, so it outlives its own removal.
  auto self = std::static_pointer_cast<Pen>(shared());
  if (!manualStop) {
    _main->runAction(engine::make<engine::Sequence>(engine::make<engine::DelayTime>(kFinishDelay),
                                                    engine::make<engine::CallFunc>([self] { self->goOn(); })));
    return;
  }
  const engine::Vec2 end = endPoint();
  auto paint = [self] {
    const engine::Vec2 now = self->inLetter(self->getPosition());
    self->_main->erasureLine(self->_startPos, now);
    self->_startPos = now;
  };
  _main->_judgeDrawMove = _main->runAction(engine::make<engine::RepeatForever>(engine::make<engine::Sequence>(
      engine::make<engine::CallFunc>(paint), engine::make<engine::DelayTime>(kPaintInterval))));
  // Glide time follows the distance at constant speed: 45 px at 300 px/s takes 0.15 s.
  runAction(engine::make<engine::Sequence>(engine::make<engine::MoveTo>(getPosition().distance(end) / kGlideSpeed, end),
                                           engine::make<engine::CallFunc>([this, paint] {
                                             // The paint loop repeats for ever, so it is stopped
                                             // here; the last paint then closes the gap left since
                                             // its latest tick, before goOn changes the stroke.
                                             _main->stopAction(_main->_judgeDrawMove);
                                             _main->_judgeDrawMove.reset();
                                             paint();
                                             goOn();
                                           })));
}

void Pen::goOn() {
  if (_main->ended()) return;
  // With three strokes, 1 and 2 load the next one and 3 finishes the writing.
  if (_handleNum < _drawNum) {
    _main->loadNext();
  } else {
    _main->writeFinish();
  }
}
