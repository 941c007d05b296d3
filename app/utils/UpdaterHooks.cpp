/*
 * Passes two requests of the updater on to the UI manager and to the engine's sprite frame and
 * texture caches.
 */
#include "app/utils/UpdaterHooks.h"

#include "app/mgr/UiMgr.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace Updater::hooks {

void showLoadingScene() { UiMgr::showScene("LoadingScene"); }

void purgeUnusedEngineData() {
  engine::spriteFrameCache().removeUnusedSpriteFrames();
  engine::textureCache().removeUnusedTextures();
}

}  // namespace Updater::hooks
