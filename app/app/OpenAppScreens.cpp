/*
 * Reports the running scene and its popups under their opening names, and logs scene changes with
 * the same naming. The popup list comes from UiMgr and is filtered and sorted on each call, so
 * nothing is cached.
 */
#include "app/app/OpenAppScreens.h"

#include <algorithm>

#include "app/mgr/UiMgr.h"
#include "app/scenes/BaseScene.h"
#include "app/views/BaseLayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace {

std::string nameOf(const engine::Scene& scene) {
  // A scene that is not a BaseScene has no opening name and is shown by its class name.
  const auto* base = dynamic_cast<const BaseScene*>(&scene);
  return base ? base->sceneName : std::string(scene.className());
}

}  // namespace

std::vector<engine::testing::OpenScreen> OpenAppScreens::openScreens() const {
  std::vector<engine::testing::OpenScreen> screens;
  engine::Scene* scene = engine::Director::instance().getRunningScene().get();
  if (!scene) return screens;
  std::vector<BaseLayer*> popups;
  for (const auto& name : UiMgr::openLayerNames()) {
    auto layer = UiMgr::getLayerByName(name);
    // Leaves out popups whose parent is another scene or another node.
    if (layer && layer->getParent() == scene) popups.push_back(layer.get());
  }
  // Descending by layerIndex: 1, 3, 3 becomes 3, 3, 1. The stable sort keeps UiMgr's order between
  // the two equal ones.
  std::stable_sort(popups.begin(), popups.end(),
                   [](const BaseLayer* a, const BaseLayer* b) { return a->layerIndex > b->layerIndex; });
  for (BaseLayer* layer : popups) screens.push_back({layer->layerName, layer});
  screens.push_back({nameOf(*scene), scene});
  return screens;
}

void logSceneChanges() {
  engine::Director::instance().setSceneListener(
      [](engine::Scene& scene) { engine::log::info("scene: " + nameOf(scene)); });
}
