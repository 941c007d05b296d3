/*
 * Ties the name of each listening game to the function that creates it, so that a scene can be
 * made from its template path alone.
 */
#include "app/scenes/pinyinCourse/step6/Step6Screens.h"

#include "app/app/SceneRegistry.h"
#include "app/scenes/pinyinCourse/step6/BalloonShooting.h"
#include "app/scenes/pinyinCourse/step6/Biscuit.h"
#include "app/scenes/pinyinCourse/step6/CrossBridge.h"
#include "app/scenes/pinyinCourse/step6/Fishing.h"
#include "app/scenes/pinyinCourse/step6/Fruit.h"
#include "app/scenes/pinyinCourse/step6/GiftBox.h"
#include "app/scenes/pinyinCourse/step6/Slingshot.h"
#include "app/scenes/pinyinCourse/step6/YanHua.h"

// Registering builds no game; only the create functions are handed over. A new game needs its
// header above and a line here.
void registerStep6Templates() {
  registerScene(BalloonShooting::kName, BalloonShooting::create);
  registerScene(YanHua::kName, YanHua::create);
  registerScene(CrossBridge::kName, CrossBridge::create);
  registerScene(Fruit::kName, Fruit::create);
  registerScene(GiftBox::kName, GiftBox::create);
  registerScene(Slingshot::kName, Slingshot::create);
  registerScene(Fishing::kName, Fishing::create);
  registerScene(Biscuit::kName, Biscuit::create);
}
