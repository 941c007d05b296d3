#pragma once
// Step 4 for initials, whole syllables and nasal finals: word cards open one
// after another; each says its syllable, then its word. The sequence goes on
// at the ends of the sounds and of the "b", "e" and "start5" animations.
#include <string>
#include <vector>

#include "app/app/SceneRegistry.h"
#include "app/mgr/SkeletonAnimMgr.h"
#include "app/scenes/pinyinCourse/BaseCourseTemplet.h"

class openCard : public BaseCourseTemplet {
 public:
  static constexpr int kTempletId = 41;
  static constexpr const char* kLayout = "pinyinCourse/step4/openCard/openCardLayer";
  static constexpr const char* kRefusedLog = "只有声母、整体认读、前后鼻韵母能使用此模板!! 此课程类型为：";
  static constexpr const char* kPictureFolder = "pinyinCourse/step4/openCard/";
  static constexpr float kOpenDelay = 4.f;
  static constexpr float kAfterSyllable = 1.f;
  static constexpr float kAfterWord = 2.f;

  // A slot and the picture file (under kPictureFolder) it takes.
  struct SlotPicture {
    std::string slot;
    std::string picture;
  };

  openCard();
  static std::shared_ptr<BaseScene> create(const Args& args);
  std::string_view className() const override { return "openCard"; }

  void onEnterTransitionFinish() override;
  void onExit() override;
  void playCardAction();

  // The card set of a type and item: its armature, card count and whether
  // its syllable comes in two parts (initial and final).
  struct CardSet {
    std::string armature;
    int cards = 0;
    bool twoPart = false;
  };
  // No armature for a type the template refuses.
  static CardSet cardSetFor(const std::string& item, const std::string& type);
  // Every slot of the set and its picture, card by card.
  static std::vector<SlotPicture> slotPictures(const std::string& item, const CardSet& set);

  SkeletonAnimMgr::DisplayPtr letter;
  int cardCnt = 0;

 private:
  void openNext(int card);
  void play(const std::string& animation, std::function<void()> then);

  CardSet set_;
  int soundCount_ = 0;
};
