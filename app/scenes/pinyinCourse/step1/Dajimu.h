#pragma once
// Step 1, template 14 (dajimu): four blocks bear the letter; the child drags
// each onto its own outline in the house, which turns into the finished
// piece; a block let go anywhere else slides home. After the fourth the
// mascot comes out and cheers; the step ends 2 s after the win animation.
// No touch gate: blocks can be dragged from the first moment.
#include <memory>

#include "app/scenes/pinyinCourse/BaseCourseTemplet.h"
#include "engine/input/EventListener.h"

class Dajimu : public BaseCourseTemplet {
 public:
  static constexpr int kTempletId = 14;
  static constexpr int kBlocks = 4;
  static constexpr float kLetterScale = 0.5f;
  static constexpr float kSlideHome = 0.5f;
  static constexpr float kEndPause = 2.f;
  static constexpr const char* kLayout = "pinyinCourse/step1/dajimu/dajimuLayer";
  static constexpr const char* kFirstVoice = "pinyinCourse/step1/dajimu/sound/jimu_1.ogg";
  static constexpr const char* kSecondVoice = "pinyinCourse/step1/dajimu/sound/jimu_2.ogg";
  static constexpr const char* kFinishedPictures[kBlocks] = {
      "pinyinCourse/step1/dajimu/changePic/jm5_0.png", "pinyinCourse/step1/dajimu/changePic/jm7_0.png",
      "pinyinCourse/step1/dajimu/changePic/jm4_0.png", "pinyinCourse/step1/dajimu/changePic/jm1_0.png"};

  Dajimu();
  static std::shared_ptr<BaseScene> create() { return std::make_shared<Dajimu>(); }
  std::string_view className() const override { return "dajimu"; }

  void onEnterTransitionFinish() override;
  void onExit() override;

  struct Block {
    engine::Node* node = nullptr;
    engine::Node* outline = nullptr;
    float posx = 0.f, posy = 0.f;  // home, in Panel_1's space
    int state = 0;                 // 0 free, 1 placed
  };
  const Block& block(int index) const { return blocks_[index - 1]; }
  // Content size centred on the node's position, carried into the scene's space.
  engine::Rect hitRect(const engine::Node& node) const;

  int cnt = 0;
  int draggedIndex = 0;  // 0 when none
  engine::NodePtr handGuideNode;

 private:
  bool onTouchBegan(engine::Vec2 at);
  void onTouchMoved(engine::Vec2 at);
  void onTouchEnded(engine::Vec2 at, bool cancelled = false);
  void place(int index);

  Block blocks_[kBlocks];
  engine::TouchListenerPtr listener_;
  bool grabbed_ = false;  // some block has been grabbed: the hand guide no longer shows
};
