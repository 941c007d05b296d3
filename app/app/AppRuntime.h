#pragma once
// The engine services of a run: the settings file, the writable folder, the
// resource search paths, the audio engine (real in a window, headless with
// --headless), the HTTP client and the native host, all handed to Services
// and polled every frame; the video players and web views of the platform.
#include <future>
#include <memory>
#include <string>

#include "app/utils/UpdateManifest.h"
#include "engine/platform/Application.h"

namespace engine {
class AudioEngine;
}
namespace engine::net {
class HttpClient;
}
namespace engine::host {
class NativeHost;
}

class AppRuntime {
 public:
  // `fallbackResRoot`: an absolute resource folder searched after "res/"
  // (the source tree's, so a build runs from any folder).
  AppRuntime(engine::AppOptions options, std::string fallbackResRoot);
  ~AppRuntime();
  AppRuntime(const AppRuntime&) = delete;
  AppRuntime& operator=(const AppRuntime&) = delete;

  // Loads the settings and the configuration (which prints its banner), then
  // applies the debug switches and the writable folder.
  void loadSettings();
  // Inside the engine's start: search paths, audio, HTTP and host.
  void startServices();
  // Runs the engine; `start` runs once the screen is fitted.
  int run(const std::function<void()>& start);
  void quit();

  // "res/" under the working folder when it holds the packaged resources,
  // else the fallback when that does.
  const std::string& packagedRoot() const { return packagedRoot_; }
  // Its manifest, being read on another thread since construction (not
  // valid when that thread could not start).
  const std::shared_future<Updater::ManifestResult>& packagedManifest() const { return packagedManifest_; }

 private:
  // DEBUG above 1: JSON failures are logged; DEBUG_FPS: frame statistics on
  // screen; DEBUG_MEM: the memory log.
  void applyDebugSwitches();

  engine::Application application_;
  std::string fallbackResRoot_;
  std::string packagedRoot_;
  std::shared_future<Updater::ManifestResult> packagedManifest_;
  std::unique_ptr<engine::AudioEngine> audio_;
  std::unique_ptr<engine::net::HttpClient> http_;
  std::shared_ptr<engine::host::NativeHost> host_;
};
