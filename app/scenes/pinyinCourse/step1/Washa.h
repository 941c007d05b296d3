#pragma once
// Step 1, template 11 (washa): a letter rises from the sand and sounds; the
// child taps one of five shells, which opens, and the letter flies into it;
// the next letter rises 0.5 s later; 3 s after the fifth has landed the
// step ends. Shells are chosen in any order.
#include <memory>
#include <vector>

#include "app/scenes/pinyinCourse/BaseCourseTemplet.h"

namespace engine::ui {
class Button;
}

class Washa : public BaseCourseTemplet {
 public:
  static constexpr int kTempletId = 11;
  static constexpr int kShells = 5;
  static constexpr float kShellFadeIn = 1.f;
  static constexpr float kShellLetterY = 25.f;
  static constexpr float kShellLetterScale = 0.3f;
  static constexpr float kRiseAbove = 50.f;
  static constexpr float kRiseDelay = 0.2f;
  static constexpr float kFlyTime = 0.7f;
  static constexpr float kFlyAbove = 20.f;
  static constexpr float kFlyScale = 0.5f;
  static constexpr float kNextLetterPause = 0.5f;
  static constexpr float kEndPause = 3.f;
  static constexpr const char* kLayout = "pinyinCourse/step1/washa/washaLayer";
  static constexpr const char* kOpeningVoice = "pinyinCourse/step1/washa/sound/shatan.ogg";
  static constexpr const char* kShellSound = "pinyinCourse/step1/washa/sound/beikes.ogg";

  Washa();
  static std::shared_ptr<BaseScene> create() { return std::make_shared<Washa>(); }
  std::string_view className() const override { return "washa"; }

  void onEnterTransitionFinish() override;
  void onExit() override;

  struct Shell {
    engine::Node* node = nullptr;
    SkeletonAnimMgr::DisplayPtr display;
    engine::NodePtr letter;  // shown once the shell holds its letter
    std::shared_ptr<engine::ui::Button> button;
    engine::Vec2 position;
  };
  const Shell& shell(int index) const { return shells_[index - 1]; }
  // The letter rising or flying now (the latest one).
  const SkeletonAnimMgr::DisplayPtr& risingLetter() const { return risingLetter_; }

  int cnt = 0;
  engine::NodePtr handGuideNode;

 private:
  void makeLetter();
  void onShellTapped(int index);

  std::vector<Shell> shells_;
  SkeletonAnimMgr::DisplayPtr risingLetter_;
};
