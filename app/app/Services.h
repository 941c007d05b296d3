#pragma once
// The engine services the app works with, set once at start-up (and by
// tests). A missing audio engine or HTTP client makes sounds silent and
// requests fail; the host, the store and the settings fall back to the
// engine's shared ones.
#include <functional>
#include <string>

#include "engine/net/Http.h"

namespace engine {
class AudioEngine;
}
namespace engine::net {
class HttpClient;
}
namespace engine::host {
class NativeHost;
}
namespace engine::storage {
class KeyValueStore;
}
namespace engine::settings {
class Settings;
}

struct Services {
  engine::AudioEngine* audio = nullptr;
  engine::net::HttpClient* http = nullptr;
  engine::host::NativeHost* host = nullptr;
  engine::storage::KeyValueStore* store = nullptr;
  engine::settings::Settings* settings = nullptr;

  // Screen hooks the managers need from the scene layer: a message dialog
  // without buttons, and a scene change by name. Unset: only logged.
  std::function<void(const std::string& message)> showMessage;
  std::function<void(const std::string& sceneName)> showScene;
};

Services& services();

engine::host::NativeHost& nativeHost();
engine::storage::KeyValueStore& keyValueStore();
engine::settings::Settings& appSettings();

void showMessage(const std::string& message);
void showSceneByName(const std::string& sceneName);

// HTTP client options from the settings: the CA file and the time-outs
// (seconds; 10 s to connect and 20 s in all when unset).
engine::net::ClientOptions httpClientOptions(const engine::settings::Settings& settings);
// How long a hot update may run: "updateDeadline" seconds (default 120, 10 to 3600).
engine::net::Milliseconds updateDeadline(const engine::settings::Settings& settings);
