/*
 * Ties the three screen names, which MainScene passes to UiMgr::showScene, to the create functions
 * that build them.
 */
#include "app/scenes/EntryScreens.h"

#include "app/app/SceneRegistry.h"
#include "app/scenes/IntroduceScene.h"
#include "app/scenes/Parent.h"
#include "app/scenes/PinyinCard.h"

void registerEntryScreens() {
  registerScene("Parent", Parent::create);
  registerScene("IntroduceScene", IntroduceScene::create);
  registerScene("PinyinCard", PinyinCard::create);
}
