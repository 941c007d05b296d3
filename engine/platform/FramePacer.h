#pragma once
// Keeps a window's frames to the display's refresh rate when the buffer swap
// does not wait for it (no vsync, a virtual display): after each frame it
// sleeps what is left of the frame's period. A frame that already took its
// period (the swap waited, or the frame was slow) sleeps nothing, and a late
// frame is not made up by faster ones.
#include <functional>

namespace engine {

class FramePacer {
 public:
  static constexpr double kDefaultRefreshHz = 60.0;

  using Clock = std::function<double()>;          // seconds, never going back
  using Sleep = std::function<void(double seconds)>;

  // A refresh rate of 0 or less (unknown) counts as 60 Hz. Without a clock
  // and sleep, the steady clock and the thread's sleep.
  explicit FramePacer(double refreshHz, Clock clock = {}, Sleep sleep = {});

  // After the frame (its swap included).
  void frameDone();
  // The next frame starts afresh (after a pause such as a minimised window).
  void restart() { started_ = false; }
  double period() const { return period_; }

 private:
  double period_;
  Clock clock_;
  Sleep sleep_;
  bool started_ = false;
  double due_ = 0.0;  // when the next frame may end
};

// The refresh rate of the display showing the window (0 when unknown).
double displayRefreshRate(void* sdlWindow);

}  // namespace engine
