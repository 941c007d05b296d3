/*
 * Gives access to the one Services object and picks a fallback for each slot that is unset. The
 * accessors look at the slot on every call, so a service set or cleared later takes effect at
 * once. The option functions turn settings given in seconds into bounded milliseconds.
 */
#include "app/app/Services.h"

#include <chrono>

#include "engine/base/Log.h"
#include "engine/base/NumberRange.h"
#include "engine/host/NativeHost.h"
#include "engine/settings/Settings.h"
#include "engine/storage/KeyValueStore.h"

Services& services() {
  static Services instance;
  return instance;
}

engine::host::NativeHost& nativeHost() {
  // Returns a reference in both cases, so callers need no null test, unlike with the plain audio
  // and http slots.
  return services().host ? *services().host : engine::host::current();
}

engine::storage::KeyValueStore& keyValueStore() {
  return services().store ? *services().store : engine::storage::userDefaults();
}

engine::settings::Settings& appSettings() {
  return services().settings ? *services().settings : engine::settings::shared();
}

void showMessage(const std::string& message) {
  if (services().showMessage) {
    services().showMessage(message);
  } else {
    engine::log::info("message: " + message);
  }
}

void showSceneByName(const std::string& sceneName) {
  if (services().showScene) {
    services().showScene(sceneName);
  } else {
    engine::log::warn("no scene manager to show " + sceneName);
  }
}

namespace {

engine::net::Milliseconds seconds(double value) {
  // The cast drops fractions of a millisecond: 2.5 gives 2500, 0.0015 gives 1.
  return engine::net::Milliseconds(static_cast<long long>(value * 1000.0));
}

}  // namespace

engine::net::ClientOptions httpClientOptions(const engine::settings::Settings& settings) {
  namespace keys = engine::settings::keys;
  engine::net::ClientOptions options;
  options.caFile = settings.text(keys::caFile);
  const double connect = settings.number(keys::httpConnectTimeout, 10.0);
  const double total = settings.number(keys::httpTimeout, 20.0);
  // Sane bounds: a time-out of nothing fails everything, a huge one hangs.
  options.connectTimeout = seconds(connect > 0 ? engine::clampNumber(connect, 1.0, 120.0) : 10.0);
  // Zero and negative values take the default rather than the lower bound: 0 gives 20 s, while 0.2
  // is raised to 1 s and 900 is cut to 600 s. The connect time-out works alike, with 10 s and an
  // upper bound of 120 s.
  options.timeout = seconds(total > 0 ? engine::clampNumber(total, 1.0, 600.0) : 20.0);
  return options;
}

engine::net::Milliseconds updateDeadline(const engine::settings::Settings& settings) {
  // There is no separate test for zero here, so 0 or a negative value is raised to 10 s instead of
  // becoming 120 s.
  return seconds(engine::clampNumber(settings.number(engine::settings::keys::updateDeadline, 120.0), 10.0, 3600.0));
}
