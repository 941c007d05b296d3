#pragma once
// A private key-value store, settings and host for one test, installed in the
// app's services and taken out again afterwards; the managers start fresh.
#include <memory>
#include <string>

#include "app/app/MyApp.h"
#include "app/app/Services.h"
#include "engine/codec/Json.h"
#include "engine/fs/TemporaryFolder.h"
#include "engine/host/ScriptedHost.h"
#include "engine/settings/Settings.h"
#include "engine/storage/KeyValueStore.h"

class AppTestEnv {
 public:
  AppTestEnv();
  ~AppTestEnv();

  // Opens the store again from its file (as a restart would).
  void reopenStore();
  std::string storePath() const { return folder.path() + "UserDefault.json"; }

  engine::fs::TemporaryFolder folder{"popolo-app-test"};
  engine::settings::Settings settings;
  engine::host::ScriptedHost host;
  std::unique_ptr<engine::storage::KeyValueStore> store;
  MyApp app;
};

// The player record as if restored from the device (any shape a test needs;
// a login accepts only well-formed ones).
void seedPlayerRecord(const engine::codec::Json& record);
