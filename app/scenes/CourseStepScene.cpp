#include "app/scenes/CourseStepScene.h"

#include "app/mgr/CourseMgr.h"
#include "app/mgr/UiMgr.h"
#include "engine/ui/Widget.h"

namespace {

CourseStepScene::Runner& runner() {
  static CourseStepScene::Runner current;
  return current;
}

void runLesson(int courseId, int step, int position) {
  if (runner()) {
    runner()(courseId, step, position);
  } else {
    CourseMgr::start(courseId, step, position);
  }
}

}  // namespace

const std::array<CourseStepScene::StepButton, 20> CourseStepScene::kButtons = {{
    {"Button_1_1", 100, 1, 1}, {"Button_1_2", 101, 1, 1}, {"Button_1_3", 102, 1, 1}, {"Button_1_4", 103, 1, 1},
    {"Button_1_5", 104, 1, 1}, {"Button_2_1", 100, 2, 1}, {"Button_2_2", 101, 2, 1}, {"Button_3_1", 100, 3, 1},
    {"Button_4_1", 102, 4, 1}, {"Button_4_2", 103, 4, 1}, {"Button_5_1", 100, 5, 1}, {"Button_5_2", 101, 5, 1},
    {"Button_6_1", 100, 6, 1}, {"Button_6_2", 101, 6, 1}, {"Button_6_3", 102, 6, 1}, {"Button_6_4", 103, 6, 1},
    {"Button_7_1", 100, 6, 2}, {"Button_7_2", 101, 6, 2}, {"Button_7_3", 102, 6, 2}, {"Button_7_4", 103, 6, 2},
}};

void CourseStepScene::setRunner(Runner replacement) { runner() = std::move(replacement); }

CourseStepScene::CourseStepScene() { loadCsbRes(kLayout); }

std::shared_ptr<BaseScene> CourseStepScene::create(const Args&) { return std::make_shared<CourseStepScene>(); }

void CourseStepScene::onEnterTransitionFinish() {
  BaseScene::onEnterTransitionFinish();
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("Button_back"),
                               [](engine::ui::Widget*) { UiMgr::showScene(kHomeScene); });
  for (const StepButton& button : kButtons) {
    UiMgr::addTouchEventListener(field<engine::ui::Widget>(button.name), [button](engine::ui::Widget*) {
      runLesson(button.courseId, button.step, button.position);
    });
  }
}

void registerCourseStepScene() { registerScene("CourseStepScene", CourseStepScene::create); }
