// What the run's log and walk-through scripts see of the app's screens.
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "app/app/OpenAppScreens.h"
#include "app/mgr/UiMgr.h"
#include "engine/testing/Capture.h"

namespace {

using OpenScreens = FrameTest;

std::vector<std::string> logLines(const engine::testing::Capture& capture, std::string_view prefix) {
  std::vector<std::string> lines;
  for (const auto& line : capture.lines())
    if (line.text.starts_with(prefix)) lines.push_back(line.text);
  return lines;
}

std::vector<std::string> names(const std::vector<engine::testing::OpenScreen>& screens) {
  std::vector<std::string> out;
  for (const auto& s : screens) out.push_back(s.name);
  return out;
}

// "scene: NAME" when the scene becomes the running one (not when it is built),
// before popups it opens on entering; "popup: NAME" when a popup opens.
TEST_F(OpenScreens, LogsSceneAndPopupLinesInTheOrderTheyHappen) {
  engine::testing::Capture capture;
  logSceneChanges();
  show("SceneA");
  UiMgr::popLayer("PopupA");
  UiMgr::showScene("SceneB");
  EXPECT_EQ(logLines(capture, "scene: "), std::vector<std::string>{"scene: SceneA"});
  harness.frames(1);
  UiMgr::popLayer("PopupB");
  UiMgr::popLayer("PopupB");  // again: replaces the open one
  std::vector<std::string> lines;
  for (const auto& line : capture.lines())
    if (line.text.starts_with("scene: ") || line.text.starts_with("popup: ")) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"scene: SceneA", "popup: PopupA", "scene: SceneB", "popup: PopupB",
                                             "popup: PopupB"}));
}

TEST_F(OpenScreens, ListsThePopupsFromTheTopmostDownThenTheRunningScene) {
  OpenAppScreens screens;
  EXPECT_TRUE(screens.openScreens().empty());
  show("SceneA");
  auto b = UiMgr::popLayer("PopupB");
  auto a = UiMgr::popLayer("PopupA");
  const auto open = screens.openScreens();
  EXPECT_EQ(names(open), (std::vector<std::string>{"PopupA", "PopupB", "SceneA"}));
  EXPECT_EQ(open[0].root, a.get());
  EXPECT_EQ(open[2].root, scene());

  UiMgr::closeLayer("PopupA");
  EXPECT_EQ(names(screens.openScreens()), (std::vector<std::string>{"PopupB", "SceneA"}));
  // Until the swap the old scene is the running one, and its name is shown.
  UiMgr::showScene("SceneB");
  EXPECT_EQ(names(screens.openScreens()), (std::vector<std::string>{"SceneA"}));
  harness.frames(1);
  EXPECT_EQ(names(screens.openScreens()), (std::vector<std::string>{"SceneB"}));
}

}  // namespace
