#pragma once
// Step 5: a vehicle rides through the item's stations, one per tone (one per
// word card for an initial); at each the tone sign shows, the sound plays, a
// microphone and "跟我读" ask the child to say it, the sound plays once
// more, and 5 s after the sound the vehicle leaves. Nothing is touched or
// recorded. The three templates differ only in their vehicle record.
#include <string>

#include "app/mgr/SkeletonAnimMgr.h"
#include "app/scenes/pinyinCourse/BaseCourseTemplet.h"
#include "app/utils/PinyinNames.h"

struct ToneRideVehicle {
  int templetId = 0;
  std::string layout;
  std::string folder;
  // Data name, armature and file stem.
  std::string data;
  // Added to half the screen width.
  float xOffset = 0.f;
  std::string sound;
  // Forget tracked effects again right after the vehicle sound started.
  bool forgetsAfterVehicleSound = false;
  // Hides Image_kuang and loads this sheet when set.
  std::string extraSheet;
};

class ToneRide : public BaseCourseTemplet {
 public:
  static constexpr float kVehicleY = 335.f;
  static constexpr float kMicrophoneX = 640.f;
  static constexpr float kMicrophoneY = 80.f;
  static constexpr float kMicrophoneScale = 0.8f;
  static constexpr int kMicrophoneZOrder = 100;
  static constexpr float kSignScale = 0.5f;
  static constexpr float kStationWait = 5.f;
  static constexpr const char* kSoundFolder = "pinyinCourse/step5/sound/";

  explicit ToneRide(ToneRideVehicle vehicle);
  std::string_view className() const override { return "ToneRide"; }

  void onEnterTransitionFinish() override;
  void onExit() override;
  void playAction();
  void playActionSmZt();

  // 3 for items that lack tones, 2 for initials, else 5 (with the opening).
  static float delayFor(const std::string& item, const std::string& type);
  // The sign's x at station s: home - 200 at 2, home + 250 at 4, else home.
  static float signX(float home, int station);
  // The sign picture of a station: per word card for an initial, one per
  // whole syllable.
  static std::string signPicture(const std::string& item, const std::string& type, int station);

  const ToneRideVehicle& vehicle() const { return vehicle_; }
  const PinyinNames::Tones& stations() const { return stations_; }

  SkeletonAnimMgr::DisplayPtr maikefeng;
  SkeletonAnimMgr::DisplayPtr Vtone;
  SkeletonAnimMgr::DisplayPtr letter;
  float fristPosX = 0.f;
  float delayTime = 0.f;

 private:
  bool isSmZt() const;
  void playOpening();
  void runStation(std::size_t index);
  void afterStationSound(std::size_t index, const std::string& stationSound);
  void leaveStation(std::size_t index);
  void forget();

  ToneRideVehicle vehicle_;
  PinyinNames::Tones stations_;
};
