/*
 * Builds a complete app around fakes for each screen test and takes it down again. The constructor
 * fills the settings from the fake server, makes the store and client from them, publishes
 * everything through services(), and then creates the app, resets the managers and registers the
 * screens. Tests log in, show scenes and tap nodes directly; replies come in through pumpOnce(),
 * the step that polls client and host besides playing a frame. The other helpers read back the
 * scene on stage, the server's requests and the log.
 */
#include "ScreensFixture.h"

#include <chrono>
#include <thread>

#include "app/app/Services.h"
#include "app/data/CourseData.h"
#include "app/data/LessonTables.h"
#include "app/mgr/AudioMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/SkeletonAnimMgr.h"
#include "app/mgr/TvMgr.h"
#include "app/mgr/UiMgr.h"
#include "engine/fs/SearchPaths.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/VideoPlayer.h"
#include "engine/ui/WebView.h"
#include "src/config.h"

ScreensTest::ScreensTest() {
  namespace keys = engine::settings::keys;
  config::reset();
  engine::fs::searchPaths().set({POPOLO_SOURCE_DIR "/res/"});
  settings.set(keys::platform, "android");
  settings.set(keys::apiHost, "127.0.0.1:" + std::to_string(server.port()));
  settings.set(keys::signSecret, kTestSignSecret);
  settings.set(keys::guestToken, kTestGuestToken);
  settings.set(keys::caFile, server.caFile());
  settings.set(keys::videoUrl, server.url("/intro.ogg"));
  // The Android host of the tablet edition, unless a test says otherwise.
  host.setAnswer("getChannel", engine::host::Reply{true, 29LL});
  host.setAnswer("getVersion", engine::host::Reply{true, std::string("1.1.1")});
  store = std::make_unique<engine::storage::KeyValueStore>(folder.path() + "UserDefault.json");
  // Takes its options from the settings, so the values above must be in place first.
  http = std::make_unique<engine::net::HttpClient>(httpClientOptions(settings));
  services().settings = &settings;
  services().audio = &audio;
  services().host = &host;
  services().store = store.get();
  services().http = http.get();
  app = std::make_unique<MyApp>();
  // Empty factories drop those an earlier test installed, which may have been built on that test's
  // own client.
  engine::ui::setVideoPlayerFactory({});
  engine::ui::setWebViewFactory({});
  SkeletonAnimMgr::reset();
  UiMgr::reset();
  TvMgr::reset();
  AudioMgr::reset();
  PlayerInfoMgr::reset();
  courseData() = CourseData{};
  EXPECT_TRUE(LessonTables::load());
  registerAppScreens();
  standIn("MainScene");
  standIn("mobileLoginScene");
}

ScreensTest::~ScreensTest() {
  UiMgr::reset();
  TvMgr::reset();
  PlayerInfoMgr::reset();
  // The app goes while the services still point at live objects. They are cleared next, because
  // they point into this fixture's members.
  app.reset();
  services() = Services{};
  config::reset();
}

void ScreensTest::usePlatform(const std::string& platform) {
  settings.set(engine::settings::keys::platform, platform);
}

void ScreensTest::fit(float w, float h) { ASSERT_TRUE(config::fitFrame(w, h)); }

void ScreensTest::standIn(const std::string& name) {
  registerScene(name, [name](const Args&) { return engine::make<StandInScene>(name); });
}

void ScreensTest::logIn(const engine::codec::Json& user, const engine::codec::Json& game) {
  engine::codec::Json withGame = user;
  withGame["game"] = game;
  ASSERT_TRUE(PlayerInfoMgr::syncServer({{"token", kTestToken}, {"user", withGame}}));
}

BaseScene* ScreensTest::show(const std::string& name) {
  UiMgr::showScene(name);
  harness.frames(2);
  return current();
}

BaseScene* ScreensTest::current() const { return dynamic_cast<BaseScene*>(harness.scene()); }

std::string ScreensTest::currentName() const {
  if (auto* stand = dynamic_cast<StandInScene*>(harness.scene())) return stand->name();
  return harness.scene() ? std::string(harness.scene()->className()) : std::string();
}

void ScreensTest::tapNode(engine::Node* node) {
  ASSERT_NE(node, nullptr);
  const engine::Size size = node->getContentSize();
  harness.tap(node->convertToWorldSpace({size.width / 2.f, size.height / 2.f}));
}

engine::Node* ScreensTest::find(const std::string& name) const {
  return engine::testing::findByName(harness.scene(), name);
}

void ScreensTest::pumpOnce() {
  http->poll();
  host.poll();
  harness.frames(1);
  // Over the 2500 rounds of pumpUntil(), these 2 ms make its limit at least 5 s of real time.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

std::vector<testsupport::FakeRequest> ScreensTest::requestsTo(std::string_view uri) const {
  std::vector<testsupport::FakeRequest> found;
  for (auto& request : server.requests()) {
    if (request.path == apiPath(uri)) found.push_back(request);
  }
  return found;
}

std::vector<std::string> ScreensTest::messages() const {
  std::vector<std::string> found;
  for (const auto& line : capture.lines()) {
    if (line.text.rfind("message: ", 0) == 0) found.push_back(line.text.substr(9));
  }
  return found;
}
