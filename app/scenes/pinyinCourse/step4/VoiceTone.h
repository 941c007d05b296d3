#pragma once
// Step 4 for finals: the item's tone-mark animation draws each tone on the
// large letter while its toned sound plays, then the tones once more (on
// four small letters for simple finals). A pair advances at its
// animation's end, not its sound's. Tones the item lacks are skipped.
#include <array>
#include <string>

#include "app/app/SceneRegistry.h"
#include "app/mgr/SkeletonAnimMgr.h"
#include "app/scenes/pinyinCourse/BaseCourseTemplet.h"
#include "app/utils/PinyinNames.h"

class VoiceTone : public BaseCourseTemplet {
 public:
  static constexpr int kTempletId = 40;
  static constexpr const char* kLayout = "pinyinCourse/step4/voicetone/VoiceToneLayer";
  static constexpr const char* kRefusedLog = "声母和整体认读不能使用此模板!!，此课程类型为：";

  VoiceTone();
  static std::shared_ptr<BaseScene> create(const Args& args);
  std::string_view className() const override { return "VoiceTone"; }

  void onEnterTransitionFinish() override;
  void onExit() override;

  // The background picture: a_bg1 or a_bg2, drawn when the scene is built.
  const std::string& background() const { return background_; }
  bool accepted() const { return accepted_; }

  SkeletonAnimMgr::DisplayPtr letter;
  std::array<SkeletonAnimMgr::DisplayPtr, 4> smallLetters;

 private:
  void playPair(std::size_t index);

  std::string background_;
  bool accepted_ = false;
  PinyinNames::Tones passes_;
};
