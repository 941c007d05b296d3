/*
 * Advances a fish along x by one step, or flips its direction and puts it back further out.
 */
#include "app/scenes/pinyinCourse/step1/FishMover.h"

namespace fish {

Turn swim(Swimmer& fish, float dt, float visibleLeft, float visibleRight) {
  if (fish.direction == kRight) {
    // With visibleRight 1280 it turns at 1380 and restarts from 1680.
    if (fish.x < visibleRight + kTurnMargin) {
      fish.x += kSpeed * dt;
      return Turn::None;
    }
    fish.direction = kLeft;
    fish.x = visibleRight + kComeBackMargin;
    return Turn::Left;
  }
  if (fish.x > visibleLeft - kTurnMargin) {
    fish.x -= kSpeed * dt;
    return Turn::None;
  }
  fish.direction = kRight;
  fish.x = visibleLeft - kComeBackMargin;
  return Turn::Right;
}

}  // namespace fish
