#include "app/scenes/LoginScreens.h"

#include "app/app/SceneRegistry.h"
#include "app/scenes/mobileLoginScene.h"

void registerLoginScreens() { registerScene("mobileLoginScene", mobileLoginScene::create); }
