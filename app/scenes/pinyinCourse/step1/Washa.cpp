/*
 * Sends a letter into a tapped shell, round after round, until the shells are full. After the
 * opening voice makeLetter raises a letter and opens isCanTounch; onShellTapped shuts it, plays
 * the shell's opening, flies the letter over and then either calls makeLetter again or completes
 * the step. Because the lock stays shut from a tap until the next letter has risen, one round can
 * fill no more than one shell.
 */
#include "app/scenes/pinyinCourse/step1/Washa.h"

#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/pinyinCourse/AnimationWait.h"
#include "app/scenes/pinyinCourse/step1/Step1Shared.h"
#include "app/utils/GameUtils.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"

namespace {
constexpr const char* kSkeleton = "pinyinCourse/step1/washa/o_qi/o_qi_ske.json";
constexpr const char* kAtlas = "pinyinCourse/step1/washa/o_qi/o_qi_tex.json";
constexpr const char* kData = "o_qi";
constexpr PinyinNames::LetterSheet kSheet = PinyinNames::LetterSheet::QiPy2;
}  // namespace

Washa::Washa() {
  loadCsbRes(kLayout);
  showCommonUI();
  playStepMusic(kTempletId);
  content = CourseMgr::getContent();
  courseId = CourseMgr::getCurCourseId();
  courseName = CourseMgr::CourseTypeName(courseId);
  step1::addLetterSheet(kSheet);
  SkeletonAnimMgr::loadData(kSkeleton, kAtlas, kData);
  field("Button_shatan")->setVisible(false);
  shells_.resize(kShells);
  for (int i = 1; i <= kShells; ++i) {
    Shell& shell = shells_[i - 1];
    shell.node = field("Node_" + std::to_string(i));
    shell.display = SkeletonAnimMgr::buildArmatureDisplay("o_qi0", kData);
    if (shell.display) {
      shell.node->addChild(shell.display);
      SkeletonAnimMgr::playAnimation(shell.display, "start0");
      // Starts transparent so that FadeIn has something to show over its 1 s.
      shell.display->setOpacity(0);
      shell.display->runAction(engine::make<engine::FadeIn>(kShellFadeIn));
    }
    auto letter = step1::letterPicture(*this, kSheet);
    // Hidden until the flying letter lands; the two then swap.
    letter->setVisible(false);
    letter->setPosition(0.f, kShellLetterY);
    letter->setScale(kShellLetterScale);
    shell.node->addChild(letter, 1);
    shell.letter = letter;
    const engine::Rect box = shell.display ? shell.display->getCascadeBoundingBox() : engine::Rect{};
    shell.button = UiMgr::createNullBotton(shell.node, box.size.width, box.size.height, box.getMidX(), box.getMidY());
  shell.button->setName("Button_shell" + std::to_string(i));  // walk-throughs tap it by name
    UiMgr::addTouchEventListener(shell.button.get(), [this, i](engine::ui::Widget*) { onShellTapped(i); }, false);
    shell.position = shell.node->getPosition();
  }
}

void Washa::onEnterTransitionFinish() {
  BaseCourseTemplet::onEnterTransitionFinish();
  cnt = 0;
  isCanTounch = false;
  AudioMgr::playEffect(kOpeningVoice, [this] {
    makeLetter();
    // The hand uses shell 1's position in Panel_1's space, though any shell may be tapped first.
    handGuideNode = GameUtils::addHandGuide(field("Panel_1"), shells_[0].position);
  });
}

void Washa::makeLetter() {
  engine::Node* panel = field("Panel_1");
  risingLetter_ = SkeletonAnimMgr::buildArmatureDisplay("o_qi1", kData);
  if (!risingLetter_) return;
  const engine::Vec2 ban = field("Image_ban")->getPosition();
  risingLetter_->setPosition(ban.x, ban.y + kRiseAbove);
  // Stays hidden for the 0.2 s before start0 begins, so the armature isn't seen standing still.
  risingLetter_->setVisible(false);
  panel->addChild(risingLetter_);
  SkeletonAnimMgr::setDisplay(risingLetter_, "o", step1::letterPicture(*this, kSheet));
  scheduleOnce(
      [this] {
        risingLetter_->setVisible(true);
        playAnimationThen(*this, risingLetter_, "start0", [this] {
          AudioMgr::playEffect(step1::plainSound(*this));
          // Open from here: the letter has risen, so a tap has something to send.
          isCanTounch = true;
        });
      },
      kRiseDelay, "rise");
}

void Washa::onShellTapped(int index) {
  if (!isCanTounch) return;
  isCanTounch = false;
  Shell& shell = shells_[index - 1];
  shell.button->setEnabled(false);
  AudioMgr::playEffect(kShellSound);
  playAnimationThen(*this, shell.display, "start1", [this, index] {
    Shell& opened = shells_[index - 1];
    // A copy of the pointer keeps this round's letter for the lambda below, since makeLetter later
    // puts a new one in risingLetter_.
    auto letter = risingLetter_;
    if (!letter) return;
    using namespace engine;
    const Vec2 to{opened.position.x, opened.position.y + kFlyAbove};
    // Move and scaling share the 0.7 s, and the swap waits for both.
    letter->runAction(make<Sequence>(
        make<Spawn>(make<MoveTo>(kFlyTime, to), make<ScaleTo>(kFlyTime, kFlyScale)),
        make<CallFunc>([this, letter, index] {
          letter->setVisible(false);
          shells_[index - 1].letter->setVisible(true);
          ++cnt;
          // Counts landings: at 1 to 4 the next letter shows after 0.5 s + 0.2 s = 0.7 s, at 5 the
          // step ends after 3 s.
          if (cnt == kShells) {
            scheduleOnce([this] { completeHandler(); }, kEndPause, "complete");
          } else {
            scheduleOnce([this] { makeLetter(); }, kNextLetterPause, "nextLetter");
          }
        })));
  });
  GameUtils::removeHandGuide(handGuideNode);
  handGuideNode.reset();
}

void Washa::onExit() {
  SkeletonAnimMgr::stopAnimations(risingLetter_);
  stopAllActions();
  // Drops a pending rise, next letter or completion when the step is left.
  unscheduleAllCallbacks();
  AudioMgr::stopEffect();
  BaseCourseTemplet::onExit();
}
