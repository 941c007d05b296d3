// The parent centre's settings panel: study time, study speed and the
// background music switch, each saved as soon as it changes.
#include <array>

#include "app/mgr/AudioMgr.h"
#include "app/mgr/Const.h"
#include "app/mgr/LocalStorageMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/Parent.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

constexpr engine::Color4B kChosenLabel{251, 105, 24, 255};
constexpr engine::Color4B kOtherLabel{187, 187, 187, 255};
// The music switch is drawn with a slider, and these are its knob positions for on and off.
constexpr float kMusicOnPercent = 78.f;
constexpr float kMusicOffPercent = 12.f;
// Values saved under BGSOUND_STATE; off is stored as 2, not 0.
constexpr int kMusicOn = 1;
constexpr int kMusicOff = 2;

// A setting's value and the slider position, in percent, where the knob rests for it.
struct Stop {
  int value;
  float percent;
};
constexpr std::array<Stop, 3> kTimes{{{10, 0.f}, {45, 74.f}, {60, 100.f}}};
constexpr std::array<Stop, 5> kSpeeds{{{1, 0.f}, {2, 25.f}, {3, 50.f}, {4, 75.f}, {5, 100.f}}};

// Exact lookup. The -1 for an unknown value lies outside the slider's range, so callers can test
// for it with percent >= 0.
template <std::size_t N>
float percentOf(const std::array<Stop, N>& stops, int value) {
  for (const auto& stop : stops) {
    if (stop.value == value) return stop.percent;
  }
  return -1.f;
}

}  // namespace

// The limits lie close to halfway between the stops at 0, 74 and 100. A release at 40 gives 45
// minutes, and markStudyTime() then moves the knob to 74.
int Parent::studyTimeFor(float percent) {
  if (percent <= 38.f) return 10;
  if (percent <= 86.f) return 45;
  return 60;
}

// Limits are the midpoints between stops 25 apart, each belonging to the lower speed: 37.5 gives
// 2, just above it gives 3.
int Parent::studySpeedFor(float percent) {
  if (percent <= 12.5f) return 1;
  if (percent <= 37.5f) return 2;
  if (percent <= 62.5f) return 3;
  if (percent <= 87.5f) return 4;
  return 5;
}

float Parent::studyTimePercent(int minutes) { return percentOf(kTimes, minutes); }
float Parent::studySpeedPercent(int speed) { return percentOf(kSpeeds, speed); }

// Shows the saved values, then connects the controls. Both sliders share one handler, told apart
// by the captured flag.
void Parent::initSetPanel() {
  markStudyTime(PlayerInfoMgr::getStudyTime());
  markStudySpeed(PlayerInfoMgr::getStudySpeed());
  for (bool time : {true, false}) {
    field<engine::ui::Slider>(time ? "timeSlider" : "speedSlider")
        ->addEventListener([this, time](engine::ui::Slider* slider, engine::ui::SliderEventType type) {
          // Reacts on release alone, so dragging neither snaps the knob nor saves in-between
          // values.
          if (type == engine::ui::SliderEventType::SlideBallUp) onSliderReleased(slider, time);
        });
  }
  musicOn_ = PlayerInfoMgr::getBgsoundState();
  showMusicSwitch();
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("bgSoundBtn"), [this](engine::ui::Widget*) {
    // Flipped first, because the picture, the saved value and the volume below all follow the new
    // state.
    musicOn_ = !musicOn_;
    showMusicSwitch();
    LocalStorageMgr::saveDataByKey(Storage::BGSOUND_STATE, musicOn_ ? kMusicOn : kMusicOff);
    // Music is muted by volume and not stopped here.
    AudioMgr::setBGMVolume(musicOn_ ? 1.f : 0.f);
  });
}

// Turns the free position into the nearest allowed value, snaps the knob and labels to it, then
// saves that value and not the raw percent.
void Parent::onSliderReleased(engine::ui::Slider* slider, bool time) {
  if (time) {
    const int minutes = studyTimeFor(slider->getPercent());
    markStudyTime(minutes);
    LocalStorageMgr::saveDataByKey(Storage::STUDY_TIME, minutes);
  } else {
    const int speed = studySpeedFor(slider->getPercent());
    markStudySpeed(speed);
    LocalStorageMgr::saveDataByKey(Storage::STUDY_SPEED, speed);
  }
}

void Parent::markStudyTime(int minutes) {
  const float percent = studyTimePercent(minutes);
  // A value that is not a stop, such as 30, leaves the knob where it is and greys every label.
  if (percent >= 0.f) field<engine::ui::Slider>("timeSlider")->setPercent(percent);
  for (const auto& stop : kTimes) {
    field<engine::ui::Text>("time_" + std::to_string(stop.value))
        ->setTextColor(stop.value == minutes ? kChosenLabel : kOtherLabel);
  }
}

// Works like markStudyTime(), with labels speed_1 to speed_5: speed 4 puts the knob at 75 and
// colours speed_4.
void Parent::markStudySpeed(int speed) {
  const float percent = studySpeedPercent(speed);
  if (percent >= 0.f) field<engine::ui::Slider>("speedSlider")->setPercent(percent);
  for (const auto& stop : kSpeeds) {
    field<engine::ui::Text>("speed_" + std::to_string(stop.value))
        ->setTextColor(stop.value == speed ? kChosenLabel : kOtherLabel);
  }
}

// Draws musicOn_ and changes nothing else, so it can be called before the listener exists.
void Parent::showMusicSwitch() {
  field<engine::ui::Slider>("Slider_bgSound")->setPercent(musicOn_ ? kMusicOnPercent : kMusicOffPercent);
}
