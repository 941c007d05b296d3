/*
 * Plays one fruit-picking game whose pictures, sounds and letter offset come from a variant table.
 * The constructor builds the basket with touches locked; the entry hook hangs letters on the
 * fruits and unlocks once the cue has played. A tap then goes through onFruitTapped, onFruitLanded
 * and onFruitTakenIn. Touches stay open between taps, so several fruits may be on their way at
 * once; clickCnt counts taps and pickedCnt finished intakes.
 */
#include "app/scenes/pinyinCourse/step1/PickFruit.h"

#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/pinyinCourse/AnimationWait.h"
#include "app/scenes/pinyinCourse/step1/Step1Shared.h"
#include "app/utils/GameUtils.h"
#include "engine/ui/Widget.h"

const PickFruitVariant PickFruit::kPickApple{
    "PickApple",
    10,
    "pinyinCourse/step1/pickapple/base/PickAppleLayer",
    PinyinNames::LetterSheet::QiPy1,
    "pinyinCourse/step1/pickapple/a/a_qi/a_qi_ske.json",
    "pinyinCourse/step1/pickapple/a/a_qi/a_qi_tex.json",
    "a_qi",
    3.f,
    "pinyinCourse/step1/pickapple/sound/cueSound.ogg",
    "pinyinCourse/step1/pickapple/sound/diaoluo.ogg",
};

const PickFruitVariant PickFruit::kPickPear{
    "PickPear",
    15,
    "pinyinCourse/step1/pickpear/base/PickPearLayer",
    PinyinNames::LetterSheet::QiPy3,
    "pinyinCourse/step1/pickpear/zhai_qi/zhai_qi_ske.json",
    "pinyinCourse/step1/pickpear/zhai_qi/zhai_qi_tex.json",
    "zhai_qi",
    20.f,
    "pinyinCourse/step1/pickpear/sound/cueSound.ogg",
    "pinyinCourse/step1/pickpear/sound/diaoluo.ogg",
};

namespace {
std::string fruitName(int i) { return "Button_apple" + std::to_string(i); }
}  // namespace

std::shared_ptr<BaseScene> PickFruit::create(const PickFruitVariant& variant) {
  return std::make_shared<PickFruit>(variant);
}

// The variant is kept by reference and must outlive the scene, as the two static tables do.
PickFruit::PickFruit(const PickFruitVariant& variant) : variant_(variant) {
  loadCsbRes(variant_.layout);
  showCommonUI();
  step1::addLetterSheet(variant_.sheet);
  SkeletonAnimMgr::loadData(variant_.basketSkeleton, variant_.basketAtlas, variant_.basketData);
  addWinDisplay();
  addMascot();
  basket_ = SkeletonAnimMgr::buildArmatureDisplay(variant_.basketData, variant_.basketData);
  if (basket_) {
    field("Node_basket")->addChild(basket_);
    SkeletonAnimMgr::playAnimation(basket_, "empty");
  }
  playStepMusic(variant_.templetId);
  isCanTounch = false;
  content = CourseMgr::getContent();
  courseId = CourseMgr::getCurCourseId();
  courseName = CourseMgr::CourseTypeName(courseId);
}

void PickFruit::onEnterTransitionFinish() {
  BaseCourseTemplet::onEnterTransitionFinish();
  pickedCnt = 0;
  clickCnt = 0;
  for (int i = 1; i <= kFruits; ++i) {
    auto* fruit = field<engine::ui::Widget>(fruitName(i));
    UiMgr::addTouchEventListener(fruit, [this](engine::ui::Widget* sender) { onFruitTapped(sender); });
    auto letter = step1::letterPicture(*this, variant_.sheet);
    const engine::Size size = fruit->getContentSize();
    letter->setScale(kLetterScale);
    // The letter is centred in the fruit and lowered by letterDrop: 3 for apples, 20 for pears.
    letter->setPosition(size.width / 2.f, size.height / 2.f - variant_.letterDrop);
    fruit->addChild(letter);
  }
  scheduleOnce(
      [this] {
        AudioMgr::playEffect(variant_.cueSound, [this] {
          isCanTounch = true;
          showHandGuide();
        });
      },
      kCueDelay, "cueSound");
}

void PickFruit::showHandGuide() {
  const engine::Vec2 first = field(fruitName(1))->getPosition();
  // The spot is fruit 1's position reused in Panel_1's space, so that fruit must lie in the
  // panel's coordinates.
  handGuideNode = GameUtils::addHandGuide(field("Panel_1"), {first.x + 20.f, first.y - 80.f});
}

void PickFruit::onFruitTapped(engine::ui::Widget* fruit) {
  if (!isCanTounch) return;
  // A disabled fruit can't be tapped twice, which keeps six taps equal to six fruits.
  fruit->setEnabled(false);
  fruit->setLocalZOrder(kFruitZOrder);
  ++clickCnt;
  // Old effects stop before the two new ones start; stopping later would cut the letter's sound.
  AudioMgr::stopEffect();
  GameUtils::removeHandGuide(handGuideNode);
  handGuideNode.reset();
  AudioMgr::playEffect(step1::plainSound(*this));
  AudioMgr::playEffect(variant_.dropSound);
  const engine::Vec2 basketAt = field("Node_basket")->getPosition();
  // squashTime is 0, so the squash steps take no time and the fruit lands 0.2 s after the tap.
  step1::moveAndScaleThenQTan(*fruit, 1.f, {basketAt.x, basketAt.y + kFlyRise}, kFlyTime, 0.f,
                              [this, fruit] { onFruitLanded(fruit); });
}

void PickFruit::onFruitLanded(engine::Node* fruit) {
  fruit->setVisible(false);
  // The basket has five places: a count of 3 gives num3a and pinyin_3, while 6 is held at 5 and
  // reuses num5a and pinyin_5.
  const int n = std::min(clickCnt, kBasketPlaces);
  playAnimationThen(*this, basket_, "num" + std::to_string(n) + "a", [this] { onFruitTakenIn(); });
  if (basket_) SkeletonAnimMgr::setDisplay(basket_, "pinyin_" + std::to_string(n), step1::letterPicture(*this, variant_.sheet));
}

void PickFruit::onFruitTakenIn() {
  ++pickedCnt;
  // Counted when the basket's animation ends, so the cheering waits for the sixth intake, not the
  // sixth tap.
  if (pickedCnt != kFruits) return;
  playCheer();
  playMascotCheer();
  playWin([this] { scheduleOnce([this] { completeHandler(); }, kEndPause, "complete"); });
}

void PickFruit::onExit() {
  SkeletonAnimMgr::stopAnimations(basket_);
  SkeletonAnimMgr::stopAnimations(mascot());
  SkeletonAnimMgr::stopAnimations(winDisplay());
  stopAllActions();
  unscheduleAllCallbacks();
  AudioMgr::stopEffect();
  BaseCourseTemplet::onExit();
}
