/*
 * Links the names of the login scene and the login popup to their create functions.
 */
#include "app/scenes/LoginScreens.h"

#include "app/app/SceneRegistry.h"
#include "app/scenes/mobileLoginScene.h"
#include "app/views/mobileLoginLayer.h"

void registerLoginScreens() {
  registerScene("mobileLoginScene", mobileLoginScene::create);
  registerPopup(mobileLoginLayer::kName, mobileLoginLayer::create);
}
