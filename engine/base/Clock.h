#pragma once
// Clocks. The wall clock (Unix seconds) can be replaced for tests. The frame
// clock is game time: the director advances it by each frame's delta, so under
// the test harness it is virtual.
#include <functional>

namespace engine::clock {

double wallSeconds();
// Replaces the wall clock; an empty function restores the system clock.
void setWallClock(std::function<double()> source);

double frameSeconds();
void advanceFrame(double dt);
void resetFrame();

}  // namespace engine::clock
