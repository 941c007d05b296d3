/*
 * Holds one optional start time per purpose and works out the seconds left from the frame clock on
 * each call, so no timer has to run.
 */
#include "app/utils/ResendWait.h"

#include <array>
#include <cmath>
#include <optional>

#include "engine/base/Clock.h"

namespace ResendWait {
namespace {

std::array<std::optional<double>, 2>& starts() {
  static std::array<std::optional<double>, 2> s;
  return s;
}

std::optional<double>& startOf(Purpose purpose) { return starts()[static_cast<int>(purpose)]; }

}  // namespace

int secondsLeft(Purpose purpose) {
  const auto& begun = startOf(purpose);
  if (!begun) return 0;
  const double passed = engine::clock::frameSeconds() - *begun;
  if (passed < 0.0 || passed >= kWaitSeconds) return 0;  // a clock that went back counts as expired
  // After 12.3 s the remaining 47.7 gives 48; the tiny subtraction keeps rounding noise just above
  // a whole second from adding one more.
  return static_cast<int>(std::ceil(kWaitSeconds - passed - 1e-9));
}

void start(Purpose purpose) { startOf(purpose) = engine::clock::frameSeconds(); }

void end(Purpose purpose) { startOf(purpose).reset(); }

void reset() { starts() = {}; }

}  // namespace ResendWait
