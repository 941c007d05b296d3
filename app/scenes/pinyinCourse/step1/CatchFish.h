#pragma once
// Step 1, template 12 (catchFish): six fish swim to and fro, each with the
// letter in a box; a tap fires the cannon and catches that fish, one at a
// time; 2 s after the sixth catch the step ends. Taps count from the start.
#include <memory>

#include "app/scenes/pinyinCourse/BaseCourseTemplet.h"
#include "app/scenes/pinyinCourse/step1/FishMover.h"

namespace engine::ui {
class Button;
class Widget;
}  // namespace engine::ui

class CatchFish : public BaseCourseTemplet {
 public:
  static constexpr int kTempletId = 12;
  static constexpr int kFishCount = 6;
  static constexpr float kFishDisplayScale = 0.8f;
  static constexpr float kLetterScale = 0.5f;
  static constexpr float kEndPause = 2.f;
  static constexpr const char* kLayout = "pinyinCourse/step1/catchFish/catchFishLayer";
  static constexpr const char* kFirstVoice = "pinyinCourse/step1/catchFish/sound/buyu_1.ogg";
  static constexpr const char* kSecondVoice = "pinyinCourse/step1/catchFish/sound/buyu_2.ogg";
  static constexpr const char* kShot = "pinyinCourse/step1/catchFish/sound/buyuEff.ogg";

  CatchFish();
  static std::shared_ptr<BaseScene> create() { return std::make_shared<CatchFish>(); }
  std::string_view className() const override { return "catchFish"; }

  void onEnterTransitionFinish() override;
  void onExit() override;

  struct Fish {
    engine::Node* node = nullptr;
    engine::Node* box = nullptr;  // "kuangPic"
    engine::NodePtr letter;
    SkeletonAnimMgr::DisplayPtr display;
    std::shared_ptr<engine::ui::Button> button;
    fish::Swimmer swimmer;
  };
  const Fish& fishAt(int index) const { return fish_[index - 1]; }
  const SkeletonAnimMgr::DisplayPtr& cannon() const { return cannon_; }
  // One run of the mover over the six fish.
  void moveFish(float dt);

  int cnt = 0;
  float fishScale = 1.f;
  engine::NodePtr handGuideNode;

 private:
  void buildFish(int index);
  void face(Fish& fish);
  void onFishTapped(int index);

  SkeletonAnimMgr::DisplayPtr cannon_;
  Fish fish_[kFishCount];
};
