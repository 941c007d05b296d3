/*
 * Swaps one test's own settings, host and store into the app's shared services and clears the
 * player record and course data; the destructor resets the record while those services are still
 * installed, then empties them.
 */
#include "AppTestEnv.h"

#include "app/data/CourseData.h"
#include "app/mgr/Const.h"
#include "app/mgr/LocalStorageMgr.h"
#include "app/mgr/PlayerInfoMgr.h"

AppTestEnv::AppTestEnv() {
  settings.set("platform", "windows");
  reopenStore();
  services().settings = &settings;
  services().host = &host;
  PlayerInfoMgr::reset();
  courseData() = CourseData{};
}

AppTestEnv::~AppTestEnv() {
  PlayerInfoMgr::reset();
  services() = Services{};
}

void AppTestEnv::reopenStore() {
  // The old store is destroyed before another opens the same path.
  store.reset();
  store = std::make_unique<engine::storage::KeyValueStore>(storePath());
  services().store = store.get();
}

void seedPlayerRecord(const engine::codec::Json& record) {
  LocalStorageMgr::saveDataByKey(Storage::LOGIN_INFO, record);
  PlayerInfoMgr::initByLocal();
}
