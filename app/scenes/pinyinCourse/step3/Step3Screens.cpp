/*
 * Pairs scene names with factory functions; without POPOLO_DEVELOPER_TOOLS, neither the TestScene
 * header nor its registration is compiled.
 */
#include "app/scenes/pinyinCourse/step3/Step3Screens.h"

#include "app/app/SceneRegistry.h"
#include "app/scenes/pinyinCourse/step3/Writing.h"
#ifdef POPOLO_DEVELOPER_TOOLS
#include "app/scenes/TestScene.h"
#endif

void registerStep3Templates() {
  registerScene(Writing::kSceneName, Writing::create);
#ifdef POPOLO_DEVELOPER_TOOLS
  registerScene(TestScene::kSceneName, TestScene::create);
#endif
}
