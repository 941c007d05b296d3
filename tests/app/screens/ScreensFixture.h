#pragma once
// The home-screen entries, parent centre, card collection and introduction
// under test: a headless harness fitted to a frame, headless audio, private
// settings, store and scripted host, the app's screens with stand-ins for
// the home screen and the login scene, the fake video player and web view,
// and an HTTP client trusting a fake HTTPS server that plays the API server
// and the page host. Frames keep to real time only while pumping for
// replies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app/MyApp.h"
#include "app/app/SceneRegistry.h"
#include "app/scenes/BaseScene.h"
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

inline constexpr const char* kTestSignSecret = "Tst!sign#secret-28-chars-ab1";
inline constexpr const char* kTestGuestToken = "guest-token-14";
inline constexpr const char* kTestToken = "user-token-77";

// A scene that shows nothing, for the names a test stands in.
class StandInScene : public BaseScene {
 public:
  explicit StandInScene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

class ScreensTest : public ::testing::Test {
 public:
  ScreensTest();
  ~ScreensTest() override;

  void usePlatform(const std::string& platform);
  // The config and director fitted to a frame of w x h pixels.
  void fit(float w, float h);
  // Stands a plain scene in for the name (after the app's own registration).
  void standIn(const std::string& name);
  // A logged-in player with these lesson stars (id -> stars).
  void logIn(const engine::codec::Json& user, const engine::codec::Json& game = engine::codec::Json::object());

  // Shows the scene through UiMgr and plays frames until it is on stage.
  BaseScene* show(const std::string& name);
  BaseScene* current() const;
  std::string currentName() const;
  template <typename T>
  T* currentAs() const {
    return dynamic_cast<T*>(harness.scene());
  }
  // Taps the middle of a node.
  void tapNode(engine::Node* node);
  engine::Node* find(const std::string& name) const;

  // Plays frames with the client and host polled, real time passing, until
  // done() or 5 s.
  template <typename Done>
  bool pumpUntil(Done&& done) {
    for (int i = 0; i < 2500; ++i) {
      pumpOnce();
      if (done()) return true;
    }
    return false;
  }
  bool settle() {
    return pumpUntil([this] { return http->pending() == 0; });
  }
  void pumpOnce();

  static std::string apiPath(std::string_view uri) { return "/v2" + std::string(uri); }
  std::vector<testsupport::FakeRequest> requestsTo(std::string_view uri) const;
  // "message: ..." lines of the log.
  std::vector<std::string> messages() const;

  engine::testing::Capture capture;
  engine::fs::TemporaryFolder folder{"popolo-screens-test"};
  engine::testing::Harness harness;
  engine::HeadlessAudioEngine audio;
  engine::settings::Settings settings;
  engine::host::ScriptedHost host;
  std::unique_ptr<engine::storage::KeyValueStore> store;
  testsupport::FakeHttpsServer server;
  std::unique_ptr<engine::net::HttpClient> http;
  std::unique_ptr<MyApp> app;
};
