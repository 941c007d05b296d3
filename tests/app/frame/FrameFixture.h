#pragma once
// A headless app frame for tests: harness, headless audio, the managers
// fresh, the app's popups and a few test scenes and popups registered, and
// resources from res/ and the test fixtures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app/MyApp.h"
#include "app/app/SceneRegistry.h"
#include "app/scenes/BaseScene.h"
#include "app/views/BaseLayer.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/settings/Settings.h"
#include "engine/testing/Harness.h"

using HookLog = std::shared_ptr<std::vector<std::string>>;

// Records its construction and node events as "<tag>:<event>".
class HookScene : public BaseScene {
 public:
  HookScene(std::string tag, HookLog log);
  void onEnter() override;
  void onEnterTransitionFinish() override;
  void onExitTransitionStart() override;
  void onExit() override;
  void cleanup() override;
  void backHandlerWithNoLayer() override;

  int backHandlerCalls = 0;

 private:
  std::string tag_;
  HookLog log_;
};

// A popup without a layout.
class PlainPopup : public BaseLayer {};

class FrameTest : public ::testing::Test {
 protected:
  FrameTest();
  ~FrameTest() override;

  // The config and director fitted to a frame of w x h pixels.
  void fit(float w, float h);
  // Shows the scene through UiMgr and plays a frame so it is on stage.
  HookScene* show(const std::string& name);
  HookScene* scene() const;
  // Effects started, as paths relative to the resource root.
  std::vector<std::string> effectsPlayed() const;
  void tapNode(engine::Node* node);

  engine::testing::Harness harness;
  engine::HeadlessAudioEngine audio;
  engine::settings::Settings settings;
  std::unique_ptr<MyApp> app;
  HookLog log = std::make_shared<std::vector<std::string>>();
};
