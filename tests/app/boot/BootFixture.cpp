/*
 * Builds the app's surroundings for start-up tests and takes them down again. The constructor
 * fills the settings, creates the store and the HTTP client, points the global services at the
 * fixture's own members, and only then loads the managers and registers the scenes. Tests move
 * time by frames: each one steps the virtual clock and polls network, host and audio, and frame()
 * adds a little real time. The destructor clears the globals that refer to the fixture before its
 * members go.
 */
#include "tests/app/boot/BootFixture.h"

#include <chrono>
#include <thread>

#include "app/app/Services.h"
#include "app/data/CourseData.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/utils/CodePackages.h"
#include "app/utils/Updater.h"
#include "app/views/BaseLayer.h"
#include "engine/base/Clock.h"
#include "engine/fs/SearchPaths.h"
#include "engine/ui/Text.h"
#include "src/config.h"

namespace boottest {
namespace {

// Fills a HomeVisit while it is being constructed, so a test can tell what was already set before
// the home screen was built.
class StandInHome : public BaseScene {
 public:
  explicit StandInHome(std::vector<HomeVisit>& visits) {
    visits.push_back({courseData().learnIndex, courseData().cardIndex, PlayerInfoMgr::hasLogined()});
  }
  std::string_view className() const override { return "MainScene"; }
};

}  // namespace

BootTest::BootTest() {
  namespace keys = engine::settings::keys;
  settings.set(keys::platform, "windows");
  settings.set(keys::apiHost, "127.0.0.1:" + std::to_string(server.port()));
  settings.set(keys::updateBaseUrl, server.url("/update"));
  settings.set(keys::signSecret, "Tst!sign#secret-28-chars-ab1");
  settings.set(keys::smsSignSecret, "Tst!sms#secret-forty-characters-long-ab1");
  settings.set(keys::guestToken, "guest-token-14");
  settings.set(keys::caFile, server.caFile());
  store = std::make_unique<engine::storage::KeyValueStore>(folder / "UserDefault.json");
  // Takes its options from the settings now, so the CA file must be set above this line.
  http = std::make_unique<engine::net::HttpClient>(httpClientOptions(settings));
  services().settings = &settings;
  services().host = &host;
  services().store = store.get();
  services().audio = &audio;
  services().http = http.get();
  services().showMessage = [](const std::string& message) { UiMgr::showDialog(message); };
  services().showScene = [](const std::string& name) { UiMgr::showScene(name); };
  config::reset();
  courseData() = CourseData{};
  engine::fs::searchPaths().set({"res/"});
  CodePackages::clear();
  Updater::stop();
  Updater::reset();
  Updater::configure({});
  loadManagers();
  registerAppScreens();
  registerScene("LoadingScene", LoadingScene::create);
  registerScene(LoadingScene::kHomeScene,
                [this](const Args&) -> std::shared_ptr<BaseScene> { return engine::make<StandInHome>(homeVisits); });
  setNetwork(true);
  // Ties the network, host and audio to the frame: a test that plays no frame does not run these
  // polls.
  harness.director().getScheduler().scheduleUpdate("boottest.poll", 0, [this](float) {
    http->poll();
    host.poll();
    audio.poll();
  });
}

BootTest::~BootTest() {
  Updater::stop();
  Updater::reset();
  Updater::configure({});
  CodePackages::clear();
  // The registered factory captures this fixture, so it must not outlive it.
  unregisterScene(LoadingScene::kHomeScene);
  PlayerInfoMgr::reset();
  config::reset();
  engine::fs::searchPaths().set({});
  services() = Services{};
}

void BootTest::usePlatform(const std::string& platform) {
  settings.set(engine::settings::keys::platform, platform);
}

void BootTest::setNetwork(bool connected) { host.setAnswer("isNetworkConnected", engine::host::Reply{true, connected}); }

void BootTest::storeRecord(const engine::codec::Json& record) { store->setString("loginInfo", record.dump()); }

void BootTest::answerApi(std::string_view uri, testsupport::FakeReply reply) {
  server.handle(apiPath(uri), [reply](const testsupport::FakeRequest&) { return reply; });
}

LoadingScene* BootTest::start() {
  UiMgr::showScene("LoadingScene");
  onStageAt = engine::clock::frameSeconds();  // the first scene goes on stage at once
  harness.frames(1);
  return loading();
}

// Null once another scene, or none, is on stage.
LoadingScene* BootTest::loading() const { return dynamic_cast<LoadingScene*>(harness.scene()); }

void BootTest::frame() {
  harness.frames(1);
  // The virtual clock jumps, but sockets need real time to answer.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

void BootTest::play(double seconds) {
  // The 1e-9 slack keeps rounding in the summed frame times from adding a frame; zero or negative
  // seconds play nothing.
  const double until = harness.now() + seconds;
  while (harness.now() + 1e-9 < until) frame();
}

bool BootTest::onHomeScreen() const {
  return harness.scene() && harness.scene()->className() == LoadingScene::kHomeScene;
}

std::vector<std::string> BootTest::apiRequests() const {
  std::vector<std::string> paths;
  for (const auto& request : server.requests()) paths.push_back(request.path);
  return paths;
}

std::string BootTest::topPopup() const { return UiMgr::getTopLayerName().value_or(""); }

std::string BootTest::dialogText() const {
  auto layer = UiMgr::getLayerByName("DialogLayer");
  // A missing dialog reads as empty text, so tests can compare without a null check.
  if (!layer) return {};
  auto* text = layer->field<engine::ui::Text>("Text_msg");
  return text ? text->getString() : std::string();
}

}  // namespace boottest
