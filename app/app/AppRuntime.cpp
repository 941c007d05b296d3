/*
 * Sets up the engine application and owns the audio engine, HTTP client and host that run on it.
 * The constructor configures the window and starts reading the packaged manifest; loadSettings has
 * to come before startServices, which takes the CA file, the time-outs and the host platform from
 * the shared settings. startServices publishes plain pointers in services() while ownership stays
 * here, and the destructor withdraws them before the members are destroyed.
 */
#include "app/app/AppRuntime.h"

#include <system_error>

#include "app/app/OpenAppScreens.h"
#include "app/app/ResourceRoot.h"
#include "app/app/Services.h"
#include "app/app/SettingsCheck.h"
#include "app/mgr/UiMgr.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/codec/Json.h"
#include "engine/fs/Files.h"
#include "engine/fs/SearchPaths.h"
#include "engine/fs/UserFolders.h"
#include "engine/host/DesktopHost.h"
#include "engine/net/HttpClient.h"
#include "engine/settings/Settings.h"
#include "engine/ui/GstVideoPlayer.h"
#include "engine/ui/HtmlWebView.h"
#include "src/config.h"

namespace {

constexpr const char* kTitle = "珀珀拼音";
constexpr const char* kLocalResRoot = "res/";

}  // namespace

AppRuntime::AppRuntime(engine::AppOptions options, std::string fallbackResRoot)
    : application_(std::move(options)), fallbackResRoot_(engine::fs::normaliseRoot(fallbackResRoot)) {
  application_.setTitle(kTitle);
  application_.setDesignSize(config::designSize());
  application_.setFitPolicyChooser([](float w, float h) { return config::choosePolicy(w, h); });
  application_.setFitListener(UiMgr::adoptScreenFit);
  // The polls are registered before the services exist, so each one tests its pointer and does
  // nothing until startServices has filled it. They capture this, which is one reason the object
  // cannot be copied.
  application_.addPoll([this] {
    if (audio_) audio_->poll();
  });
  application_.addPoll([this] {
    if (http_) http_->poll();
  });
  application_.addPoll([this] {
    if (host_) host_->poll();
  });
  application_.setOpenScreens(std::make_shared<OpenAppScreens>());
  // Counts the requests of every client, not just those of http_, so a client made elsewhere also
  // keeps the run busy.
  application_.addBusyCheck([] { return engine::net::HttpClient::pendingInAllClients() > 0; });
  application_.addBusyCheck([] { return engine::ui::activeVideoCount() > 0; });
  // When neither folder holds a manifest the root stays "res/", so packagedRoot() is not left
  // empty and the manifest read below still has a definite path to fail on.
  packagedRoot_ = findPackagedRoot({kLocalResRoot, fallbackResRoot_}).root.value_or(kLocalResRoot);
  // Parsed while the window opens; the updater's boot call takes it.
  try {
    // The path is built here and handed to the task, so the other thread does not touch this
    // object. launch::async asks for a real thread instead of running the read at the first get(),
    // and share() lets the result be copied into the updater's environment and read more than
    // once. The last copy to be destroyed waits for the read to end.
    packagedManifest_ =
        std::async(std::launch::async, Updater::readManifestFile, packagedRoot_ + std::string(Updater::kManifestName))
            .share();
  } catch (const std::system_error& e) {
    // packagedManifest_ stays without a state in this case, and calling get() on it would be an
    // error: test valid() first.
    engine::log::warn(std::string("manifest read-ahead not started: ") + e.what());
  }
}

AppRuntime::~AppRuntime() {
  // The web view factory was given *http_, so both factories are cleared while the client still
  // exists.
  engine::ui::setVideoPlayerFactory({});
  engine::ui::setWebViewFactory({});
  auto& s = services();
  // Each slot is cleared only if it still holds this runtime's own service; one that was put there
  // by someone else in the meantime is left alone.
  if (s.audio == audio_.get()) s.audio = nullptr;
  if (s.http == http_.get()) s.http = nullptr;
  if (s.host == host_.get()) s.host = nullptr;
}

void AppRuntime::loadSettings() {
  auto& settings = engine::settings::shared();
  settings.loadFile(engine::settings::defaultSettingsPath());
  services().settings = &settings;
  // The order matters: the file fills the settings, config::load reads them, and
  // applyDebugSwitches then reads the DEBUG values in config.
  config::load(settings);
  logSettingProblems(settings);
  applyDebugSwitches();
  engine::fs::setWritablePath(settings.text(engine::settings::keys::writablePath), "setting writablePath");
  engine::fs::writablePath();  // made now, so a folder that cannot be made is reported at start
}

void AppRuntime::applyDebugSwitches() {
  engine::codec::setLogJsonFailures(config::DEBUG > 1);
  application_.setShowFrameStats(config::DEBUG_FPS);
  application_.setLogMemory(config::DEBUG_MEM);
}

void AppRuntime::startServices() {
  auto& paths = engine::fs::searchPaths();
  paths.add(kLocalResRoot);
  if (!fallbackResRoot_.empty()) paths.add(fallbackResRoot_);

  auto& s = services();
  // The device opens off the main thread: the first frame does not wait for it.
  audio_ = engine::createAudioEngineOpeningInBackground(!application_.isHeadless());
  s.audio = audio_.get();
  // The options are worked out once, at this point, so loadSettings must already have read the
  // file or the defaults would apply.
  http_ = std::make_unique<engine::net::HttpClient>(httpClientOptions(engine::settings::shared()));
  s.http = http_.get();
  // Players and views of this platform; without a window they neither show nor sound.
  engine::ui::GstVideoOptions video;
  video.caFile = engine::settings::shared().text(engine::settings::keys::caFile);
  video.fakeVideoSink = video.fakeAudioSink = application_.isHeadless();
  engine::ui::setVideoPlayerFactory(engine::ui::GstVideoPlayer::factory(video));
  // Dereferences http_, so the client has to be created above this line.
  engine::ui::setWebViewFactory(engine::ui::HtmlWebView::factory(*http_));
  host_ = std::make_shared<engine::host::DesktopHost>(engine::settings::shared().platform());
  // The host is reachable in two ways: nativeHost() uses services().host when it is set and
  // engine::host::current() otherwise.
  engine::host::setCurrent(host_);
  s.host = host_.get();
}

int AppRuntime::run(const std::function<void()>& start) { return application_.run(start); }

void AppRuntime::quit() { application_.quit(); }
