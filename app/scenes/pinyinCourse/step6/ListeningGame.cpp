/*
 * Gives listening games their shared timing, sound, animation and scoring helpers. Delays,
 * repeats, taps and end callbacks pass through guard, so a step that arrives after the scene has
 * left or been halted does nothing. A game calls openLayout first, since it fills lesson_, and
 * finishes through playWinThen and endGame. onExit shuts down the timers, actions and sound.
 */
#include "app/scenes/pinyinCourse/step6/ListeningGame.h"

#include <cmath>
#include <memory>
#include <sstream>

#include "app/app/MyApp.h"
#include "app/mgr/AudioMgr.h"
#include "app/mgr/Const.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/pinyinCourse/AnimationWait.h"
#include "app/utils/PushCenter.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace {
constexpr float kWinPause = 2.f;
constexpr float kPromptPoll = 0.1f;
}  // namespace

ListeningGame::ListeningGame(int templetId, int sheet)
    : templetId_(templetId), sheet_(sheet), answers_([this](int score) {
        setAnswerScore(score);
        engine::log::info("lesson " + std::to_string(lesson_.courseId) + ": score " + std::to_string(score));
      }) {}

void ListeningGame::openLayout(const std::string& layout) {
  loadCsbRes(layout);
  showCommonUI();
  lesson_.content = content = CourseMgr::getContent();
  lesson_.courseId = courseId = CourseMgr::getCurCourseId();
  lesson_.courseName = courseName = CourseMgr::CourseTypeName(courseId);
}

void ListeningGame::startMusic() { playStepMusic(templetId_); }

void ListeningGame::addSheet() {
  engine::spriteFrameCache().addSpriteFramesWithFile(ListeningRules::quizSheet(sheet_));
}

ListeningGame::Display ListeningGame::buildDisplay(const std::string& armature, const std::string& data,
                                                   engine::Node* parent) {
  Display display = SkeletonAnimMgr::buildArmatureDisplay(armature, data);
  if (display && parent) parent->addChild(display);
  return display;
}

// Wraps fn so that it runs only while the scene is alive and active. The weak pointer is tested
// first, because after destruction left_ and isHalted may not be touched through this. A call that
// comes during a halt is dropped, not kept for later. The wrapper is non-empty even when fn is
// empty.
std::function<void()> ListeningGame::guard(std::function<void()> fn) {
  std::weak_ptr<const bool> life = life_;
  return [this, life, fn = std::move(fn)] {
    if (life.expired() || left_ || isHalted() || !fn) return;
    fn();
  };
}

// The delay is an action on the scene, so stopAllActions in onExit ends it. It has no key: several
// can run side by side and cannot be stopped one by one.
void ListeningGame::after(float seconds, std::function<void()> fn) {
  runAction(engine::make<engine::Sequence>(engine::make<engine::DelayTime>(seconds),
                                           engine::make<engine::CallFunc>(guard(std::move(fn)))));
}

void ListeningGame::afterKeyed(const std::string& key, float seconds, std::function<void()> fn) {
  scheduler()->scheduleOnce(guard(std::move(fn)), this, seconds, key);
}

void ListeningGame::repeatEvery(const std::string& key, float seconds, std::function<void()> fn) {
  auto tick = guard(std::move(fn));
  // The interval is passed as the first delay too, so a 5-second repeat first fires after 5
  // seconds, not at once.
  scheduler()->schedule([tick](float) { tick(); }, this, seconds, engine::Scheduler::kRepeatForever, seconds, key);
}

void ListeningGame::stopRepeat(const std::string& key) { scheduler()->unschedule(key, this); }

void ListeningGame::whenEnded(const std::string& key, const std::string& sound, std::function<void()> fn) {
  if (!AudioMgr::isPlaying(sound)) {
    fn();
    return;
  }
  repeatEvery(key, kPromptPoll, [this, key, sound, fn] {
    if (AudioMgr::isPlaying(sound)) return;
    // Stopped before fn so that the wait fires once.
    stopRepeat(key);
    fn();
  });
}

