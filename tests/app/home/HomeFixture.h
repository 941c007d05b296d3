#pragma once
// A headless app around the home screen, with a stand-in scene under every
// template name so that a lesson started from a cell stays on its first
// template.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/MainScene.h"
#include "tests/app/shared/HeadlessAppTest.h"

namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui

class HomeTest : public HeadlessAppTest {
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
  // The text of the open dialog, or "" when none is open.
  std::string dialogText() const;
  // The scene running now ("MainScene" or "TemplateStub").
  std::string runningScene() const;

 private:
  std::vector<std::string> stubs_;
};
