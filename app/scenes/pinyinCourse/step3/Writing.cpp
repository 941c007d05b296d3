/*
 * Runs one tracing lesson from a WriteRecord, from the demonstration through two writing passes to
 * the end of the step. After playDemonstration(), initWrite() builds the letter, guide dots, pen
 * and ink canvas for stroke 1, and dotShow() brings in the dots and the pen. loadNext() puts the
 * next stroke on the same letter, and writeFinish() closes a pass, leading back to initWrite() or
 * on to secondPassEnd(). _handleNum, counted from 1, picks the stroke's data, and writeCnt tells
 * the passes apart.
 */
#include "app/scenes/pinyinCourse/step3/Writing.h"

#include <stdexcept>

#include "app/drawalphabet/node/Alphabet.h"
#include "app/drawalphabet/node/GuideFruit.h"
#include "app/drawalphabet/node/Pen.h"
#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/pinyinCourse/AnimationWait.h"
#include "app/utils/PinyinNames.h"
#include "engine/base/Log.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"

namespace {

using engine::make;

constexpr const char* kMusic = "sound/courseBgm/xie.ogg";
constexpr const char* kFinger = "pinyinCourse/step3/writing/common/finger.png";
constexpr const char* kGridFolder = "pinyinCourse/step3/writing/common/4xian3ge/";
constexpr const char* kBeforeGrid = "pinyinCourse/step3/writing/common/before_4_3.ogg";
constexpr const char* kLineGrid = "pinyinCourse/step3/writing/common/lineGrid.ogg";
constexpr engine::Color3B kSmallLetterTint{130, 116, 213};
constexpr float kGridPause = 3.5f;
constexpr float kHandSpeed = 1000.f;
constexpr int kLineZ = 60;
constexpr int kCanvasZ = 50000;
constexpr int kPenZ = 10;
constexpr int kHandZ = 20;

// Gives the text used in the brush file name: a string as it is, 3 or 3.0 as "3", and 2.5 as its
// JSON text "2.5".
std::string brushEntry(const engine::codec::Json& entry) {
  if (entry.is_string()) return entry.get<std::string>();
  const double v = entry.get<double>();
  return v == static_cast<long long>(v) ? std::to_string(static_cast<long long>(v)) : entry.dump();
}

}  // namespace

std::shared_ptr<BaseScene> Writing::create(const Args&) { return make<Writing>(); }

Writing::Writing() {
  // Start-up reads the table with the lesson tables; a run that skipped it
  // reads the packaged one now.
  if (!WriteConfigs::loaded()) WriteConfigs::load();
  _gameId = WriteConfigs::positionFor(CourseMgr::getStudyOrdeId());
  record_ = WriteConfigs::at(_gameId);
  if (record_) {
    spellChar_ = record_->spellChar;
    writeColor = record_->writeColor;
  } else {
    engine::log::error("描红记录不可用: " + WriteConfigs::problemAt(_gameId));
  }
  writeLetterPath_ = std::string(kFolder) + "drawLetter/" + spellChar_ + ".png";
  gridLetterPath_ = std::string(kFolder) + "gridLetter/" + spellChar_ + ".png";

  loadCsbRes(kLayout);
  showCommonUI();
  playStepMusic(kTempletId);
  if (auto* bg2 = field("Panel_bg2")) bg2->setOpacity(0);
  if (!record_) return;

  const std::string demo = std::string(kFolder) + "demonstrate/" + spellChar_ + "/" + spellChar_ + "_xie/";
  const std::string demoName = spellChar_ + "_xie";
  SkeletonAnimMgr::loadDatas({{demo + demoName + "_ske.json", demo + demoName + "_tex.json", demoName},
                              {std::string(kGridFolder) + "4xian3ge_ske.json",
                               std::string(kGridFolder) + "4xian3ge_tex.json", "4xian3ge"}});
  engine::Node* letterNode = field("Node_letter");
  autoWrite = SkeletonAnimMgr::buildArmatureDisplay(demoName, demoName);
  if (autoWrite) letterNode->addChild(autoWrite);
  letterNode->setVisible(false);
  xian3ge = SkeletonAnimMgr::buildArmatureDisplay("4xian3ge", "4xian3ge");
  if (xian3ge) {
    xian3ge->setVisible(false);
    letterNode->addChild(xian3ge);
  }
}

