#pragma once
// The director: the running scene, the frame loop, the scheduler and the
// action manager. One instance, reached through Director::instance();
// Director::reset() throws it away (tests start from a fresh one).
//
// mainLoop(dt) does, in order: a pending scene swap, the frame clock,
// the scheduler (actions first, then per-frame updates and timers), and a
// visit of the running scene with the renderer when one is set. The caller
// brackets mainLoop with the renderer's own frame start and end.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Renderer;

class Director {
 public:
  static constexpr Size kDefaultVisibleSize{1280.f, 800.f};

  // Creates the director on first use.
  static Director& instance();
  // The director if one exists, else null (never creates one).
  static Director* current();
  // Ends the running scene (exit hooks and cleanup), destroys the director
  // and rewinds the frame clock.
  static void reset();

  // The first scene gets onEnter then onEnterTransitionFinish at once; with a
  // scene already running this is replaceScene.
  void runWithScene(ScenePtr scene);
  // Swaps at the start of the next frame: the old scene gets
  // onExitTransitionStart, onExit and cleanup, then the new one onEnter and
  // onEnterTransitionFinish. A later call before that frame wins.
  void replaceScene(ScenePtr scene);
  const ScenePtr& getRunningScene() const { return running_; }
  // Called when a scene becomes the running one, before its enter hooks.
  void setSceneListener(std::function<void(Scene&)> listener) { sceneListener_ = std::move(listener); }
  // Ends at the start of the next frame: the scene exits and is cleaned up,
  // and isEnded() turns true; mainLoop does nothing more.
  void end() { endRequested_ = true; }
  bool isEnded() const { return ended_; }

  void mainLoop(float dt);

  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* getRenderer() const { return renderer_; }

  // Visible area in design pixels (set by the screen fitting).
  Size getVisibleSize() const { return visibleSize_; }
  void setVisibleSize(Size s) { visibleSize_ = s; }
  Vec2 getVisibleOrigin() const { return visibleOrigin_; }
  void setVisibleOrigin(Vec2 o) { visibleOrigin_ = o; }

  Scheduler& getScheduler() { return scheduler_; }
  ActionManager& getActionManager() { return actions_; }

  std::uint64_t getFrameCount() const { return frames_; }
  float getDeltaTime() const { return dt_; }

  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

 private:
  Director();
  ~Director();
  void swapScene();
  void endRunningScene();
  void enterRunningScene();

  Scheduler scheduler_;
  ActionManager actions_;
  ScenePtr running_;
  ScenePtr next_;
  std::function<void(Scene&)> sceneListener_;
  Renderer* renderer_ = nullptr;
  Size visibleSize_ = kDefaultVisibleSize;
  Vec2 visibleOrigin_;
  std::uint64_t frames_ = 0;
  float dt_ = 0.f;
  bool endRequested_ = false;
  bool ended_ = false;
};

}  // namespace engine
