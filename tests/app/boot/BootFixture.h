#pragma once
// The app around the start-up scene: private settings, store, host, headless
// audio and an HTTP client trusting a fake HTTPS server that plays the API
// server (and the update server under /update), all polled every frame of a
// harness on the virtual clock. "MainScene" is a stand-in that records what it
// saw when it was built.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app/MyApp.h"
#include "app/scenes/LoadingScene.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/codec/Json.h"
#include "engine/fs/TemporaryFolder.h"
#include "engine/host/ScriptedHost.h"
#include "engine/net/HttpClient.h"
#include "engine/settings/Settings.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"
#include "tests/support/FakeHttpsServer.h"

namespace boottest {

// What the stand-in home screen saw in its constructor.
struct HomeVisit {
  int learnIndex = -1;
  int cardIndex = -1;
  bool loggedIn = false;
};

class BootTest : public ::testing::Test {
 protected:
  BootTest();
  ~BootTest() override;

  void usePlatform(const std::string& platform);
  void setNetwork(bool connected);
  // A stored player record.
  void storeRecord(const engine::codec::Json& record);
  // Every request to an API endpoint gets this reply.
  void answerApi(std::string_view uri, testsupport::FakeReply reply);

  // Shows the start-up scene and plays the frame that puts it on stage.
  LoadingScene* start();
  LoadingScene* loading() const;
  // Plays frames (real time passing too, for the network) until done or 10 s.
  template <typename Done>
  bool playUntil(Done&& done) {
    for (int i = 0; i < 3000; ++i) {
      frame();
      if (done()) return true;
    }
    return false;
  }
  void play(double seconds);
  void frame();
  bool onHomeScreen() const;
  std::vector<std::string> apiRequests() const;
  std::string topPopup() const;
  std::string dialogText() const;

  static std::string apiPath(std::string_view uri) { return "/v2" + std::string(uri); }

  engine::testing::Capture capture;
  engine::fs::TemporaryFolder folder{"popolo-boot"};
  engine::settings::Settings settings;
  engine::host::ScriptedHost host;
  std::unique_ptr<engine::storage::KeyValueStore> store;
  engine::HeadlessAudioEngine audio;
  testsupport::FakeHttpsServer server;
  std::unique_ptr<engine::net::HttpClient> http;
  MyApp app;
  engine::testing::Harness harness;
  std::vector<HomeVisit> homeVisits;
  double onStageAt = 0;
};

}  // namespace boottest
