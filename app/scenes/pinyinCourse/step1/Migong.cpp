/*
 * Runs a tapping game as a chain of callbacks. The constructor builds the pumpkins with their
 * buttons disabled, and the entry hook plays the voices. From then on a tap leads through
 * onPumpkinTapped, runLeg and arrive, and arrive enables the next button or, after the last
 * pumpkin, starts playFinale. Two locks must both be open for a tap to count: the pumpkin's own
 * button, which keeps the order, and isCanTounch, which stays shut while the opening voices play
 * or the runner walks.
 */
#include "app/scenes/pinyinCourse/step1/Migong.h"

#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/pinyinCourse/AnimationWait.h"
#include "app/scenes/pinyinCourse/step1/MazeRoute.h"
#include "app/scenes/pinyinCourse/step1/Step1Shared.h"
#include "app/utils/GameUtils.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"

namespace {
constexpr const char* kSkeleton = "pinyinCourse/step1/migong/migongAnim/migong_ske.json";
constexpr const char* kAtlas = "pinyinCourse/step1/migong/migongAnim/migong_tex.json";
constexpr const char* kData = "migong";
constexpr PinyinNames::LetterSheet kSheet = PinyinNames::LetterSheet::QiPy1;

std::string str(std::string_view s) { return std::string(s); }
}  // namespace

Migong::Migong() {
  loadCsbRes(kLayout);
  showCommonUI();
  playStepMusic(kTempletId);
  field("Panel_maskbg")->setVisible(false);
  content = CourseMgr::getContent();
  courseId = CourseMgr::getCurCourseId();
  courseName = CourseMgr::CourseTypeName(courseId);
  // Sheet and skeleton data come first, since the loop below takes letter frames and armatures
  // from them.
  step1::addLetterSheet(kSheet);
  SkeletonAnimMgr::loadData(kSkeleton, kAtlas, kData);
  for (int i = 1; i <= maze::kPumpkins; ++i) {
    Pumpkin& p = pumpkins_[i - 1];
    p.node = field("Node_" + std::to_string(i));
    p.display = SkeletonAnimMgr::buildArmatureDisplay("migong02", kData);
    if (p.display) {
      p.node->addChild(p.display);
      SkeletonAnimMgr::playAnimation(p.display, "start0");
    }
    auto letter = step1::letterPicture(*this, kSheet);
    letter->setScale(kLetterScale);
    letter->setPosition(0.f, kLetterY);
    p.node->addChild(letter, 1);
    p.letter = letter;
    p.position = p.node->getPosition();
    // The button covers the armature's box; without a display the box is empty and the button is
    // given a width and height of 0.
    const engine::Rect box = p.display ? p.display->getCascadeBoundingBox() : engine::Rect{};
    p.button = UiMgr::createNullBotton(p.node, box.size.width, box.size.height, box.getMidX(), box.getMidY());
  p.button->setName("Button_pumpkin" + std::to_string(i));  // walk-throughs tap it by name
    UiMgr::addTouchEventListener(p.button.get(), [this, i](engine::ui::Widget*) { onPumpkinTapped(i); }, false);
    // Disabled for now: pumpkin 1 is enabled after the runner's start2, a later one when the
    // runner arrives at the one before it.
    p.button->setEnabled(false);
  }
  engine::Node* role = field("Node_role");
  runner_ = SkeletonAnimMgr::buildArmatureDisplay("migong01", kData);
  if (runner_) role->addChild(runner_);
  // The runner is the scene's child: its callbacks end with it. (A wait bound
  // to the scene cannot be made before the scene is owned.)
  SkeletonAnimMgr::playAnimation(runner_, "start0", [this] {
    AudioMgr::playEffect(kFadeout);
    SkeletonAnimMgr::playAnimation(runner_, "start2", [this] { pumpkins_[0].button->setEnabled(true); });
  });
  roleFx = role->getPositionX();
  roleFy = role->getPositionY();
}

void Migong::onEnterTransitionFinish() {
  BaseCourseTemplet::onEnterTransitionFinish();
  isCanTounch = false;
  // Here, not in the constructor: the scene being replaced stops every
  // effect in its exit hook, one frame after this scene was built.
  AudioMgr::resetSyncEffect();
  AudioMgr::playEffect(kShow);
  scheduleOnce(
      [this] {
        AudioMgr::resetSyncEffect();
        AudioMgr::playEffect(kFirstVoice, [this] {
          AudioMgr::playEffect(step1::plainSound(*this), [this] {
            AudioMgr::playEffect(kSecondVoice, [this] {
              engine::Node* first = pumpkins_[0].node;
              const engine::Size size = first->getContentSize();
              handGuideNode = GameUtils::addHandGuide(first, {size.width / 2.f + 20.f, size.height / 2.f - 80.f});
              // Set last, so that a tap on pumpkin 1 during the voices does nothing even if its
              // button is already enabled.
              isCanTounch = true;
            });
          });
        });
      },
      kVoicesDelay, "voices");
}

