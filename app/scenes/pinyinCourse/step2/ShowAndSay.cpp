/*
 * Builds the skeleton displays from a scenery record and plays them once the scene transition has
 * finished. The constructor loads the skeleton data and the lesson's content, then build() creates
 * the displays, with letter, mnemonic and microphone hidden. From onEnterTransitionFinish() two
 * independent chains run: playAnimations() leads from container to letter and perhaps mnemonic,
 * while playVoice() calls itself up to the last voice, shows the microphone on the way and
 * schedules completeHandler(). A display is null when its armature could not be created, so
 * members are tested before direct use.
 */
#include "app/scenes/pinyinCourse/step2/ShowAndSay.h"

#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/scenes/pinyinCourse/AnimationWait.h"
#include "app/scenes/pinyinCourse/SlotPictures.h"
#include "app/scenes/pinyinCourse/WhileAlive.h"
#include "app/utils/PinyinNames.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Actions.h"

namespace {

constexpr const char* kMicrophoneSkeleton = "maikefeng/maikefeng_ske.json";
constexpr const char* kMicrophoneAtlas = "maikefeng/maikefeng_tex.json";
constexpr const char* kMicrophone = "maikefeng";
constexpr const char* kLetterSlots[] = {"pinyin_1", "pinyin_2"};
constexpr const char* kMnemonicSlot = "tu";

}  // namespace

ShowAndSay::ShowAndSay(ShowAndSayScenery scenery) : scenery_(std::move(scenery)) {
  loadCsbRes(scenery_.layout);
  showCommonUI();
  playStepMusic(scenery_.templetId);
  engine::spriteFrameCache().addSpriteFramesWithFile(
      PinyinNames::letterSheetFile(PinyinNames::LetterSheet::RenPy1));
  loadSkeletonPair(scenery_.animFolder, scenery_.containerData);
  loadSkeletonPair(scenery_.animFolder, scenery_.letterData);
  // SoundRecord and pearBasket name a_ren for both, so the pair just loaded serves again;
  // washaShip names r_o and needs its own load.
  if (scenery_.mnemonicData != scenery_.letterData) loadSkeletonPair(scenery_.animFolder, scenery_.mnemonicData);
  SkeletonAnimMgr::loadData(kMicrophoneSkeleton, kMicrophoneAtlas, kMicrophone);
  // build() reads content and courseName to choose the pictures, so both must be set before it
  // runs.
  content = CourseMgr::getContent();
  courseId = CourseMgr::getCurCourseId();
  courseName = CourseMgr::CourseTypeName(courseId);
  build();
}

// Logs a warning and returns null when the armature cannot be created; build() stores that null
// and later steps check it. place.node must name a node of the loaded layout.
SkeletonAnimMgr::DisplayPtr ShowAndSay::buildAt(const std::string& armature, const std::string& data,
                                                const ShowAndSayPlace& place) {
  auto display = SkeletonAnimMgr::buildArmatureDisplay(armature, data);
  if (!display) {
    engine::log::warn("动画 " + armature + " 无法创建");
    return nullptr;
  }
  display->setPosition(place.position);
  field(place.node)->addChild(display);
  return display;
}

void ShowAndSay::build() {
  const std::string frame = PinyinNames::letterFrame(PinyinNames::LetterSheet::RenPy1, courseName, content);
  basket_ = buildAt(scenery_.containerData, scenery_.containerData, {"Node_basket", {}});
  for (const auto& slot : scenery_.containerSlots) putPictureInSlot(basket_, slot, frame, engine::ui::ImageSource::Frame);
  if (basket_) SkeletonAnimMgr::playAnimation(basket_, "start0");

  letter_ = buildAt(scenery_.letterArmature, scenery_.letterData, scenery_.letter);
  for (const char* slot : kLetterSlots) putPictureInSlot(letter_, slot, frame, engine::ui::ImageSource::Frame);
  if (letter_) letter_->setVisible(false);

  if (PinyinNames::hasMnemonicPicture(courseName)) {
    xingxiang_ = buildAt(scenery_.mnemonicArmature, scenery_.mnemonicData, scenery_.mnemonic);
    putPictureInSlot(xingxiang_, kMnemonicSlot, PinyinNames::mnemonicPicture(content), engine::ui::ImageSource::File);
    if (xingxiang_ && scenery_.mnemonicPlaysAtBuild) SkeletonAnimMgr::playAnimation(xingxiang_, "start0");
    if (xingxiang_) xingxiang_->setVisible(false);
    // Set even if the mnemonic display could not be built: the letter still moves aside, and
    // showMnemonic() then returns early.
    isNeedPic = true;
  }

  maikefeng_ = buildAt(kMicrophone, kMicrophone, scenery_.microphone);
  if (maikefeng_) {
    // A play count of 0 loops, so the microphone is already moving when showMicrophone() reveals
    // it.
    SkeletonAnimMgr::playAnimation(maikefeng_, "start0", {}, 0);
    maikefeng_->setScale(kMicrophoneScale);
    maikefeng_->setVisible(false);
  }
}

