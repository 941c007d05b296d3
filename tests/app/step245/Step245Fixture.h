#pragma once
// A headless app for the templates of steps 2, 4 and 5, with a bare home
// scene. The templates of the other steps stand still.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/mgr/SkeletonAnimMgr.h"
#include "tests/app/shared/HeadlessAppTest.h"

// Records every animation the watched displays start, by polling each frame:
// a new name, or the same name playing again after it had ended.
class AnimationLog {
 public:
  struct Entry {
    std::string display;
    std::string animation;
    double at;
  };

  // With `current`, what the display plays now counts as started now.
  void watch(const std::string& name, SkeletonAnimMgr::DisplayPtr display, bool current = true, double now = 0.0);
  void poll(double now);
  const std::vector<Entry>& entries() const { return entries_; }
  // "display:animation" of every start, in order.
  std::vector<std::string> sequence() const;
  // When the display first started the animation, or -1.
  double startOf(const std::string& display, const std::string& animation) const;

 private:
  struct Watched {
    std::string name;
    std::weak_ptr<engine::skeleton::ArmatureDisplay> display;
    std::string last;
    bool playing = false;
  };
  std::vector<Watched> watched_;
  std::vector<Entry> entries_;
};

class Step245Test : public HeadlessAppTest {
 protected:
  // One effect started: its resource key and when (frame clock).
  struct Played {
    std::string path;
    double at;
  };

  Step245Test();

  // Opens the lesson at the step that plays `templetId`'s family, with that
  // template in place of the study order's own, and plays a frame, so the
  // template is on stage and entered.
  void enter(int courseId, int templetId);
  template <typename T>
  T* scene() const {
    return dynamic_cast<T*>(harness.scene());
  }
  // Plays frames (polling `anims`) until pred() or `seconds` have passed.
  bool runUntil(const std::function<bool()>& pred, double seconds = 60.0);
  void advance(double seconds);
  double now() const { return harness.now(); }

  std::vector<Played> effects() const;
  // When the effect of that path started the n-th time, or -1.
  double startOf(const std::string& path, int nth = 1) const;
  // The real length of a sound under res/.
  double lengthOf(const std::string& path) const;
  int completions() const;
  std::vector<std::string> linesStarting(const std::string& prefix) const;
  // Puts a folder in front of res/ in the search paths.
  void shadowRes(const std::string& folder);
  void tapBack();

  AnimationLog anims;
};
