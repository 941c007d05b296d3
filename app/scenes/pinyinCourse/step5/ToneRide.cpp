/*
 * Drives the vehicle from station to station. The constructor builds the microphone, sign and
 * vehicle and works out the station list and the starting delay; a timer then enters runStation.
 * From there runStation plays the station's sounds, afterStationSound shows the microphone and
 * starts the wait, and leaveStation moves on to the next index or completes the scene. Types "sm"
 * and "zt" share one sign whose picture changes, while other types use the item's own tone-mark
 * animation.
 */
#include "app/scenes/pinyinCourse/step5/ToneRide.h"

#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/scenes/pinyinCourse/AnimationWait.h"
#include "app/scenes/pinyinCourse/SlotPictures.h"
#include "app/scenes/pinyinCourse/WhileAlive.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "src/config.h"

namespace {

constexpr const char* kMicrophoneSkeleton = "maikefeng/maikefeng_ske.json";
constexpr const char* kMicrophoneAtlas = "maikefeng/maikefeng_tex.json";
constexpr const char* kMicrophone = "maikefeng";
constexpr const char* kSignFolder = "pinyinCourse/step5/vtoneAnim/";

// animation(2, "a") gives "start2a"; without a phase it is "start2".
std::string animation(int n, const char* phase = "") { return "start" + std::to_string(n) + phase; }

}  // namespace

ToneRide::ToneRide(ToneRideVehicle vehicle) : vehicle_(std::move(vehicle)) {
  loadCsbRes(vehicle_.layout);
  showCommonUI();
  playStepMusic(vehicle_.templetId);
  if (!vehicle_.extraSheet.empty()) {
    field("Image_kuang")->setVisible(false);
    engine::spriteFrameCache().addSpriteFramesWithFile(vehicle_.extraSheet);
  }
  content = CourseMgr::getContent();
  courseId = CourseMgr::getCurCourseId();
  courseName = CourseMgr::CourseTypeName(courseId);
  stations_ = PinyinNames::rideStations(content, courseName);
  auto* bottom = field("Panel_alignBottomCenter");

  SkeletonAnimMgr::loadData(kMicrophoneSkeleton, kMicrophoneAtlas, kMicrophone);
  maikefeng = SkeletonAnimMgr::buildArmatureDisplay(kMicrophone, kMicrophone);
  if (maikefeng) {
    SkeletonAnimMgr::playAnimation(maikefeng, "start0", {}, 0);
    maikefeng->setPosition(kMicrophoneX, kMicrophoneY);
    maikefeng->setScale(kMicrophoneScale);
    bottom->addChild(maikefeng, kMicrophoneZOrder);
    // Stays hidden until afterStationSound asks the child to repeat.
    maikefeng->setVisible(false);
  }

  const PinyinNames::SkeletonFiles sign =
      isSmZt() ? PinyinNames::commonToneAnimation() : PinyinNames::toneMarkAnimation(content);
  SkeletonAnimMgr::loadData(sign.skeletonFile, sign.atlasFile, sign.dataName);
  Vtone = SkeletonAnimMgr::buildArmatureDisplay(sign.armature, sign.dataName);
  auto* signNode = field("Node_vtone");
  // Read before any station moves the node. Later positions are worked out from this home value,
  // so the shifts do not add up from one station to the next.
  fristPosX = signNode->getPositionX();
  if (Vtone) {
    signNode->addChild(Vtone);
    Vtone->setScale(kSignScale);
    Vtone->setVisible(false);
  } else {
    engine::log::warn("声调牌 " + sign.dataName + " 无法创建");
  }

  loadSkeletonPair(vehicle_.folder, vehicle_.data);
  letter = SkeletonAnimMgr::buildArmatureDisplay(vehicle_.data, vehicle_.data);
  if (letter) {
    letter->setPosition(config::CONFIG_SCREEN_WIDTH / 2.f + vehicle_.xOffset, kVehicleY);
    bottom->addChild(letter);
    SkeletonAnimMgr::playAnimation(letter, "start1");
  } else {
    engine::log::warn("车辆动画 " + vehicle_.data + " 无法创建");
  }
  delayTime = delayFor(content, courseName);
}

bool ToneRide::isSmZt() const { return courseName == "sm" || courseName == "zt"; }

// The result also selects the opening: onEnterTransitionFinish plays it when the delay is exactly
// 5, so changing that number here means changing the test there. A non-initial with three own
// tones gets 3, one with four gets 5, and an initial gets 2 however many tones it has.
float ToneRide::delayFor(const std::string& item, const std::string& type) {
  if (!PinyinNames::isInitial(type) && PinyinNames::ownTones(item, type).size() < 4) return 3.f;
  if (PinyinNames::isInitial(type)) return 2.f;
  return 5.f;
}

// With home at 600 the sign stands at 400 for station 2, at 850 for station 4 and at 600
// otherwise.
float ToneRide::signX(float home, int station) {
  if (station == 2) return home - 200.f;
  if (station == 4) return home + 250.f;
  return home;
}

// Only initials use the station: item "b" at station 2 ends in "b2.png", while any other type
// names the same file at each station.
std::string ToneRide::signPicture(const std::string& item, const std::string& type, int station) {
  if (PinyinNames::isInitial(type)) return kSignFolder + type + "/" + item + std::to_string(station) + ".png";
  return kSignFolder + type + "/" + item + ".png";
}