// Wraps a continuation so that it runs only if, at the time of the call, the scene is alive,
// running and not ended. The scene is held weakly, so a pending callback does not keep it alive;
// as the check comes first, continuations may capture a plain this.
std::function<void()> Writing::guarded(std::function<void()> then) {
  std::weak_ptr<engine::Node> self = shared();
  return [self, then = std::move(then)] {
    auto scene = self.lock();
    if (!scene || !scene->isRunning() || static_cast<Writing*>(scene.get())->ended()) return;
    then();
  };
}

// Applies guarded() itself, so callers pass a bare lambda. The delay is an action of the scene,
// which onExit() cancels.
void Writing::after(float seconds, std::function<void()> then) {
  runAction(make<engine::Sequence>(make<engine::DelayTime>(seconds), make<engine::CallFunc>(guarded(std::move(then)))));
}

std::string Writing::voice(int n) const { return std::string(kFolder) + "ogg/" + spellChar_ + "/" + std::to_string(n) + ".ogg"; }

void Writing::onEnterTransitionFinish() {
  BaseCourseTemplet::onEnterTransitionFinish();
  if (!record_) {
    finish();
    return;
  }
  // The sprite is made just to test the file: the same picture serves as the traced letter and as
  // the stencil for the ink.
  if (!engine::Sprite::create(writeLetterPath_)->hasPicture()) {
    engine::log::error("描红字母图片缺失: " + writeLetterPath_);
    finish();
    return;
  }
  writeCnt = 0;
  field("Node_letter")->setVisible(true);
  field("Panel_line")->setVisible(false);
  showSmallLetters();
  playDemonstration();
}

void Writing::showSmallLetters() {
  for (int k = 0; k < kSmallLetters; ++k) {
    auto* small = field<engine::ui::ImageView>("a_" + std::to_string(k));
    if (!small) continue;
    small->loadTexture(gridLetterPath_);
    small->setColor(kSmallLetterTint);
    small->setVisible(_gameId <= kLastWithSmallLetters);
  }
}

// Each nested step waits for the one around it: start0, voice 1, start1 with voice 2 beside it,
// voice 3, then the fade and the first pass. The end of voice 2 is not awaited; the end of start1
// moves things on.
void Writing::playDemonstration() {
  playAnimationThen(*this, autoWrite, "start0", guarded([this] {
    AudioMgr::playEffect(voice(1), guarded([this] {
      AudioMgr::playEffect(voice(2));
      playAnimationThen(*this, autoWrite, "start1", guarded([this] {
        AudioMgr::playEffect(voice(3), guarded([this] {
          field("Panel_bg1")->runAction(make<engine::FadeOut>(0.6f));
          field("Panel_bg2")->runAction(make<engine::FadeIn>(0.6f));
          initWrite();
        }));
      }));
    }));
  }));
}

void Writing::voiceTone() { AudioMgr::playEffect(PinyinNames::plainSound(content, courseName)); }

// Must run again whenever _handleNum changes. A single number serves every stroke; an array holds
// one entry per stroke, so [1, 2] gives dot2.png for stroke 2. Any other type, a bare string
// included, throws.
void Writing::parsePenPath() {
  const engine::codec::Json& type = record_->penType;
  std::string entry;
  if (type.is_number()) {
    entry = brushEntry(type);
  } else if (type.is_array()) {
    entry = brushEntry(type.at(static_cast<std::size_t>(_handleNum - 1)));
  } else {
    throw std::runtime_error(kPenTypeError);
  }
  penPath = std::string(kFolder) + "pen/dot" + entry + ".png";
}

