#pragma once
// Drives a polled component the way the frame loop does, with a short sleep
// between calls, until a condition holds or the time limit passes.
#include <chrono>
#include <thread>

namespace testsupport {

template <typename Poll, typename Done>
bool pollUntil(Poll&& poll, Done&& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    poll();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace testsupport
