#pragma once
// A headless app in the tracing step of a lesson: harness on the virtual
// clock, headless audio, the lesson tables and tracing records, the app's
// screens and a bare home scene; helpers to trace strokes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app/MyApp.h"
#include "app/scenes/pinyinCourse/step3/Writing.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/fs/TemporaryFolder.h"
#include "engine/settings/Settings.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"

class Pen;

class WritingTest : public ::testing::Test {
 protected:
  explicit WritingTest(engine::Size visible = engine::Director::kDefaultVisibleSize);
  ~WritingTest() override;

  // Starts the lesson of that item at step 3 and plays a frame.
  void startWriting(const std::string& item);
  Writing* writing() const;
  // Plays frames until the current stroke's pen takes touches (or a dot
  // target shows); false when `seconds` pass first.
  bool waitForStroke(double seconds = 30.0);
  bool waitUntil(const std::function<bool()>& done, double seconds);
  // The current stroke's check points in the scene.
  std::vector<engine::Vec2> strokePoints() const;
  // Drags along the stroke's check segments, one drag per segment.
  void traceStroke();
  // Traces or taps every stroke of the pass.
  void tracePass();
  std::vector<std::string> effectsPlayed() const;
  int linesContaining(const std::string& text) const;
  bool penActive() const;

  engine::testing::Capture capture;
  engine::testing::Harness harness;
  engine::HeadlessAudioEngine audio;
  engine::settings::Settings settings;
  engine::fs::TemporaryFolder folder{"popolo-writing-test"};
  std::unique_ptr<engine::storage::KeyValueStore> store;
  std::unique_ptr<MyApp> app;
};
