#include "AppTestEnv.h"

#include "app/data/CourseData.h"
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
  store.reset();
  store = std::make_unique<engine::storage::KeyValueStore>(storePath());
  services().store = store.get();
}
