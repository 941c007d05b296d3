/*
 * Fills the registries from which scenes and popups are later made by name. Two scenes and two
 * popups are registered directly, the others through the register functions of their own modules.
 * MyApp::run calls this before Updater::init, since the boot call shows LoadingScene and needs its
 * factory.
 */
#include "app/app/SceneRegistry.h"
#include "app/scenes/CourseStepScene.h"
#include "app/scenes/EntryScreens.h"
#include "app/scenes/LoadingScene.h"
#include "app/scenes/LoginScreens.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/pinyinCourse/CourseScreens.h"
#include "app/scenes/pinyinCourse/Step245Screens.h"
#include "app/scenes/pinyinCourse/step1/Step1Screens.h"
#include "app/scenes/pinyinCourse/step3/Step3Screens.h"
#include "app/scenes/pinyinCourse/step6/Step6Screens.h"
#include "app/views/DialogLayer.h"
#include "app/views/VerificationLayer.h"

// Every scene and popup of the app, by the name it is opened with.
void registerAppScreens() {
  // Only the create function is stored; no scene is built until createScene passes it the
  // arguments.
  registerScene("LoadingScene", LoadingScene::create);
  registerScene("MainScene", MainScene::create);
  registerPopup("DialogLayer", DialogLayer::create);
  registerPopup("VerificationLayer", VerificationLayer::create);
  registerCourseScreens();
  registerStep1Templates();
  registerStep245Templates();
  registerStep6Templates();
  registerEntryScreens();
  registerStep3Templates();
  registerLoginScreens();
  registerCourseStepScene();
}
