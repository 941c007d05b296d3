#pragma once
// A headless app for scene tests: the harness on the virtual clock, headless
// audio polled every frame, a private key-value store, the "windows" profile,
// fresh managers, the lesson tables and every screen of the app.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app/MyApp.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/fs/TemporaryFolder.h"
#include "engine/settings/Settings.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"

struct HeadlessAppSetup {
  // Resource roots, searched in order (default: the source tree's res/).
  std::vector<std::string> searchPaths = {};
  // Frame pixels to fit the design to before the harness is made (0: none).
  float frameWidth = 0, frameHeight = 0;
  // The harness's visible size when no frame is fitted.
  engine::Size visible = engine::Director::kDefaultVisibleSize;
};

class HeadlessAppTest : public ::testing::Test {
 protected:
  explicit HeadlessAppTest(const HeadlessAppSetup& setup = {});
  ~HeadlessAppTest() override;

  // Registers a bare scene that calls itself "MainScene", shows it and plays a frame.
  void showHomeStub();
  // Log lines that begin with "lesson ".
  std::vector<std::string> lessonLines() const;
  int linesContaining(const std::string& text) const;
  // Effects started (music left out), as resource keys.
  std::vector<std::string> effectsPlayed() const;
  // The last music started, as a resource key.
  std::string lastMusic() const;
  // Taps the centre of the node.
  void tapNode(engine::Node* node);

  engine::testing::Capture capture;
  engine::testing::Harness harness;
  engine::HeadlessAudioEngine audio;
  engine::settings::Settings settings;
  engine::fs::TemporaryFolder folder{"popolo-app-test"};
  std::unique_ptr<engine::storage::KeyValueStore> store;
  std::unique_ptr<MyApp> app;
};

// The path from its resource root on (what follows "/res/"), else the path.
std::string resourceKey(const std::string& path);
// The whole text of a file, "" when it cannot be read.
std::string readText(const std::string& path);
