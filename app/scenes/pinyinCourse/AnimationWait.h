#pragma once
// Playing an animation and going on at its end, also when that end cannot
// come: without a display, with an animation the display lacks, or with a
// display on no parent, the wait is reported in the log and `then` runs at
// the next frame instead. `then` is bound to `owner` (usually the scene):
// it never runs once the owner has been cleaned up.
#include <functional>
#include <string>

#include "app/mgr/SkeletonAnimMgr.h"
#include "engine/scene/Node.h"

// Plays the animation on the display (playTimes 0 loops; `then` runs at the
// next loop end) and runs `then` once.
void playAnimationThen(engine::Node& owner, const SkeletonAnimMgr::DisplayPtr& display, const std::string& animation,
                       std::function<void()> then, int playTimes = 1, float timeScale = 1.f);