void ToneRide::onEnterTransitionFinish() {
  BaseCourseTemplet::onEnterTransitionFinish();
  // Started here rather than while the scene is built, so that the exit of
  // the template before cannot silence it.
  if (delayTime == 5.f) playOpening();
  // The timer runs beside the opening sounds and does not wait for their end.
  scheduleOnce([this] { isSmZt() ? playActionSmZt() : playAction(); }, delayTime, "ToneRide.start");
}

// Three sounds in a row, each started by the end of the one before: star_1, the item's plain
// sound, star_2.
void ToneRide::playOpening() {
  AudioMgr::resetSyncEffect();
  AudioMgr::playEffect(std::string(kSoundFolder) + "star_1.ogg", whileAlive(*this, [this] {
    AudioMgr::playEffect(PinyinNames::plainSound(content, courseName), whileAlive(*this, [] {
      AudioMgr::playEffect(std::string(kSoundFolder) + "star_2.ogg");
    }));
  }));
}

// Both entry points start at the first station; runStation itself tells the two kinds apart
// through isSmZt.
void ToneRide::playAction() { runStation(0); }

void ToneRide::playActionSmZt() { runStation(0); }

void ToneRide::forget() { AudioMgr::resetSyncEffect(); }

// Shows the sign in its place, then starts the vehicle's sound and animation. For "sm" and "zt"
// the station sound starts right along with them; for other types the spoken tone name, vtone_N,
// comes first and the station sound follows at its end. Either way the end of the station sound
// leads to afterStationSound.
void ToneRide::runStation(std::size_t index) {
  if (index >= stations_.size()) return;
  const int s = stations_[index];
  engine::log::info("lesson " + std::to_string(courseId) + ": station " + std::to_string(s));
  forget();
  if (Vtone) Vtone->setVisible(true);
  field("Node_vtone")->setPositionX(signX(fristPosX, s));
  std::string stationSound;
  if (isSmZt()) {
    putPictureInSlot(Vtone, std::string(PinyinNames::kCommonToneSlot), signPicture(content, courseName, s),
                     engine::ui::ImageSource::File);
    if (Vtone) SkeletonAnimMgr::playAnimation(Vtone, animation(s));
    if (letter) SkeletonAnimMgr::playAnimation(letter, animation(s, "a"));
    AudioMgr::playEffect(vehicle_.sound);
    if (vehicle_.forgetsAfterVehicleSound) forget();
    // Odd card sounds are the syllables and even ones the words, as openCard counts them, so
    // station 3 plays card sound 5.
    stationSound = PinyinNames::isInitial(courseName) ? PinyinNames::wordCardSound(content, 2 * s - 1)
                                                      : PinyinNames::tonedSound(content, s);
    AudioMgr::playEffect(stationSound, whileAlive(*this, [this, index, stationSound] {
      afterStationSound(index, stationSound);
    }));
    return;
  }
  AudioMgr::playEffect(vehicle_.sound);
  // The sign's animations for these types are offset by 4, the vehicle's are not: station 2 plays
  // "start6" on the sign and "start2a" on the vehicle.
  if (Vtone) SkeletonAnimMgr::playAnimation(Vtone, animation(s + 4));
  if (letter) SkeletonAnimMgr::playAnimation(letter, animation(s, "a"));
  if (vehicle_.forgetsAfterVehicleSound) forget();
  stationSound = PinyinNames::tonedSound(content, s);
  AudioMgr::playEffect(std::string(kSoundFolder) + "vtone_" + std::to_string(s) + ".ogg",
                       whileAlive(*this, [this, index, stationSound] {
                         AudioMgr::playEffect(stationSound, whileAlive(*this, [this, index, stationSound] {
                           afterStationSound(index, stationSound);
                         }));
                       }));
}

// The prompt and the wait start together. The repeat of the station sound follows the prompt and
// has to fit into the same 5 s, since leaveStation does not wait for it.
void ToneRide::afterStationSound(std::size_t index, const std::string& stationSound) {
  if (maikefeng) maikefeng->setVisible(true);
  AudioMgr::playEffect(std::string(kSoundFolder) + "gendu.ogg",
                       whileAlive(*this, [stationSound] { AudioMgr::playEffect(stationSound); }));
  scheduleOnce([this, index] { leaveStation(index); }, kStationWait, "ToneRide.wait");
}

// The last station completes the scene without a departure. Otherwise two animations run in turn:
// with stations 1 and 3, "start1b" leaves, "start3" arrives, and runStation then plays "start3a".
void ToneRide::leaveStation(std::size_t index) {
  if (index + 1 >= stations_.size()) {
    completeHandler();
    return;
  }
  const int s = stations_[index];
  const int next = stations_[index + 1];
  playAnimationThen(*this, letter, animation(s, "b"), [this, index, next] {
    // Microphone and sign are hidden and the sign goes home while the vehicle travels; runStation
    // shows the sign again at its new place.
    if (maikefeng) maikefeng->setVisible(false);
    if (Vtone) Vtone->setVisible(false);
    field("Node_vtone")->setPositionX(fristPosX);
    playAnimationThen(*this, letter, animation(next), [this, index] { runStation(index + 1); });
  });
}

// Sounds, timers and animations all have callbacks that lead back into this scene, so they are
// stopped before the base class takes its turn.
void ToneRide::onExit() {
  AudioMgr::stopEffect();
  stopAllActions();
  unscheduleAllCallbacks();
  for (const auto* display : {&letter, &Vtone, &maikefeng}) SkeletonAnimMgr::stopAnimations(*display);
  BaseCourseTemplet::onExit();
}
