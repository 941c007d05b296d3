#pragma once
// Step 2: the item's letter comes out of a container (basket or shell), a
// mnemonic picture comes beside it for simple finals and initials, the
// item's voices explain it and a looping microphone asks the child to say
// it. Nothing is touched or recorded. Two chains run side by side: the
// animations, and the voices, which alone decide the end (4.5 s after the
// last voice). The three templates differ only in their scenery record.
#include <string>
#include <vector>

#include "app/mgr/SkeletonAnimMgr.h"
#include "app/scenes/pinyinCourse/BaseCourseTemplet.h"
#include "engine/base/Geometry.h"

// Where a display goes: a layout node and a place in it.
struct ShowAndSayPlace {
  std::string node;
  engine::Vec2 position;
};

// What one step-2 template is made of.
struct ShowAndSayScenery {
  int templetId = 0;
  std::string layout;
  // Folder of the container's and the letter's skeleton pairs.
  std::string animFolder;
  std::string containerData;
  std::vector<std::string> containerSlots;
  std::string letterData;
  std::string letterArmature;
  ShowAndSayPlace letter;
  std::string mnemonicData;
  std::string mnemonicArmature;
  ShowAndSayPlace mnemonic;
  // Plays "start0" once as it is built, before it is hidden.
  bool mnemonicPlaysAtBuild = false;
  // The letter's move aside: to `letterMoveTo`, or by `letterMoveBy` when set.
  engine::Vec2 letterMoveTo;
  bool letterMovesBy = false;
  float letterMoveBy = 0.f;
  // "start2" loops at the end instead of playing once.
  bool letterLastLoops = false;
  // Shown with "start1" once and then "start0" looping instead of "start0" once.
  bool mnemonicArrives = false;
  ShowAndSayPlace microphone;
  // The voices start with the animations (after forgetting tracked effects)
  // instead of 0.5 s after them.
  bool voicesWithAnimations = false;
};

class ShowAndSay : public BaseCourseTemplet {
 public:
  static constexpr float kShowDelay = 0.5f;
  static constexpr float kVoiceLag = 0.5f;
  static constexpr float kLetterMoveTime = 0.5f;
  static constexpr float kEndWait = 4.5f;
  static constexpr float kMicrophoneScale = 0.8f;

  explicit ShowAndSay(ShowAndSayScenery scenery);
  std::string_view className() const override { return "ShowAndSay"; }

  void onEnterTransitionFinish() override;
  void onExit() override;

  // Stops the node's actions, moves it to targetPos in moveTime seconds,
  // then calls callback; nothing happens without a node.
  void moveThenFadeInAndBlink(engine::Node* node, engine::Vec2 targetPos, float moveTime,
                              std::function<void()> callback = {});

  // The item's voice n: "pinyinCourse/step2/sound/ren_" + item + n + ".ogg".
  static std::string voice(const std::string& item, int n);
  // 2 for whole syllables, else 3.
  int voiceCount() const;

  const ShowAndSayScenery& scenery() const { return scenery_; }
  const SkeletonAnimMgr::DisplayPtr& basket() const { return basket_; }
  const SkeletonAnimMgr::DisplayPtr& letter() const { return letter_; }
  const SkeletonAnimMgr::DisplayPtr& xingxiang() const { return xingxiang_; }
  const SkeletonAnimMgr::DisplayPtr& maikefeng() const { return maikefeng_; }
  bool isNeedPic = false;

 private:
  void build();
  SkeletonAnimMgr::DisplayPtr buildAt(const std::string& armature, const std::string& data,
                                      const ShowAndSayPlace& place);
  void playAnimations();
  void afterLetterEntry();
  void playLetterEnd();
  void showMnemonic();
  void playVoice(int n);
  void showMicrophone();

  ShowAndSayScenery scenery_;
  SkeletonAnimMgr::DisplayPtr basket_;
  SkeletonAnimMgr::DisplayPtr letter_;
  SkeletonAnimMgr::DisplayPtr xingxiang_;
  SkeletonAnimMgr::DisplayPtr maikefeng_;
};
