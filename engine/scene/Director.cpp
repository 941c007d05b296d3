/*
 * Drives the frame and the life of the running scene. Scene changes are only recorded in next_ and
 * take effect at the top of mainLoop(), so apart from the first scene and destruction no scene is
 * swapped while a frame is being processed. Exit hooks of the old scene finish before the new one
 * is entered.
 */
#include "engine/scene/Director.h"

#include "engine/base/Clock.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/scene/Action.h"

namespace engine {
namespace {
// Deliberately never destroyed at exit: nodes held elsewhere may still die
// after main returns and look for it.
Director* g_director = nullptr;
constexpr const char* kActionUpdateKey = "engine.actions";
}  // namespace

Director& Director::instance() {
  if (!g_director) g_director = new Director();
  return *g_director;
}

Director* Director::current() { return g_director; }

void Director::reset() {
  // The pointer stays set during the delete, so exit hooks that ask for the director get this one
  // and do not create another.
  delete g_director;
  g_director = nullptr;
  clock::resetFrame();
}

Director::Director() {
  scheduler_.scheduleUpdate(kActionUpdateKey, Scheduler::kPrioritySystem, [this](float dt) { actions_.update(dt); });
}

Director::~Director() {
  // Scenes go while the scheduler and action manager still exist.
  endRunningScene();
  next_.reset();
}

void Director::runWithScene(ScenePtr scene) {
  if (!scene) return;
  if (running_ || next_) {
    replaceScene(std::move(scene));
    return;
  }
  running_ = std::move(scene);
  enterRunningScene();
}

void Director::replaceScene(ScenePtr scene) {
  if (!scene) return;
  next_ = std::move(scene);
}

void Director::endRunningScene() {
  // Emptying running_ first means the exit hooks see no running scene, while the local pointer
  // keeps the old one alive.
  ScenePtr old = std::move(running_);
  running_.reset();
  if (!old) return;
  if (old->isRunning()) {
    old->onExitTransitionStart();
    old->onExit();
  }
  old->cleanup();
}

void Director::swapScene() {
  // Taken out before the hooks run, so a replaceScene() made by one of them waits for the next
  // frame.
  ScenePtr incoming = std::move(next_);
  next_.reset();
  endRunningScene();
  running_ = std::move(incoming);
  enterRunningScene();
}

void Director::enterRunningScene() {
  ScenePtr scene = running_;
  if (sceneListener_) guarded("scene listener", [&] { sceneListener_(*scene); });
  scene->onEnter();
  scene->onEnterTransitionFinish();
}

void Director::mainLoop(float dt) {
  if (ended_) return;
  if (endRequested_) {
    next_.reset();
    endRunningScene();
    ended_ = true;
    return;
  }
  if (next_) swapScene();
  ++frames_;
  dt_ = dt;
  clock::advanceFrame(dt);
  scheduler_.update(dt);
  if (running_) running_->visit(renderer_, AffineTransform::identity(), 0);
}

}  // namespace engine
