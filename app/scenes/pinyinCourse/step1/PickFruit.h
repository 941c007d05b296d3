#pragma once
// Step 1, templates 10 (PickApple) and 15 (PickPear): six fruits bear the
// letter; each tap flies one into the basket while the letter sounds; when
// the basket has taken in all six the mascot cheers and the step ends 1 s
// after the win animation. One game over a table of the two variants.
#include <memory>
#include <string>

#include "app/scenes/pinyinCourse/BaseCourseTemplet.h"
#include "app/utils/PinyinNames.h"

namespace engine::ui {
class Widget;
}

struct PickFruitVariant {
  const char* className;
  int templetId;
  const char* layout;
  PinyinNames::LetterSheet sheet;
  const char* basketSkeleton;
  const char* basketAtlas;
  const char* basketData;  // also the armature's name
  float letterDrop;        // how far below the fruit's centre its letter sits
  const char* cueSound;
  const char* dropSound;
};

class PickFruit : public BaseCourseTemplet {
 public:
  static const PickFruitVariant kPickApple;
  static const PickFruitVariant kPickPear;
  static constexpr int kFruits = 6;
  static constexpr int kBasketPlaces = 5;
  static constexpr float kCueDelay = 0.5f;
  static constexpr float kFlyTime = 0.2f;
  static constexpr float kFlyRise = 100.f;
  static constexpr float kFruitZOrder = 100;
  static constexpr float kLetterScale = 0.6f;
  static constexpr float kEndPause = 1.f;

  explicit PickFruit(const PickFruitVariant& variant);
  static std::shared_ptr<BaseScene> create(const PickFruitVariant& variant);
  std::string_view className() const override { return variant_.className; }
  const PickFruitVariant& variant() const { return variant_; }

  void onEnterTransitionFinish() override;
  void onExit() override;

  int clickCnt = 0;
  int pickedCnt = 0;
  engine::NodePtr handGuideNode;
  const SkeletonAnimMgr::DisplayPtr& basket() const { return basket_; }

 private:
  void onFruitTapped(engine::ui::Widget* fruit);
  void onFruitLanded(engine::Node* fruit);
  void onFruitTakenIn();
  void showHandGuide();

  const PickFruitVariant& variant_;
  SkeletonAnimMgr::DisplayPtr basket_;
};