void ListeningGame::playEffect(const std::string& path, std::function<void()> onEnd) {
  // An empty onEnd is passed on as empty, since guard would turn it into a callback that does
  // nothing.
  AudioMgr::playEffect(path, onEnd ? guard(std::move(onEnd)) : std::function<void()>{});
}

void ListeningGame::play(const Display& display, const std::string& animation, std::function<void()> onEnd,
                         int times) {
  if (onEnd) {
    playAnimationThen(*this, display, animation, guard(std::move(onEnd)), times);
  } else if (display) {
    SkeletonAnimMgr::playAnimation(display, animation, {}, times);
  }
}

// Gives node's position in the space of mover's parent, ready for a MoveTo or setPosition on
// mover. Both need a parent.
engine::Vec2 ListeningGame::positionFor(const engine::Node* node, const engine::Node* mover) {
  return UiMgr::convertSpace(node->getParent(), node->getPosition(), mover->getParent());
}

// Turns the display's bounding box, given in its parent's space, into the display's own. The size
// is divided by the scale: 120 wide at scale 0.5 becomes 240. Mirrored displays use the absolute
// scale, and a scale of 0 counts as 1 to avoid dividing by zero.
ListeningGame::Box ListeningGame::localBox(const engine::Node* display) {
  const engine::Rect box = display->getCascadeBoundingBox();
  const engine::Vec2 centre = display->getParentToNodeTransform().apply(engine::Vec2{box.getMidX(), box.getMidY()});
  const float sx = display->getScaleX() == 0.f ? 1.f : std::abs(display->getScaleX());
  const float sy = display->getScaleY() == 0.f ? 1.f : std::abs(display->getScaleY());
  return {centre, {box.size.width / sx, box.size.height / sy}};
}

engine::ui::ImageView* ListeningGame::labelOf(engine::Node* option) const {
  // Null passes through here and showLabel, so a missing option is skipped.
  return option ? option->getChildByName<engine::ui::ImageView>("Image_py") : nullptr;
}

void ListeningGame::showLabel(engine::ui::ImageView* label, const std::string& frame) const {
  if (!label) return;
  label->ignoreContentAdaptWithSize(true);
  label->loadTexture(frame, engine::ui::ImageSource::Frame);
  label->setVisible(true);
  label->setLocalZOrder(1);
}

void ListeningGame::onTap(engine::ui::Widget* widget, std::function<void()> fn, bool zoom) {
  UiMgr::addTouchEventListener(widget, [tap = guard(std::move(fn))](engine::ui::Widget*) { tap(); }, zoom);
}

void ListeningGame::scoreQuestion() {
  if (isOver()) return;
  answers_.scoreQuestion();
}

void ListeningGame::pushGameStep() {
  if (isOver()) return;
  theApp().pushCenter->pushEvent(std::string(CustomEvent::UPDATED_GAME_STEP));
}

// Plays the win display, waits two seconds and then calls done. cheer is false when the game has
// already played the cheer, as CrossBridge does.
void ListeningGame::playWinThen(bool cheer, std::function<void()> done) {
  if (cheer) playEffect(kCheer);
  playWin(guard([this, done = std::move(done)] { after(kWinPause, done); }));
}

void ListeningGame::endGame() {
  if (isOver()) return;
  // Closed before completeHandler, so scoring has ended when the scene is reported complete.
  answers_.close();
  completeHandler();
}

void ListeningGame::logQuestion(int number, int count, const std::string& target,
                                const std::vector<std::string>& options) const {
  std::ostringstream line;
  line << "lesson " << lesson_.courseId << ": question " << number << "/" << count << " target " << target
       << " options";
  for (const auto& option : options) line << " " << option;
  engine::log::info(line.str());
}

void ListeningGame::logPick(int place, bool right) const {
  engine::log::info("lesson " + std::to_string(lesson_.courseId) + ": pick " + std::to_string(place) +
                    (right ? " right" : " wrong"));
}

void ListeningGame::onExit() {
  // Set first, so a guarded callback set off by the stops below does nothing. Games that override
  // onExit do their own cleanup and then call this.
  left_ = true;
  answers_.close();
  scheduler()->unscheduleAllForTarget(this);
  stopAllActions();
  AudioMgr::stopEffect();
  BaseCourseTemplet::onExit();
}
