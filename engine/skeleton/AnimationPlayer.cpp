/*
 * Turns elapsed seconds into a frame position and a count of finished passes. After start(),
 * advance() moves time_ and reports ends, and frame() subtracts the passes done to find the place
 * within the current one.
 */
#include "engine/skeleton/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {

void AnimationPlayer::start(const AnimationData& animation, float frameRate, int playTimes) {
  // Only the address is kept, so the animation data must outlive the play.
  animation_ = &animation;
  frameRate_ = frameRate;
  passSeconds_ = animation.duration / frameRate;
  playTimes_ = playTimes < 0 ? 1 : playTimes;
  time_ = 0.0;
  passes_ = 0;
  finished_ = false;
}

void AnimationPlayer::stop() {
  animation_ = nullptr;
  finished_ = false;
  passes_ = 0;
  time_ = 0.0;
}

AnimationPlayer::Step AnimationPlayer::advance(double seconds) {
  Step step;
  if (!isPlaying()) return step;
  if (seconds > 0.0) time_ += seconds;
  int passes;
  if (passSeconds_ <= 0.0) {
    passes = passes_ + 1;
  } else {
    passes = static_cast<int>(std::floor(time_ / passSeconds_));
  }
  if (playTimes_ > 0 && passes >= playTimes_) {
    passes = playTimes_;
    time_ = passSeconds_ * playTimes_;
    finished_ = true;
  }
  // One flag covers several passes: with 1 s passes, advancing 2.5 s from the start sets passes_
  // to 2.
  step.passEnded = passes > passes_;
  step.finished = finished_;
  passes_ = passes;
  return step;
}

float AnimationPlayer::frame() const {
  if (!animation_ || passSeconds_ <= 0.0) return 0.f;
  if (finished_) return animation_->duration;
  double inPass = std::max(0.0, time_ - passSeconds_ * passes_);
  return static_cast<float>(inPass * frameRate_);
}

}  // namespace engine::skeleton
