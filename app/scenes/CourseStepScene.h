#pragma once
// The developer step picker: twenty buttons, each starting one of the first
// five lessons at a chosen step and template position, so that a template
// can be tried without playing the steps before it. Button_R_C starts the
// step R of its row (row 7: the second template of step 6). Button_back goes
// home. Opened by the home screen's Button_test.
#include <array>
#include <functional>
#include <memory>

#include "app/app/SceneRegistry.h"
#include "app/scenes/BaseScene.h"

class CourseStepScene : public BaseScene {
 public:
  static constexpr const char* kLayout = "mainscene/CourseStepScene";
  static constexpr const char* kHomeScene = "MainScene";

  struct StepButton {
    const char* name;
    int courseId;
    int step;
    int position;
  };
  static const std::array<StepButton, 20> kButtons;

  // What a button starts a lesson with (CourseMgr::start unless replaced;
  // an empty function restores it).
  using Runner = std::function<void(int courseId, int step, int position)>;
  static void setRunner(Runner runner);

  CourseStepScene();
  static std::shared_ptr<BaseScene> create(const Args& args);
  std::string_view className() const override { return "CourseStepScene"; }

  void onEnterTransitionFinish() override;
};

// Registers the step picker under its name.
void registerCourseStepScene();
