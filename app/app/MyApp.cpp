/*
 * Ties the app's life together: it reacts to background and foreground events and runs start-up in
 * a fixed order. run creates the AppRuntime and loads the settings, then hands the engine a start
 * function that brings up services, hooks, managers, screens and finally the updater. Other code
 * reaches the object through theApp().
 */
#include "app/app/MyApp.h"

#include "app/app/AppRuntime.h"
#include "app/app/OpenAppScreens.h"
#include "app/app/SceneRegistry.h"
#include "app/app/Services.h"
#include "app/mgr/AudioMgr.h"
#include "app/mgr/NativeMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/SkeletonAnimMgr.h"
#include "app/mgr/TvMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/utils/Updater.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/AppEvents.h"
#include "engine/scene/Director.h"

namespace {

MyApp* current = nullptr;

}  // namespace

MyApp::MyApp() {
  auto& dispatcher = engine::EventDispatcher::instance();
  backgroundListener_ = dispatcher.addCustomListener(engine::app_events::kEnterBackground, [this](const auto&) {
    AudioMgr::pauseAll();
    onEnterBackground();
  });
  foregroundListener_ = dispatcher.addCustomListener(engine::app_events::kEnterForeground, [this](const auto&) {
    AudioMgr::resumeAll();
    onEnterForeground();
  });
  current = this;
}

MyApp::~MyApp() {
  auto& dispatcher = engine::EventDispatcher::instance();
  dispatcher.removeListener(backgroundListener_);
  dispatcher.removeListener(foregroundListener_);
  // With two objects alive, destroying the older one must not clear the pointer to the newer.
  // Destroying the newer leaves null, not the older one.
  if (current == this) current = nullptr;
}

int MyApp::run(engine::AppOptions options, std::string fallbackResRoot) {
  runtime_ = std::make_unique<AppRuntime>(std::move(options), std::move(fallbackResRoot));
  runtime_->loadSettings();
  // The body runs later, from inside the engine's run; runtime_ is a member and so is still there
  // when it does.
  return runtime_->run([this] {
    logSceneChanges();
    runtime_->startServices();
    // The hooks let code that knows only Services show dialogs and scenes without depending on
    // UiMgr.
    services().showMessage = [](const std::string& message) { UiMgr::showDialog(message); };
    services().showScene = [](const std::string& sceneName) { UiMgr::showScene(sceneName); };
    loadManagers();
    registerAppScreens();
    Updater::Environment environment;
    environment.packagedRoot = runtime_->packagedRoot();
    environment.packagedManifest = runtime_->packagedManifest();
    // Read from the settings loaded above; updateDeadline bounds the value to 10 to 3600 seconds.
    environment.deadline = updateDeadline(appSettings());
    Updater::configure(std::move(environment));
    updater = true;
    // Comes last because the scene it shows relies on the services, managers and registered
    // screens set up above.
    Updater::init();
  });
}

void MyApp::exit() { engine::Director::instance().end(); }

void MyApp::onEnterBackground() {
  engine::log::info("回到后台");
  removeLoadingMask();
}

void MyApp::onEnterForeground() { engine::log::info("回到前台"); }

void MyApp::removeLoadingMask() {
  // The weak pointer does not keep the mask alive, so lock() gives null when the scene has already
  // dropped it.
  if (auto mask = loadingMask.lock()) mask->removeFromParent(true);
  loadingMask.reset();
}

MyApp& theApp() {
  if (current) return *current;
  // Made on the first call without a current object and never deleted, so references to it stay
  // valid to the end of the process. If a later MyApp replaces it as current and is then
  // destroyed, this same object is returned again.
  static MyApp* fallback = new MyApp;
  // The fallback registered itself as current while it was constructed.
  return *fallback;
}

void loadManagers() {
  NativeMgr::reset();
  SkeletonAnimMgr::reset();
  UiMgr::reset();
  TvMgr::reset();
  AudioMgr::reset();
  PlayerInfoMgr::reset();
}
