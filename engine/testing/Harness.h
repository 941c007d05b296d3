#pragma once
// Test harness: a headless director (no window, no renderer), virtual time
// and input at design coordinates. Construct one per test; it starts from a
// fresh director and dispatcher and puts them back on destruction.
//
// Other test helpers (audio, HTTP, screenshots) live in their own files
// beside this one and build on the same director.
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Director.h"

namespace engine::testing {

class Harness {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  // Wall-clock value (Unix seconds) at the start of every harness.
  static constexpr double kStartWallSeconds = 1'700'000'000.0;

  explicit Harness(Size visibleSize = Director::kDefaultVisibleSize);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Director& director() { return Director::instance(); }
  // Runs (or replaces with) the scene and plays one frame so it is on stage.
  void runScene(ScenePtr scene);
  Scene* scene() const { return Director::instance().getRunningScene().get(); }

  // Plays whole frames of 1/60 s until `seconds` have passed (rounded to the
  // nearest frame count; at least one frame for any positive time).
  void advance(double seconds);
  void frames(int count);
  // Virtual time played so far.
  double now() const { return elapsed_; }

  // Touch input in design coordinates (world space of the scene).
  void press(Vec2 p, int id = 0);
  void move(Vec2 p, int id = 0);
  void release(Vec2 p, int id = 0);
  void cancel(Vec2 p, int id = 0);
  void tap(float x, float y) { tap(Vec2{x, y}); }
  void tap(Vec2 p, int id = 0);
  // Press at `from`, `steps` moves along the line ending at `to`, release;
  // one frame is played after each move.
  void drag(Vec2 from, Vec2 to, int steps = 10, int id = 0);

  // Press and release.
  void key(KeyCode code);
  void keyDown(KeyCode code);
  void keyUp(KeyCode code);

 private:
  double elapsed_ = 0.0;
};

// Depth-first, parent before children, first match; null when none.
Node* findByName(Node* root, std::string_view name);
// Path of names below root: "panel/button/label".
Node* findByPath(Node* root, std::string_view path);

template <typename T>
T* findAs(Node* root, std::string_view name) {
  return dynamic_cast<T*>(findByName(root, name));
}

}  // namespace engine::testing
