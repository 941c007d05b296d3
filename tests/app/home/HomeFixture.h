#pragma once
// A headless app around the home screen: harness on the virtual clock,
// headless audio, a private key-value store, the lesson tables, the app's
// screens, and a stand-in scene under every template name so that a lesson
// started from a cell stays on its first template.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app/MyApp.h"
#include "app/scenes/MainScene.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/fs/TemporaryFolder.h"
#include "engine/settings/Settings.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"

namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui

class HomeTest : public ::testing::Test {
 protected:
  HomeTest();
  ~HomeTest() override;

  // The config and director fitted to a frame of w x h pixels.
  void fit(float w, float h);
  // Stars of the lessons at positions 1 to `count`, `stars` each.
  void learnLessons(int count, int stars = 1);
  // Stars by lesson id.
  void giveStars(const std::map<int, int>& stars);
  // Shows the home screen and plays past its start (0.05 s and the jump).
  MainScene* showHome();
  MainScene* home() const;
  engine::ui::ListView* list() const;
  // The row of the lesson at list position p (1..63), null when absent.
  engine::ui::Widget* row(int position) const;
  // The card of a loaded row, null when the row holds no content.
  engine::Node* cell(int position) const;
  // The lesson id of list position p.
  static int lessonAt(int position);
  // Taps the centre of the node (design coordinates of the scene).
  void tapNode(engine::Node* node);
  // The text of the open dialog, or "" when none is open.
  std::string dialogText() const;
  // The scene running now ("MainScene" or "TemplateStub").
  std::string runningScene() const;

  engine::testing::Capture capture;
  engine::testing::Harness harness;
  engine::HeadlessAudioEngine audio;
  engine::settings::Settings settings;
  engine::fs::TemporaryFolder folder{"popolo-home-test"};
  std::unique_ptr<engine::storage::KeyValueStore> store;
  std::unique_ptr<MyApp> app;

 private:
  std::vector<std::string> stubs_;
};
