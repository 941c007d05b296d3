/*
 * Switches scenes, opens and closes popups, and carries the remote-control focus along with each
 * change. showScene first clears what belongs to the old scene (listeners, sounds, running
 * skeleton displays), then builds the new one and starts an empty popup registry. popLayer saves
 * the focus in TvMgr before it builds a popup, and closeLayer puts it back from there. Opening an
 * unknown name, or a factory that makes nothing, throws std::runtime_error.
 */
#include "app/mgr/UiMgr.h"

#include <map>

#include "app/app/MyApp.h"
#include "app/mgr/AudioMgr.h"
#include "app/mgr/SkeletonAnimMgr.h"
#include "app/mgr/TvMgr.h"
#include "app/scenes/BaseScene.h"
#include "app/views/BaseLayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace UiMgr {
namespace {

// `views` shares ownership of the open popups until closeLayer or the next scene change drops
// them. `layerIndex` is the number the next popup will get.
struct State {
  std::string curSceneName;
  std::optional<std::string> lastSceneName;
  bool isShowedScene = false;
  // None until the first scene change.
  std::optional<std::map<std::string, std::shared_ptr<BaseLayer>>> views;
  int layerIndex = 1;
};

State& state() {
  static State* s = new State;
  return *s;
}

void requireScene(const std::string& name) {
  if (!hasScene(name)) throw std::runtime_error("no scene named \"" + name + "\"");
}

void requirePopup(const std::string& name) {
  if (!hasPopup(name)) throw std::runtime_error("no popup named \"" + name + "\"");
}

}  // namespace

void reset() { state() = State{}; }

void showScene(const std::string& sceneName, const Args& args) {
  // Checked before anything changes, so an unknown name leaves the current scene, its sounds and
  // its listeners untouched.
  requireScene(sceneName);
  auto& s = state();
  if (s.isShowedScene) {
    s.lastSceneName = s.curSceneName;
    // Has to come before cleaAll, which forgets the focused node.
    TvMgr::updateSceneLastNode(s.curSceneName, TvMgr::curFocusNode());
  } else {
    s.lastSceneName.reset();
  }
  TvMgr::cleaAll();
  theApp().pushCenter->removeAllListeners();
  AudioMgr::stopAll();
  SkeletonAnimMgr::stopCurSceneAnimations();

  // Built only after the clearing above, so listeners and skeleton displays that the new scene
  // sets up while being made are not swept away with the old ones.
  auto scene = createScene(sceneName, args);
  if (!scene) throw std::runtime_error("the factory of scene \"" + sceneName + "\" made nothing");
  scene->sceneName = sceneName;
  // The registry is ready before any enter hook of the new scene runs (the
  // first scene enters at once, later ones at the next frame).
  s.views.emplace();
  s.layerIndex = 1;
  s.curSceneName = sceneName;
  s.isShowedScene = true;
  auto& director = engine::Director::instance();
  if (director.getRunningScene()) {
    director.replaceScene(scene);
  } else {
    director.runWithScene(scene);
  }
}

std::shared_ptr<BaseLayer> popLayer(const std::string& viewName, const Args& args) {
  requirePopup(viewName);
  auto* scene = engine::Director::instance().getRunningScene().get();
  if (!scene) throw std::runtime_error("no running scene to open \"" + viewName + "\" on");
  // With a popup open the focus is on that popup, so it is saved apart from the scene's own, which
  // must survive until the last popup closes.
  if (isOpenedLayer()) {
    TvMgr::setLastLayerFocusNode(TvMgr::curFocusNode());
  } else {
    TvMgr::setCurSceneFocusNode(TvMgr::curFocusNode());
  }
  TvMgr::cleaAll();

  auto layer = createPopup(viewName, args);
  if (!layer) throw std::runtime_error("the factory of popup \"" + viewName + "\" made nothing");
  scene->addChild(layer);
  auto& s = state();
  // The first popup after a scene change gets 1, the next 2; getTopLayerName takes the highest as
  // the top.
  layer->layerIndex = s.layerIndex++;
  layer->layerName = viewName;
  // A popup of the same name is closed before the new one is stored. The other way round,
  // closeLayer would find the new popup under the name and close that.
  if (s.views && s.views->count(viewName)) closeLayer(viewName);
  // Needed when a popup opens before showScene has ever created the registry.
  if (!s.views) s.views.emplace();
  (*s.views)[viewName] = layer;
  engine::log::info("popup: " + viewName);
  return layer;
}

void closeLayer(const std::string& viewName) {
  engine::log::info(">>>>>>>>>>关闭" + viewName);
  auto& s = state();
  if (s.views) {
    const auto it = s.views->find(viewName);
    if (it != s.views->end()) {
      // This copy keeps the popup alive after its entry is erased, until doClose has returned.
      auto layer = it->second;
      // Erased before doClose, so a closeLayer of the same name from within it would find no entry
      // and not close twice.
      s.views->erase(it);
      if (layer && layer->getParent()) layer->doClose();
    }
  }
  // Runs even if no such popup was open. The popup is out of the registry by now, so closing the
  // last one returns the focus to the scene's node.
  TvMgr::showTvFocusSign(isOpenedLayer() ? TvMgr::lastLayerFocusNode() : TvMgr::curSceneFocusNode());
}

bool isOpenedLayer() { return state().views && !state().views->empty(); }

// The names come in the map's alphabetical order, not in the order of opening.
std::vector<std::string> openLayerNames() {
  std::vector<std::string> names;
  if (state().views)
    for (const auto& [name, layer] : *state().views) names.push_back(name);
  return names;
}

// Walks all entries, because the map's order says nothing about which popup is on top. The result
// is empty both before the first scene and with no popup open.
std::optional<std::string> getTopLayerName() {
  const auto& s = state();
  if (!s.views) return std::nullopt;
  std::optional<std::string> top;
  int topIndex = 0;
  for (const auto& [name, layer] : *s.views) {
    if (!top || layer->layerIndex > topIndex) {
      top = name;
      topIndex = layer->layerIndex;
    }
  }
  return top;
}

std::shared_ptr<BaseLayer> getLayerByName(const std::string& viewName) {
  const auto& s = state();
  if (!s.views) return nullptr;
  const auto it = s.views->find(viewName);
  return it == s.views->end() ? nullptr : it->second;
}

std::shared_ptr<BaseLayer> showDialog(const std::string& msg, Callback confirmCallback, Callback cancleCallback,
                                      Callback closeCallback) {
  return popLayer("DialogLayer", Args{msg, confirmCallback, cancleCallback, closeCallback});
}

const std::string& curSceneName() { return state().curSceneName; }
std::optional<std::string> lastSceneName() { return state().lastSceneName; }
bool isShowedScene() { return state().isShowedScene; }
// One more than the index last given out, not the index of the top popup.
int layerIndex() { return state().layerIndex; }

}  // namespace UiMgr