// Both passes start here, at stroke 1. The order matters: penPath and _guideDotNum must be set
// before loadPen() passes them on, and _alphabet must exist before the dots and the canvas are
// attached to it.
void Writing::initWrite() {
  _handleNum = 1;
  parsePenPath();
  if (autoWrite) autoWrite->setVisible(false);
  loadAlphabet();
  loadFruitDot();
  loadPen();
  loadLineDraw();
  _alphabet->scaleComeIn(guarded([this] { after(0.1f, [this] { dotShow(); }); }));
}

void Writing::loadAlphabet() {
  auto& director = engine::Director::instance();
  const engine::Size visible = director.getVisibleSize();
  _alphabet = Alphabet::create({this, spellChar_, spellChar_, _gameId, record_->drawPoint, writeLetterPath_});
  _alphabet->setAnchorPoint({0.5f, 0.5f});
  _alphabet->setPosition(director.getVisibleOrigin() + engine::Vec2{visible.width / 2, visible.height / 2});
  addChild(_alphabet);
}

void Writing::loadFruitDot() {
  AudioMgr::stopEffect();
  _fruitDot.clear();
  const auto& points = record_->starPos.at(static_cast<std::size_t>(_handleNum - 1));
  _guideDotNum = static_cast<int>(points.size());
  const std::string frame = "write/00" + std::to_string(record_->fruit.type) + ".png";
  for (engine::Vec2 p : points) {
    auto dot = engine::ui::ImageView::create(frame, engine::ui::ImageSource::Frame);
    dot->setScale(record_->fruit.scale);
    dot->setOpacity(0);
    dot->setPosition(p);
    _alphabet->addChild(dot);
    _fruitDot.push_back(dot);
  }
}

void Writing::loadPen() {
  _pen = Pen::create({this, _gameId, _handleNum, record_->drawNum, _guideDotNum, penPath});
  const engine::Vec2 first = record_->checkPos.at(static_cast<std::size_t>(_handleNum - 1)).front();
  // checkPos is in the letter's coordinates, but the pen is a child of the scene, so the point is
  // converted.
  _pen->setPosition(UiMgr::convertSpace(_alphabet.get(), first, this));
  _pen->setScale(0.f);
  addChild(_pen, kPenZ);
}

// The canvas lasts for a whole pass: loadNext() leaves it alone, so ink from earlier strokes stays
// until writeFinish() removes it.
void Writing::loadLineDraw() {
  auto stencil = engine::Sprite::create(writeLetterPath_);
  stencil->setAnchorPoint({0.f, 0.f});
  _lineClip = engine::ClippingNode::create(stencil);
  _lineClip->setAnchorPoint({0.f, 0.f});
  _lineClip->setInverted(false);
  _lineClip->setAlphaThreshold(0.05f);
  _alphabet->addChild(_lineClip, kLineZ);
  const engine::Size size = _alphabet->getContentSize();
  _renderTexture = engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
  _renderTexture->setPosition({size.width / 2, size.height / 2});
  _lineClip->addChild(_renderTexture, kCanvasZ);
}

void Writing::dotShow() {
  for (std::size_t i = 0; i < _fruitDot.size(); ++i) {
    // Dots appear in turn, 0.15 s apart. With five dots the last waits 0.75 s and fades in for 0.2
    // s, so the hand and the pen start after 0.95 s.
    const int k = static_cast<int>(i) + 1;
    std::vector<engine::FiniteTimeActionPtr> steps{make<engine::DelayTime>(0.15f * static_cast<float>(k)),
                                                   make<engine::FadeIn>(0.2f)};
    if (k == _guideDotNum) {
      steps.push_back(make<engine::CallFunc>(guarded([this] {
        if (!_pen) return;
        fingerGuideAction();
        _pen->comeIn();
      })));
    }
    _fruitDot[i]->runAction(make<engine::Sequence>(std::move(steps)));
  }
}

