#include "app/scenes/pinyinCourse/step3/Step3Screens.h"

#include "app/app/SceneRegistry.h"
#include "app/scenes/pinyinCourse/step3/Writing.h"

void registerStep3Templates() { registerScene(Writing::kSceneName, Writing::create); }
