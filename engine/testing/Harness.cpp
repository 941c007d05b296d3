/*
 * Drives the shared Director and EventDispatcher by hand, in fixed steps of 1/60 s. Time passes
 * only in frames, which runScene, advance and drag call; the other input methods go straight to
 * the dispatcher and play no frame.
 */
#include "engine/testing/Harness.h"

#include <cmath>

#include "engine/base/Clock.h"
#include "engine/input/EventDispatcher.h"

namespace engine::testing {
namespace {
double g_virtualWall = Harness::kStartWallSeconds;
}

Harness::Harness(Size visibleSize) {
  EventDispatcher::reset();
  Director::reset();
  g_virtualWall = kStartWallSeconds;
  // The callback reads a file-level variable instead of capturing the harness; the line above
  // restarts it for each new harness.
  clock::setWallClock([] { return g_virtualWall; });
  Director::instance().setVisibleSize(visibleSize);
}

Harness::~Harness() {
  Director::reset();
  EventDispatcher::reset();
  clock::setWallClock({});
}

void Harness::runScene(ScenePtr scene) {
  Director::instance().runWithScene(std::move(scene));
  frames(1);
}

void Harness::advance(double seconds) {
  if (seconds <= 0.0) return;
  // Rounding absorbs floating-point error: 0.05 s is 3 frames even if the division gives slightly
  // less. 0.001 s rounds to 0 and is raised to 1.
  long long n = std::llround(seconds / kFrame);
  frames(static_cast<int>(n < 1 ? 1 : n));
}

void Harness::frames(int count) {
  for (int i = 0; i < count; ++i) {
    // Both clocks move before the main loop, so code run in this frame already sees its new time.
    elapsed_ += kFrame;
    g_virtualWall += kFrame;
    Director::instance().mainLoop(static_cast<float>(kFrame));
  }
}

void Harness::press(Vec2 p, int id) { EventDispatcher::instance().touchBegan(id, p); }
void Harness::move(Vec2 p, int id) { EventDispatcher::instance().touchMoved(id, p); }
void Harness::release(Vec2 p, int id) { EventDispatcher::instance().touchEnded(id, p); }
void Harness::cancel(Vec2 p, int id) { EventDispatcher::instance().touchCancelled(id, p); }

void Harness::tap(Vec2 p, int id) {
  press(p, id);
  release(p, id);
}

void Harness::drag(Vec2 from, Vec2 to, int steps, int id) {
  if (steps < 1) steps = 1;
  press(from, id);
  // Starts at 1 because the press already covers `from`. With 10 steps the first move is a tenth
  // of the way, and the last lands on `to`.
  for (int i = 1; i <= steps; ++i) {
    move(Vec2::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), id);
    frames(1);
  }
  release(to, id);
}

void Harness::key(KeyCode code) {
  keyDown(code);
  keyUp(code);
}

void Harness::keyDown(KeyCode code) { EventDispatcher::instance().keyPressed(code); }
void Harness::keyUp(KeyCode code) { EventDispatcher::instance().keyReleased(code); }

}  // namespace engine::testing
