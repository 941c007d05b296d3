#pragma once
// Base of every scene: a layout with its named nodes as fields and its
// alignment panels fitted, the full-screen loading mask, the key listener
// that turns engine key codes into key names, the back key (closes the
// topmost popup, else backHandlerWithNoLayer) and the remote-control focus
// moves.
//
// Scenes wire their buttons, start their music and install listeners in
// onEnterTransitionFinish, and stop their timers and animations in onExit.
#include <string>
#include <string_view>
#include <vector>

#include "app/app/LayoutFields.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"

namespace engine {
class Scheduler;
}

class BaseScene : public engine::Scene {
 public:
  static constexpr int kLoadingMaskZOrder = 100;

  BaseScene();
  std::string_view className() const override { return "BaseScene"; }

  // --- layout ---------------------------------------------------------------
  // Loads the layout, centres it on the visible screen, binds its nodes and
  // fits its panels; may run again for a second layout.
  void loadCsbRes(const std::string& csbFile);
  void parseChildrenName(engine::Node& node) { fields_.bindDescendants(node); }
  template <typename T = engine::Node>
  T* field(std::string_view name) const {
    return fields_.field<T>(name);
  }
  bool hasField(std::string_view name) const { return fields_.has(name); }
  const LayoutFields& fields() const { return fields_; }
  // Root of the layout loaded last.
  engine::Node* csbNode() const { return csbNode_.get(); }
  // After the screen was fitted anew (a window resize): the layouts back at
  // the centre of the visible screen, their alignment panels fitted again and
  // the loading mask's animation placed again. Scenes that place nodes by the
  // visible size themselves extend it.
  virtual void refitScreen();
  engine::Scheduler* scheduler() const { return scheduler_; }

  // --- loading mask -----------------------------------------------------------
  // A mask shown while another exists replaces it.
  void showLoadingMask(float opacity = 127.5f, bool donghuaVisible = true, bool touchEnabled = true);
  void removeLoadingMask();

  // --- keys -------------------------------------------------------------------
  static std::string keyNameFor(engine::KeyCode code);
  void addKeybordEventListener();
  virtual void onKeyDown(const std::string& key);
  virtual void onKeyUp(const std::string& key);
  void onAndroidBack();
  // The back key when no popup is open.
  virtual void backHandlerWithNoLayer() {}
  // The scene's own choice of the next focus target; none by default.
  virtual engine::NodePtr getNextFocusNode(const std::string& direction);
  void doLongPressHandler(const std::string& key);
  void showNextFocus(const std::string& key);
  void doFocusNodeClickHandler();

  std::string sceneName;  // the name it was shown under (set by showScene)

 private:
  void startWindowsRepeat(const std::string& key);

  engine::NodePtr csbNode_;
  std::vector<std::weak_ptr<engine::Node>> layoutRoots_;
  LayoutFields fields_;
  engine::Scheduler* scheduler_ = nullptr;
  engine::KeyboardListenerPtr keyBoardListener_;
};
