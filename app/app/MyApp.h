#pragma once
// The application object: one instance holding the slots that several parts
// of the app write, reacting to the app going to the background and coming
// back. theApp() is the current one.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "app/utils/PushCenter.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Application.h"
#include "engine/scene/Node.h"

class AppRuntime;

class MyApp {
 public:
  // Listens for the background and foreground events (priority 1): all audio
  // is paused or resumed, then onEnterBackground / onEnterForeground run.
  MyApp();
  ~MyApp();
  MyApp(const MyApp&) = delete;
  MyApp& operator=(const MyApp&) = delete;

  // The whole run: settings and configuration, the engine with its screen
  // fitting, search paths, engine services, the managers in their load
  // order, then the updater's boot call, which shows LoadingScene. Returns
  // the exit code. `fallbackResRoot` is searched after "res/".
  int run(engine::AppOptions options, std::string fallbackResRoot = {});
  // Ends the director, and with it the run.
  void exit();

  void onEnterBackground();
  void onEnterForeground();
  // Removes the loading mask if it still exists; the slot is then empty.
  void removeLoadingMask();

  // The event bus; start-up's reload replaces it with a fresh one. Held by a
  // shared pointer so that a dispatch still running on the old bus is safe.
  std::shared_ptr<PushCenter> pushCenter = std::make_shared<PushCenter>();
  // The updater while start-up needs it.
  std::any updater;
  std::weak_ptr<engine::Node> loadingMask;

 private:
  engine::CustomListenerPtr backgroundListener_;
  engine::CustomListenerPtr foregroundListener_;
  std::unique_ptr<AppRuntime> runtime_;
};

// The most recently constructed application object still alive; before any is
// constructed (tests of single managers), a default one.
MyApp& theApp();

// The managers with state, in their start-up order (Const, NativeMgr,
// SkeletonAnimMgr, UiMgr, TvMgr, AudioMgr, RemoteDataMgr, HttpMgr,
// PlayerInfoMgr; the constant tables and the two HTTP managers hold none).
void loadManagers();
