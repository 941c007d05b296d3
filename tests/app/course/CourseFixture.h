#pragma once
// A headless app for lesson tests: test templates under every template name
// and a bare home scene.
#include <gtest/gtest.h>

#include <map>

#include "TestTemplets.h"
#include "app/views/courseResultLayer.h"
#include "tests/app/shared/HeadlessAppTest.h"

class CourseTest : public HeadlessAppTest {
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

  // Save attempts (each fails without a server and is logged).
  int saves() const { return linesContaining("保存课程结果失败"); }
};
