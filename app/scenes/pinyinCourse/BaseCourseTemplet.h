#pragma once
// Base of every lesson-step template: the common overlay (back, skip, step
// bar, question counter) over the template's own layout, the one way a
// template ends, and the pieces several games share (win display, mascot,
// cheer, step music).
//
// A template's constructor loads its own layout, then calls showCommonUI,
// then in its own order starts its music (playStepMusic), loads its sheets
// and skeletons, builds its displays and reads the lesson (content,
// courseId, courseName are set by showCommonUI already). The game starts in
// onEnterTransitionFinish, gates its touches with isCanTounch, records
// listening scores with setAnswerScore and ends with completeHandler.
// onExit stops what the template started.
//
// The overlay "pinyinCourse/CommonLayer" is loaded second, so its names win:
// templates must not use these names for nodes of their own: Button_back,
// Button_jump, Button_step1..7, Image_stepBg, Image_gameStep, Text_step,
// Panel_alignLeftTop, Panel_alignRightTop, Panel_alignCenterTop.
#include <functional>
#include <string>

#include "app/app/SceneRegistry.h"
#include "app/mgr/SkeletonAnimMgr.h"
#include "app/scenes/BaseScene.h"

class BaseCourseTemplet : public BaseScene {
 public:
  static constexpr const char* kCommonLayer = "pinyinCourse/CommonLayer";
  static constexpr const char* kHomeScene = "MainScene";
  static constexpr const char* kCompleteLog = "完了当前模板..........";
  static constexpr const char* kCheerSound = "sound/voiceStep6/huanhu.ogg";
  static constexpr int kStepButtons = 7;
  static constexpr float kNasalBarWidth = 420.f;
  static constexpr float kNasalBarHeight = 60.f;
  static constexpr float kNasalBarShift = 20.f;
  static constexpr float kWinX = 640.f;
  static constexpr float kWinY = 800.f;
  static constexpr int kWinZOrder = 100;

  BaseCourseTemplet() = default;
  ~BaseCourseTemplet() override;
  std::string_view className() const override { return "BaseCourseTemplet"; }

  // --- overlay --------------------------------------------------------------
  // Loads the overlay over the template's layout, wires back and skip, sets
  // the skip visibility, builds the step bar, listens for the counter event.
  void showCommonUI();
  // The step bar, with the seventh place of the nasal-final lessons.
  void updateStep();
  // The question counter from the number of answer scores.
  void updateGameStep();
  // The skip button shows once the lesson is learned (or COURSE_CANSKIP).
  void updateJumpBtn();
  // Bounce, then the template counts as finished.
  void onClickJumpBtn();
  // The game is over. Only the first end (this or the skip) counts.
  void completeHandler();
  // Back to the home screen at once; nothing is saved.
  void onClickBackBtn();

  // A listening game's score for the running question; dropped once the
  // template has ended or is halted.
  void setAnswerScore(int score);
  bool isCompleted() const { return completed_; }

  // Freezes the template under the result popup: its actions, delayed calls,
  // timers, touches and effects stop; the music plays on, it stays drawn.
  void halt();
  bool isHalted() const { return halted_; }

  // --- shared pieces --------------------------------------------------------
  // The music of a template's step family, looping (listening games draw
  // lianBgm1..4 at each call).
  static std::string stepMusic(int templetId);
  void playStepMusic(int templetId);
  // The win display in Panel_alignCenterAll, hidden; playWin shows it and
  // plays "start0" once, then onEnd (also when it cannot play).
  SkeletonAnimMgr::DisplayPtr addWinDisplay();
  void playWin(std::function<void()> onEnd = {});
  // The mascot in Node_popolo, idling ("start0" looping); cheer: "start2".
  SkeletonAnimMgr::DisplayPtr addMascot();
  void playMascotCheer();
  // The cheer sound; onEnd once it has ended.
  void playCheer(std::function<void()> onEnd = {});

  const SkeletonAnimMgr::DisplayPtr& winDisplay() const { return winDisplay_; }
  const SkeletonAnimMgr::DisplayPtr& mascot() const { return mascot_; }

  std::string content;
  int courseId = 0;
  std::string courseName;
  bool isCanTounch = false;
  float step6PosX = 0.f;
  float step7PosX = 0.f;

 protected:
  // Ends the template without the completion log (a template that cannot
  // play); only the first end counts, as with completeHandler.
  void finish();

 private:
  void setStepFrame(int step, const std::string& frame);

  float stepBgPosX_ = 0.f;
  bool completed_ = false;
  bool halted_ = false;
  SkeletonAnimMgr::DisplayPtr winDisplay_;
  SkeletonAnimMgr::DisplayPtr mascot_;
};