void Migong::onPumpkinTapped(int index) {
  if (!isCanTounch) return;
  // Shut until arrive opens it again, so a second walk can't start while the role is still moving.
  isCanTounch = false;
  pumpkins_[index - 1].button->setEnabled(false);
  AudioMgr::playEffect(step1::plainSound(*this));
  GameUtils::removeHandGuide(handGuideNode);
  handGuideNode.reset();
  if (index != 1) {
    runLeg(index);
    return;
  }
  // Before its first leg the role moves 170 sideways in 1 s, so with legs of 1.5 s and 1.5 s it
  // reaches pumpkin 1 after 4 s.
  if (runner_) SkeletonAnimMgr::playAnimation(runner_, "start3");
  field("Node_role")->runAction(engine::make<engine::Sequence>(
      engine::make<engine::MoveTo>(kApproachTime, engine::Vec2{roleFx + kApproachDistance, roleFy}),
      engine::make<engine::CallFunc>([this] { runLeg(1); })));
}

void Migong::runLeg(int index) {
  using namespace engine;
  Node* role = field("Node_role");
  // The vertical leg keeps from.x and the horizontal one ends at the pumpkin: from (100, 200) to
  // (400, 350) the corner is (100, 350).
  const Vec2 from = role->getPosition();
  const Vec2 to = pumpkins_[index - 1].position;
  const maze::Leg& leg = maze::moveDirXy(index);
  AudioMgr::playEffect(kRun);
  auto play = [this](std::string_view animation) {
    return make<CallFunc>([this, name = str(animation)] {
      if (runner_) SkeletonAnimMgr::playAnimation(runner_, name);
    });
  };
  // The legs run one after the other, so pumpkin 3 is reached after 0.8 s + 2 s = 2.8 s.
  role->runAction(make<Sequence>(play(leg.verticalAnimation), make<MoveTo>(leg.verticalTime, Vec2{from.x, to.y}),
                                 play(leg.horizontalAnimation), make<MoveTo>(leg.horizontalTime, to),
                                 make<CallFunc>([this, index] { arrive(index); })));
}

void Migong::arrive(int index) {
  Pumpkin& p = pumpkins_[index - 1];
  AudioMgr::playEffect(step1::plainSound(*this));
  if (runner_) SkeletonAnimMgr::playAnimation(runner_, str(maze::moveDirXy(index).arrivalAnimation));
  if (p.display) SkeletonAnimMgr::playAnimation(p.display, "start1");
  // Letter and button are gone for good after this, so a visited pumpkin can't be tapped again.
  if (p.letter) p.letter->removeFromParent();
  if (p.button) p.button->removeFromParent();
  p.letter.reset();
  p.button.reset();
  isCanTounch = true;
  if (index < maze::kPumpkins) {
    // index counts from 1 and the array from 0, so pumpkins_[index] is the next pumpkin: after
    // arriving at 3 this enables pumpkin 4.
    pumpkins_[index].button->setEnabled(true);
  } else {
    playFinale();
  }
}

// The walking runner is hidden while a second one plays right1 and right2 on the mask; 2 s after
// right2 the mask goes, the walking runner returns, and completeHandler follows 0.5 s later.
void Migong::playFinale() {
  engine::Node* mask = field("Panel_maskbg");
  if (runner_) runner_->setVisible(false);
  mask->setVisible(true);
  finaleRunner_ = SkeletonAnimMgr::buildArmatureDisplay("migong01", kData);
  if (finaleRunner_) {
    finaleRunner_->setPosition(640.f, 200.f);
    finaleRunner_->setScale(kFinaleRunnerScale);
    mask->addChild(finaleRunner_);
  }
  playAnimationThen(*this, finaleRunner_, "right1", [this] {
    AudioMgr::playEffect(kWinSound);
    playAnimationThen(
        *this, finaleRunner_, "right2",
        [this] {
          scheduleOnce(
              [this] {
                if (finaleRunner_) finaleRunner_->setVisible(false);
                field("Panel_maskbg")->setVisible(false);
                if (runner_) {
                  runner_->setVisible(true);
                  SkeletonAnimMgr::playAnimation(runner_, "start3");
                }
                scheduleOnce([this] { completeHandler(); }, kEndPause, "complete");
              },
              kFinalePause, "finale");
        },
        0);
  });
}

void Migong::onExit() {
  SkeletonAnimMgr::stopAnimations(runner_);
  SkeletonAnimMgr::stopAnimations(finaleRunner_);
  stopAllActions();
  // Drops a pending finale or completion, which could otherwise still fire for a step already
  // left.
  unscheduleAllCallbacks();
  AudioMgr::stopEffect();
  BaseCourseTemplet::onExit();
}