void ShowAndSay::onEnterTransitionFinish() {
  BaseCourseTemplet::onEnterTransitionFinish();
  scheduleOnce([this] { playAnimations(); }, kShowDelay, "ShowAndSay.animations");
  if (scenery_.voicesWithAnimations) {
    scheduleOnce(
        [this] {
          AudioMgr::resetSyncEffect();
          playVoice(1);
        },
        kShowDelay, "ShowAndSay.voices");
  } else {
    // 0.5 + 0.5 puts the first voice 1 s after the transition, half a second behind the
    // animations.
    scheduleOnce([this] { playVoice(1); }, kShowDelay + kVoiceLag, "ShowAndSay.voices");
  }
}

void ShowAndSay::playAnimations() {
  playAnimationThen(*this, basket_, "start1", [this] {
    if (letter_) letter_->setVisible(true);
    playAnimationThen(*this, letter_, "start0", [this] { afterLetterEntry(); });
  });
}

void ShowAndSay::afterLetterEntry() {
  if (!isNeedPic) {
    playLetterEnd();
    return;
  }
  engine::Vec2 target = scenery_.letterMoveTo;
  if (scenery_.letterMovesBy && letter_) target = letter_->getPosition() + engine::Vec2{scenery_.letterMoveBy, 0.f};
  moveThenFadeInAndBlink(letter_.get(), target, kLetterMoveTime, [this] {
    playLetterEnd();
    showMnemonic();
  });
}

void ShowAndSay::playLetterEnd() {
  const int lastTimes = scenery_.letterLastLoops ? 0 : 1;
  // The weak pointer keeps the stored callback from owning the display, and lock() skips start2 if
  // the display is gone.
  std::weak_ptr<engine::skeleton::ArmatureDisplay> letter = letter_;
  playAnimationThen(*this, letter_, "start1", [letter, lastTimes] {
    if (auto alive = letter.lock()) SkeletonAnimMgr::playAnimation(alive, "start2", {}, lastTimes);
  });
}

void ShowAndSay::showMnemonic() {
  if (!xingxiang_) return;
  xingxiang_->setVisible(true);
  if (!scenery_.mnemonicArrives) {
    SkeletonAnimMgr::playAnimation(xingxiang_, "start0");
    return;
  }
  std::weak_ptr<engine::skeleton::ArmatureDisplay> mnemonic = xingxiang_;
  playAnimationThen(*this, xingxiang_, "start1", [mnemonic] {
    if (auto alive = mnemonic.lock()) SkeletonAnimMgr::playAnimation(alive, "start0", {}, 0);
  });
}

void ShowAndSay::moveThenFadeInAndBlink(engine::Node* node, engine::Vec2 targetPos, float moveTime,
                                        std::function<void()> callback) {
  // The callback is dropped too, so without a letter the mnemonic does not appear; the voices
  // still end the template.
  if (!node) return;
  node->stopAllActions();
  node->runAction(engine::make<engine::Sequence>(engine::make<engine::MoveTo>(moveTime, targetPos),
                                                 engine::make<engine::CallFunc>(whileAlive(*this, std::move(callback)))));
}

std::string ShowAndSay::voice(const std::string& item, int n) {
  return "pinyinCourse/step2/sound/ren_" + item + std::to_string(n) + ".ogg";
}

int ShowAndSay::voiceCount() const { return courseName == "zt" ? 2 : 3; }

// Each voice starts when the one before it ends. With a count of 3, the end of voice 2 shows the
// microphone and starts voice 3, whose end schedules the finish. For "zt" the count is 2, so the
// microphone comes after voice 1.
void ShowAndSay::playVoice(int n) {
  AudioMgr::playEffect(voice(content, n), whileAlive(*this, [this, n] {
    // The microphone cue: after voice 1 for whole syllables, else after voice 2.
    if (n == voiceCount() - 1) showMicrophone();
    if (n < voiceCount()) {
      playVoice(n + 1);
      return;
    }
    scheduleOnce([this] { completeHandler(); }, kEndWait, "ShowAndSay.end");
  }));
}

void ShowAndSay::showMicrophone() {
  if (maikefeng_) maikefeng_->setVisible(true);
}

void ShowAndSay::onExit() {
  for (const auto* display : {&basket_, &letter_, &maikefeng_, &xingxiang_}) SkeletonAnimMgr::stopAnimations(*display);
  stopAllActions();
  // The letter's move runs on letter_ itself, so stopping this scene's own actions does not reach
  // it.
  if (letter_) letter_->stopAllActions();
  // Cancels the pending start timers and the end timer, so completeHandler() cannot fire from them
  // after the scene has left.
  unscheduleAllCallbacks();
  AudioMgr::stopEffect();
  BaseCourseTemplet::onExit();
}
