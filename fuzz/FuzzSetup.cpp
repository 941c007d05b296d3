/*
 * Builds one shared headless environment on first use and keeps it for the whole process. Later
 * setUp calls find it ready, so state left by one input is still there for the next.
 */
#include "fuzz/FuzzSetup.h"

#include <memory>

#include "app/app/MyApp.h"
#include "app/app/Services.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/fs/TemporaryFolder.h"
#include "engine/settings/Settings.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/testing/Harness.h"

namespace fuzz {
namespace {

struct World {
  // Declared first and so destroyed last: the folder outlives the store whose file lies in it.
  engine::fs::TemporaryFolder folder{"popolo-fuzz"};
  engine::testing::Harness harness;
  engine::settings::Settings settings;
  std::unique_ptr<engine::storage::KeyValueStore> store;
  MyApp app;

  World() {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    engine::setErrorHandler([](const std::string&, std::string_view) {});
    settings.set("platform", "windows");
    store = std::make_unique<engine::storage::KeyValueStore>(folder.path() + "UserDefault.json");
    // The services hold plain pointers into this object, which must therefore stay alive while
    // they are used.
    services().settings = &settings;
    services().store = store.get();
    PlayerInfoMgr::reset();
  }
};

World& world() {
  static World w;
  return w;
}

}  // namespace

void setUp() { world(); }

const std::string& scratch() { return world().folder.path(); }

}  // namespace fuzz
