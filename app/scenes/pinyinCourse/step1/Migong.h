#pragma once
// Step 1, template 13 (migong): seven pumpkins along a maze path bear the
// letter; the child taps them in order, the runner walks the route to each
// (vertical leg, then horizontal, timed by the route table) and the pumpkin
// opens; after the seventh a full-screen finale, then the step ends.
#include <memory>

#include "app/scenes/pinyinCourse/BaseCourseTemplet.h"

namespace engine::ui {
class Button;
}

class Migong : public BaseCourseTemplet {
 public:
  static constexpr int kTempletId = 13;
  static constexpr float kVoicesDelay = 2.5f;
  static constexpr float kApproachTime = 1.f;
  static constexpr float kApproachDistance = 170.f;
  static constexpr float kLetterScale = 0.3f;
  static constexpr float kLetterY = -15.f;
  static constexpr float kFinaleRunnerScale = 1.3f;
  static constexpr float kFinalePause = 2.f;
  static constexpr float kEndPause = 0.5f;
  static constexpr const char* kLayout = "pinyinCourse/step1/migong/migongLayer";
  static constexpr const char* kShow = "pinyinCourse/step1/migong/sound/show.ogg";
  static constexpr const char* kFadeout = "pinyinCourse/step1/migong/sound/fadeout.ogg";
  static constexpr const char* kFirstVoice = "pinyinCourse/step1/migong/sound/migong_1.ogg";
  static constexpr const char* kSecondVoice = "pinyinCourse/step1/migong/sound/migong_2.ogg";
  static constexpr const char* kRun = "pinyinCourse/step1/migong/sound/Run.ogg";
  static constexpr const char* kWinSound = "pinyinCourse/step1/migong/sound/winSound.ogg";

  Migong();
  static std::shared_ptr<BaseScene> create() { return std::make_shared<Migong>(); }
  std::string_view className() const override { return "migong"; }

  void onEnterTransitionFinish() override;
  void onExit() override;

  struct Pumpkin {
    engine::Node* node = nullptr;
    SkeletonAnimMgr::DisplayPtr display;
    engine::NodePtr letter;
    std::shared_ptr<engine::ui::Button> button;
    engine::Vec2 position;
  };
  const Pumpkin& pumpkin(int index) const { return pumpkins_[index - 1]; }
  const SkeletonAnimMgr::DisplayPtr& runner() const { return runner_; }
  const SkeletonAnimMgr::DisplayPtr& finaleRunner() const { return finaleRunner_; }

  float roleFx = 0.f, roleFy = 0.f;
  engine::NodePtr handGuideNode;

 private:
  void onPumpkinTapped(int index);
  void runLeg(int index);
  void arrive(int index);
  void playFinale();

  Pumpkin pumpkins_[7];
  SkeletonAnimMgr::DisplayPtr runner_;
  SkeletonAnimMgr::DisplayPtr finaleRunner_;
};
