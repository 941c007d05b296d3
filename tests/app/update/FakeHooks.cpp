// The app hooks of the updater, counted instead of showing scenes.
#include "app/utils/UpdaterHooks.h"
#include "tests/app/update/UpdateFixture.h"

namespace Updater::hooks {

void showLoadingScene() { ++updatetest::loadingScenesShown; }
void purgeUnusedEngineData() { ++updatetest::enginePurges; }

}  // namespace Updater::hooks
