#pragma once
// Time keeping of one playing animation: passes, play count, the end.
// A pass lasts the animation's duration; a zero-length animation makes one
// pass per advance.
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class AnimationPlayer {
 public:
  struct Step {
    bool passEnded = false;  // at least one pass ended during the advance
    bool finished = false;   // the last pass ended: the play is over
  };

  // Starts from frame 0. playTimes: 0 for ever, n > 0 n passes.
  void start(const AnimationData& animation, float frameRate, int playTimes);
  // Forgets the animation; the pose is left as it is.
  void stop();
  Step advance(double seconds);

  bool isPlaying() const { return animation_ != nullptr && !finished_; }
  const AnimationData* animation() const { return animation_; }
  int playTimes() const { return playTimes_; }
  int passesDone() const { return passes_; }
  // The frame of the animation to show now.
  float frame() const;

 private:
  const AnimationData* animation_ = nullptr;
  double passSeconds_ = 0.0;
  double time_ = 0.0;  // seconds since the start, across passes
  float frameRate_ = 24.f;
  int playTimes_ = 1;
  int passes_ = 0;
  bool finished_ = false;
};

}  // namespace engine::skeleton
