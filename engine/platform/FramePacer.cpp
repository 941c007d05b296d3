/*
 * Paces frames against a deadline one period ahead, which each frameDone call moves on.
 */
#include "engine/platform/FramePacer.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace engine {

FramePacer::FramePacer(double refreshHz, Clock clock, Sleep sleep)
    : period_(1.0 / (refreshHz > 0.0 ? refreshHz : kDefaultRefreshHz)),
      clock_(std::move(clock)),
      sleep_(std::move(sleep)) {
  if (!clock_)
    clock_ = [] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
  if (!sleep_) sleep_ = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); };
}

void FramePacer::frameDone() {
  double now = clock_();
  if (!started_) {
    started_ = true;
    due_ = now + period_;
    return;
  }
  if (now < due_) {
    sleep_(due_ - now);
    // Counts from the deadline, not from the real wake-up time, so a sleep that runs over does not
    // push later frames back.
    now = due_;
  }
  // After a late frame this starts from the present, so the lost time is dropped.
  due_ = now + period_;
}

double displayRefreshRate(void* sdlWindow) {
  const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(sdlWindow));
  SDL_DisplayMode mode;
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0.0;
  return double(mode.refresh_rate);
}

}  // namespace engine
