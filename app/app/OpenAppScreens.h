#pragma once
// What walk-through scripts and the run's log see of the app: the running
// scene and the open popups by the names they were opened under.
#include "engine/testing/OpenScreens.h"

class OpenAppScreens : public engine::testing::OpenScreens {
 public:
  // The popups registered with UiMgr on the running scene, the highest layer
  // first, then the running scene.
  std::vector<engine::testing::OpenScreen> openScreens() const override;
};

// Logs "scene: NAME" each time a scene becomes the running one.
void logSceneChanges();
