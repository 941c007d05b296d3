/*
 * Ties scene paths to factories, so that a step can be opened by its path alone. The lambdas
 * ignore their Args and build a new scene on each call.
 */
#include "app/scenes/pinyinCourse/step1/Step1Screens.h"

#include "app/app/SceneRegistry.h"
#include "app/scenes/pinyinCourse/step1/CatchFish.h"
#include "app/scenes/pinyinCourse/step1/Dajimu.h"
#include "app/scenes/pinyinCourse/step1/Migong.h"
#include "app/scenes/pinyinCourse/step1/PickFruit.h"
#include "app/scenes/pinyinCourse/step1/Washa.h"

void registerStep1Templates() {
  // PickApple and PickPear share one class; the variant passed here sets layout, sounds and
  // template number.
  registerScene("pinyinCourse.step1.PickApple", [](const Args&) { return PickFruit::create(PickFruit::kPickApple); });
  registerScene("pinyinCourse.step1.washa", [](const Args&) { return Washa::create(); });
  registerScene("pinyinCourse.step1.catchFish", [](const Args&) { return CatchFish::create(); });
  registerScene("pinyinCourse.step1.migong", [](const Args&) { return Migong::create(); });
  registerScene("pinyinCourse.step1.dajimu", [](const Args&) { return Dajimu::create(); });
  registerScene("pinyinCourse.step1.PickPear", [](const Args&) { return PickFruit::create(PickFruit::kPickPear); });
}
