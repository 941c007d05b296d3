#pragma once
// A headless app for lesson tests: harness on the virtual clock, headless
// audio, a private key-value store, the lesson tables, the app's screens,
// test templates under every template name and a bare home scene.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestTemplets.h"
#include "app/app/MyApp.h"
#include "app/views/courseResultLayer.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/fs/TemporaryFolder.h"
#include "engine/settings/Settings.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"

class CourseTest : public ::testing::Test {
 protected:
  CourseTest();
  ~CourseTest() override;

  // Registers the test templates again with these plans.
  void plan(const std::map<int, TempletPlan>& plans) { registerTestTemplets(plans); }
  // Starts the lesson and plays a frame, so the template is on stage.
  void startLesson(int courseId, int step = 1, int position = 1);
  // Plays frames until the result popup is open or `seconds` have passed.
  courseResultLayer* playToResult(double seconds = 120.0);
  courseResultLayer* resultPopup() const;
  TestTemplet* templet() const;
  // Gives the player stars in the lessons at positions 1 to `count`.
  void learnLessons(int count);

  // The log lines that begin with "lesson ".
  std::vector<std::string> lessonLines() const;
  int linesContaining(const std::string& text) const;
  // Effects started, as resource keys.
  std::vector<std::string> effectsPlayed() const;
  std::string lastMusic() const;
  void tapNode(engine::Node* node);
  // Save attempts (each fails without a server and is logged).
  int saves() const { return linesContaining("保存课程结果失败"); }

  engine::testing::Capture capture;
  engine::testing::Harness harness;
  engine::HeadlessAudioEngine audio;
  engine::settings::Settings settings;
  engine::fs::TemporaryFolder folder{"popolo-course-test"};
  std::unique_ptr<engine::storage::KeyValueStore> store;
  std::unique_ptr<MyApp> app;
};
