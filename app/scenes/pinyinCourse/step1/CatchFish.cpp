/*
 * Runs a game in which fish swim between the screen edges and are caught by tapping. The
 * constructor builds the scene and schedules the mover, while taps count only after
 * onEnterTransitionFinish sets isCanTounch. A tap closes that gate and plays the cannon, then the
 * catch animation of that fish, whose end raises cnt and opens the gate again. The last catch
 * schedules completeHandler. face keeps the mirroring of fish and letter in step with the swimming
 * direction, at building and at each turn.
 */
#include "app/scenes/pinyinCourse/step1/CatchFish.h"

#include <cmath>

#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/pinyinCourse/AnimationWait.h"
#include "app/scenes/pinyinCourse/step1/Step1Shared.h"
#include "app/utils/GameUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"

namespace {
constexpr const char* kSkeleton = "pinyinCourse/step1/catchFish/buyu/buyu_ske.json";
constexpr const char* kAtlas = "pinyinCourse/step1/catchFish/buyu/buyu_tex.json";
constexpr const char* kData = "buyu";
constexpr const char* kMoverKey = "fishMover";
constexpr PinyinNames::LetterSheet kSheet = PinyinNames::LetterSheet::QiPy1;

bool startsSwimmingRight(int index) { return index == 1 || index == 2 || index == 5; }
}  // namespace

CatchFish::CatchFish() {
  loadCsbRes(kLayout);
  showCommonUI();
  playStepMusic(kTempletId);
  content = CourseMgr::getContent();
  courseId = CourseMgr::getCurCourseId();
  courseName = CourseMgr::CourseTypeName(courseId);
  step1::addLetterSheet(kSheet);
  SkeletonAnimMgr::loadData(kSkeleton, kAtlas, kData);
  cannon_ = SkeletonAnimMgr::buildArmatureDisplay("buyu_pao", kData);
  if (cannon_) {
    field("Node_paotai")->addChild(cannon_);
    SkeletonAnimMgr::playAnimation(cannon_, "start0");
  }
  for (int i = 1; i <= kFishCount; ++i) buildFish(i);
  schedule([this](float dt) { moveFish(dt); }, 0.01f, kMoverKey);
}

void CatchFish::buildFish(int index) {
  // Fish are numbered from 1, as in the node and animation names, but the array starts at 0.
  Fish& fish = fish_[index - 1];
  fish.node = field("Node_" + std::to_string(index));
  fish.box = fish.node->getChildByName("kuangPic");
  fish.display = SkeletonAnimMgr::buildArmatureDisplay("buyu_yu", kData);
  if (fish.display) {
    fish.display->setScale(kFishDisplayScale);
    fish.node->addChild(fish.display);
    SkeletonAnimMgr::playAnimation(fish.display, "start" + std::to_string(index));
  }
  if (fish.box) {
    auto letter = step1::letterPicture(*this, kSheet);
    const engine::Size size = fish.box->getContentSize();
    letter->setScale(kLetterScale);
    letter->setPosition(size.width / 2.f, size.height / 2.f);
    fish.box->addChild(letter);
    fish.box->setLocalZOrder(1);
    fish.letter = letter;
  }
  // The sign is dropped because face sets it from the direction. This must come before the face
  // call below, which multiplies by fishScale.
  fishScale = std::fabs(fish.node->getScaleX());
  fish.swimmer = {fish.node->getPositionX(), startsSwimmingRight(index) ? fish::kRight : fish::kLeft};
  face(fish);
  const engine::Rect box = fish.display ? fish.display->getCascadeBoundingBox() : engine::Rect{};
  fish.button = UiMgr::createNullBotton(fish.node, box.size.width, box.size.height, box.getMidX(), box.getMidY());
  fish.button->setName("Button_fish" + std::to_string(index));  // walk-throughs tap it by name
  UiMgr::addTouchEventListener(fish.button.get(), [this, index](engine::ui::Widget*) { onFishTapped(index); }, false);
}

// Mirrored while swimming right; the letter turned back so it never reads mirrored.
void CatchFish::face(Fish& fish) {
  // The two signs cancel: swimming right, the node has a factor of -1 and the letter -0.5, so the
  // letter comes out at a positive 0.5.
  const float side = fish.swimmer.direction == fish::kRight ? -1.f : 1.f;
  fish.node->setScaleX(side * fishScale);
  if (fish.letter) fish.letter->setScaleX(side * kLetterScale);
}

void CatchFish::moveFish(float dt) {
  const engine::Size visible = engine::Director::instance().getVisibleSize();
  for (Fish& fish : fish_) {
    const engine::Node* parent = fish.node->getParent();
    // Screen edges are converted into the parent's coordinates, the ones the fish positions use,
    // so both can be compared in swim.
    const float left = parent->convertToNodeSpace({0.f, 0.f}).x;
    const float right = parent->convertToNodeSpace({visible.width, 0.f}).x;
    fish.swimmer.x = fish.node->getPositionX();
    if (fish::swim(fish.swimmer, dt, left, right) != fish::Turn::None) face(fish);
    fish.node->setPositionX(fish.swimmer.x);
  }
}

void CatchFish::onEnterTransitionFinish() {
  BaseCourseTemplet::onEnterTransitionFinish();
  cnt = 0;
  isCanTounch = true;
  AudioMgr::resetSyncEffect();
  AudioMgr::playEffect(kFirstVoice, [this] {
    // The hand points at fish number 2, 40 units below the middle of its node.
    engine::Node* second = fish_[1].node;
    const engine::Size size = second->getContentSize();
    handGuideNode = GameUtils::addHandGuide(second, {size.width / 2.f, size.height / 2.f - 40.f});
    AudioMgr::playEffect(step1::plainSound(*this), [] { AudioMgr::playEffect(kSecondVoice); });
  });
}

void CatchFish::onFishTapped(int index) {
  if (!isCanTounch) return;
  Fish& fish = fish_[index - 1];
  // The gate stays shut until the catch animation has ended, so catches never overlap. The button
  // of this fish is disabled for good, so one fish cannot be counted twice.
  isCanTounch = false;
  fish.button->setEnabled(false);
  AudioMgr::resetSyncEffect();
  AudioMgr::playEffect(kShot);
  AudioMgr::playEffect(step1::plainSound(*this));
  // If the cannon or the fish has no display, playAnimationThen goes on at the next frame, so the
  // count still rises and the gate still opens.
  playAnimationThen(*this, cannon_, "start0a", [this, index] {
    Fish& caught = fish_[index - 1];
    // The letter is a child of the box and disappears with it.
    if (caught.box) caught.box->setVisible(false);
    playAnimationThen(*this, caught.display, "start" + std::to_string(index) + "a", [this] {
      ++cnt;
      isCanTounch = true;
      if (cnt == kFishCount) scheduleOnce([this] { completeHandler(); }, kEndPause, "complete");
    });
  });
  GameUtils::removeHandGuide(handGuideNode);
  // Dropping the pointer releases the guide and leaves later taps with an empty one.
  handGuideNode.reset();
}

void CatchFish::onExit() {
  // Stops the mover and a pending "complete" call, so the step cannot end after the scene has
  // left.
  stopAllActions();
  unscheduleAllCallbacks();
  BaseCourseTemplet::onExit();
}
