#pragma once
// The popup that ends a lesson: marks the five listening answers right or
// wrong, turns them into one to three stars, saves them unless the lesson
// already holds more, plays the light, the stars and their sounds, and
// offers to replay the lesson or to go home. Logs "lesson ID: stars N" once
// scored (0 when fewer than five scores came).
#include <memory>
#include <string>

#include "app/app/SceneRegistry.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/SkeletonAnimMgr.h"
#include "app/views/BaseLayer.h"

class courseResultLayer : public BaseLayer {
 public:
  static constexpr const char* kLayout = "view/courseResultLayer";
  static constexpr const char* kLetterSheet = "pinyinCourse/step1/qi_py1";
  static constexpr const char* kWinSound = "sound/courseResult/win.ogg";
  static constexpr const char* kStarSound = "sound/courseResult/xiu.ogg";
  static constexpr const char* kRightFrame = "jiesuan/js_right.png";
  static constexpr const char* kWrongFrame = "jiesuan/js_wrong.png";
  static constexpr const char* kHomeScene = "MainScene";
  static constexpr int kStars = 3;
  static constexpr float kFirstStarDelay = 0.5f;
  static constexpr float kStarInterval = 0.4f;
  static constexpr float kLetterScale = 0.6f;

  courseResultLayer();
  // Takes no arguments.
  static std::shared_ptr<BaseLayer> create(const Args& args);
  std::string_view className() const override { return "courseResultLayer"; }

  // Marks, stars and the save (keep-best).
  void updateQuestion();
  // The light, the category and letter, the fanfare and the stars.
  void playAnim();
  void onClickRepeatBtn();
  void onClickHomeBtn();

  std::string content;
  int courseId = 0;
  std::string courseName;
  std::shared_ptr<const CourseMgr::AnswerScores> tabScore;
  int starCnt = 0;

  const SkeletonAnimMgr::DisplayPtr& light() const { return light_; }

  // Stars for the number of right answers out of five: 5 gives 3, 4 gives 2,
  // anything else 1.
  static int starsFor(int rightAnswers);

 private:
  void showStar(int place);

  SkeletonAnimMgr::DisplayPtr light_;
  bool pressed_ = false;
};
