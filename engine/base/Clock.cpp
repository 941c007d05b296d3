/*
 * Two independent clocks in file-level state: wall time from the system or a replacement function,
 * and frame time, which moves only through advanceFrame and resetFrame.
 */
#include "engine/base/Clock.h"

#include <chrono>

namespace engine::clock {
namespace {
std::function<double()> g_wall;
double g_frame = 0.0;
}  // namespace

double wallSeconds() {
  if (g_wall) return g_wall();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void setWallClock(std::function<double()> source) { g_wall = std::move(source); }

double frameSeconds() { return g_frame; }
void advanceFrame(double dt) { g_frame += dt; }
void resetFrame() { g_frame = 0.0; }

}  // namespace engine::clock
