#pragma once
// A headless app in the tracing step of a lesson, with the tracing records
// and a bare home scene; helpers to trace strokes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/scenes/pinyinCourse/step3/Writing.h"
#include "tests/app/shared/HeadlessAppTest.h"

class Pen;

class WritingTest : public HeadlessAppTest {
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
  bool penActive() const;

};
