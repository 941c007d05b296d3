/*
 * Plays a final's tones in two rounds, one animation and one sound per tone. The constructor
 * settles everything: it checks the course type, takes the tone list into passes_ and builds the
 * hidden displays. Once the transition ends, onEnterTransitionFinish starts playPair at 0, and
 * each call hands the next index on through the end of its animation. A course type that is no
 * final leaves accepted_ false, and the scene then completes at once.
 */
#include "app/scenes/pinyinCourse/step4/VoiceTone.h"

#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/scenes/pinyinCourse/AnimationWait.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/ui/ImageView.h"

namespace {

std::string startAnimation(int n) { return "start" + std::to_string(n); }

}  // namespace

VoiceTone::VoiceTone() {
  loadCsbRes(kLayout);
  showCommonUI();
  playStepMusic(kTempletId);
  background_ = "pinyinCourse/step4/voicetone/a_bg" + std::to_string(engine::random::uniform(1, 2)) + ".png";
  field<engine::ui::ImageView>("Image_bg")->loadTexture(background_);
  content = CourseMgr::getContent();
  courseId = CourseMgr::getCurCourseId();
  courseName = CourseMgr::CourseTypeName(courseId);
  // Returning here leaves accepted_ false and passes_ empty; onEnterTransitionFinish relies on
  // that flag to end the scene without playing.
  if (!PinyinNames::isFinal(courseName)) {
    engine::log::info(kRefusedLog + courseName);
    return;
  }
  accepted_ = true;
  passes_ = PinyinNames::voiceTonePasses(content, courseName);
  const PinyinNames::SkeletonFiles files = PinyinNames::toneMarkAnimation(content);
  SkeletonAnimMgr::loadData(files.skeletonFile, files.atlasFile, files.dataName);
  letter = SkeletonAnimMgr::buildArmatureDisplay(files.armature, files.dataName);
  if (letter) {
    field("Node_letter")->addChild(letter);
    letter->setVisible(false);
  } else {
    engine::log::warn("声调动画 " + files.dataName + " 无法创建");
  }
  // Tone 1 to 4 sits at index 0 to 3 and gets "start5" to "start8". They are built for every
  // accepted final but shown only for "dym", in the second round.
  for (int tone = 1; tone <= 4; ++tone) {
    auto& small = smallLetters[static_cast<std::size_t>(tone - 1)];
    small = SkeletonAnimMgr::buildArmatureDisplay(files.armature, files.dataName);
    if (!small) continue;
    field("Node_letter_" + std::to_string(tone))->addChild(small);
    SkeletonAnimMgr::playAnimation(small, startAnimation(tone + 4));
    small->setVisible(false);
  }
}

std::shared_ptr<BaseScene> VoiceTone::create(const Args&) { return engine::make<VoiceTone>(); }

void VoiceTone::onEnterTransitionFinish() {
  BaseCourseTemplet::onEnterTransitionFinish();
  if (!accepted_) {
    // Nothing to show: hand back a frame later rather than strand the child.
    scheduleOnce([this] { completeHandler(); }, 0.f, "VoiceTone.refused");
    return;
  }
  if (letter) letter->setVisible(true);
  playPair(0);
}

// The first half of passes_ uses "start" plus the tone, the second half adds 4. With
// 1,2,3,4,1,2,3,4 the half is 4, so index 5 is tone 2 in the second round and plays "start6".
void VoiceTone::playPair(std::size_t index) {
  if (index >= passes_.size()) {
    completeHandler();
    return;
  }
  const std::size_t half = passes_.size() / 2;
  const int tone = passes_[index];
  const bool second = index >= half;
  const bool onSmall = second && courseName == "dym";
  // True for a single index, so the large letter gives way to the small ones just once.
  if (onSmall && index == half) {
    if (letter) letter->setVisible(false);
    for (const auto& small : smallLetters) {
      if (small) small->setVisible(true);
    }
  }
  const auto& display = onSmall ? smallLetters[static_cast<std::size_t>(tone - 1)] : letter;
  AudioMgr::playEffect(PinyinNames::tonedSound(content, tone));
  playAnimationThen(*this, display, startAnimation(second ? tone + 4 : tone), [this, index] { playPair(index + 1); });
}

void VoiceTone::onExit() {
  SkeletonAnimMgr::stopAnimations(letter);
  stopAllActions();
  unscheduleAllCallbacks();
  AudioMgr::stopEffect();
  BaseCourseTemplet::onExit();
}