void Writing::deleteFruitAndDot() {
  if (_pen) {
    _pen->remove();
    _pen.reset();
  }
  for (auto& dot : _fruitDot) dot->removeFromParent();
  _fruitDot.clear();
}

// Paints brush stamps into the canvas every 3 units along the segment: a length of 10 gives stamps
// at 0, 3, 6 and 9. Drawing has to stay between begin() and end().
void Writing::erasureLine(engine::Vec2 startPos, engine::Vec2 endPos) {
  if (!_renderTexture) return;
  _renderTexture->begin();
  const float d = startPos.distance(endPos);
  // A zero length would make i / d divide by zero, so two equal points leave no ink.
  if (d > 0.f) {
    for (float i = 0.f; i <= d; i += kStampStep) {
      auto stamp = engine::Sprite::create(penPath);
      stamp->setColor(writeColor);
      stamp->setPosition(startPos + (endPos - startPos) * (i / d));
      _renderTexture->drawNode(*stamp);
      ++paintedStamps;
    }
  }
  _renderTexture->end();
}

void Writing::fingerGuideAction() {
  if (_fingerGuide || !_pen) return;
  const std::size_t index = _pen->_moveClass.currentPointIndex;
  // The points are refilled only when there is no hand, so closeFingerGuide() must have dropped
  // the old one before a new stroke's points are taken.
  if (!_hand) {
    guidePoints.clear();
    for (engine::Vec2 p : record_->starPos.at(static_cast<std::size_t>(_handleNum - 1))) {
      guidePoints.push_back(UiMgr::convertSpace(_alphabet.get(), p, this));
    }
    _hand = engine::ui::ImageView::create(kFinger);
    _hand->setAnchorPoint({0.33f, 0.9f});
    _hand->setPosition(guidePoints.at(index - 1));
    addChild(_hand, kHandZ);
  }
  _posTable = guidePoints;
  _guideNum = index;
  const float cycle = 0.13f * static_cast<float>(guidePoints.size()) + 3.f;
  auto hand = _hand;
  _fingerGuide = runAction(make<engine::RepeatForever>(make<engine::Sequence>(
      make<engine::CallFunc>([this, hand] {
        hand->runAction(make<engine::Sequence>(make<engine::FadeIn>(0.3f), make<engine::CallFunc>([this] { handMove(); })));
      }),
      make<engine::DelayTime>(cycle))));
}

// Advances one point per call and calls itself at the end of each glide: from point 1 of 4 it
// visits 2, 3 and 4, then fades out. Dividing the distance by kHandSpeed keeps the pace even, so
// 250 units take 0.25 s.
void Writing::handMove() {
  if (!_hand) return;
  ++_guideNum;
  if (_guideNum > _posTable.size()) return;
  const engine::Vec2 target = _posTable[_guideNum - 1];
  const float time = _hand->getPosition().distance(target) / kHandSpeed;
  auto hand = _hand;
  hand->runAction(make<engine::Sequence>(make<engine::MoveTo>(time, target), make<engine::CallFunc>([this, hand] {
    if (_guideNum < _posTable.size()) {
      handMove();
      return;
    }
    hand->runAction(make<engine::Sequence>(make<engine::FadeOut>(0.5f), make<engine::CallFunc>([this, hand] {
      // The hand goes back to the point the pen has reached, not to the start, so the next cycle
      // shows the rest of the stroke.
      const std::size_t index = _pen ? _pen->_moveClass.currentPointIndex : 1;
      hand->setPosition(_posTable.at(index - 1));
      _guideNum = index;
    })));
  })));
}

// The loop runs on the scene and the glides on the hand, so both have to be stopped. Clearing the
// pointers lets fingerGuideAction() start afresh.
void Writing::closeFingerGuide() {
  if (_fingerGuide) stopAction(_fingerGuide);
  if (_hand) {
    _hand->stopAllActions();
    _hand->removeFromParent();
  }
  _fingerGuide.reset();
  _hand.reset();
}

