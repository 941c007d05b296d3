#pragma once
// What the updater asks of the rest of the app, kept apart so that the
// updater's own logic builds and runs against the engine alone.
namespace Updater::hooks {

// The boot call's last step: the start-up scene replaces whatever runs.
void showLoadingScene();
// After a swap: frees cached engine data (textures, sprite frames) that
// nothing shows, so updated files load fresh.
void purgeUnusedEngineData();

}  // namespace Updater::hooks