// Call only while another stroke remains, since the raised _handleNum is used at once to index the
// record.
void Writing::loadNext() {
  ++_handleNum;
  parsePenPath();
  // Has to come before new dots are made: loadFruitDot() empties the list without detaching its
  // nodes.
  deleteFruitAndDot();
  const auto index = static_cast<std::size_t>(_handleNum - 1);
  // More than one check point means a stroke to follow with the pen; otherwise it is a dot to tap,
  // which gets a GuideFruit and no pen.
  if (record_->checkPos.at(index).size() > 1) {
    loadFruitDot();
    loadPen();
  } else {
    auto target = GuideFruit::create(this, "write/00" + std::to_string(record_->fruit.type) + ".png",
                                     record_->fruit.scale);
    target->setPosition(record_->starPos.at(index).front());
    target->setOpacity(255);
    _alphabet->addChild(target);
    target->bindTouch();
    _fruitDot.push_back(target);
  }
  dotShow();
}

void Writing::writeFinish() {
  AudioMgr::stopEffect();
  voiceTone();
  if (_renderTexture) {
    _renderTexture->setVisible(false);
    _renderTexture->removeFromParent();
    _renderTexture.reset();
  }
  deleteFruitAndDot();
  _alphabet->setColor(writeColor);
  ++writeCnt;
  auto letter = _alphabet;
  if (writeCnt == 1) {
    letter->bounceEffect(guarded([this, letter] {
      letter->scaleLeave(guarded([this] {
        if (_gameId <= kLastWithGridDemo) {
          gridDemonstration();
          return;
        }
        initWrite();
        // Comes after initWrite(), whose loadFruitDot() stops the playing effect and would cut
        // this voice off.
        AudioMgr::playEffect(voice(4));
      }));
    }));
    return;
  }
  // In the second pass the letter bounces twice and leaves before secondPassEnd() runs, while the
  // grid letter below is prepared at once.
  letter->setEyeVisible(true);
  letter->bounceEffect(guarded([this, letter] {
    letter->bounceEffect(guarded([this, letter] { letter->scaleLeave(guarded([this] { secondPassEnd(); })); }));
  }));
  auto* grid = field<engine::ui::ImageView>("Image_letter");
  grid->loadTexture(gridLetterPath_);
  grid->ignoreContentAdaptWithSize(true);
  grid->setColor(writeColor);
  grid->setPositionY(record_->lineGridPosY.value_or(WriteConfigs::kDefaultGridY));
}

// Plays the opening sound, then start0 with the grid sound, waits 3.5 s and plays voice 4; the
// second pass begins when that voice ends.
void Writing::gridDemonstration() {
  if (xian3ge) xian3ge->setVisible(true);
  field("Panel_bg2")->setOpacity(255);
  if (xian3ge) SkeletonAnimMgr::playAnimation(xian3ge, "start1");
  AudioMgr::resetSyncEffect();
  AudioMgr::playEffect(kBeforeGrid, guarded([this] {
    AudioMgr::playEffect(kLineGrid);
    playAnimationThen(*this, xian3ge, "start0", guarded([this] {
      after(kGridPause, [this] {
        AudioMgr::stopEffect();
        AudioMgr::playEffect(voice(4), guarded([this] {
          initWrite();
          if (xian3ge) xian3ge->setVisible(false);
        }));
      });
    }));
  }));
}

void Writing::secondPassEnd() {
  _alphabet->setEyeVisible(false);
  field("Panel_line")->setVisible(true);
  voiceTone();
  after(kEndDelay, [this] { completeHandler(); });
}

// Stopping the scene's actions ends the hand loop and the delays made by after(); the skeleton
// animations and the sound are stopped separately.
void Writing::onExit() {
  stopAllActions();
  if (autoWrite) SkeletonAnimMgr::stopAnimations(autoWrite);
  if (xian3ge) SkeletonAnimMgr::stopAnimations(xian3ge);
  AudioMgr::stopEffect();
  BaseCourseTemplet::onExit();
}
