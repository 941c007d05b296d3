#include "engine/base/FirstFrame.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;

// The latch is the process's own: this binary runs no application to open it.
TEST(FirstFrame, WaitersGiveUpAtTheirLimitUntilItOpensThenPassAtOnce) {
  EXPECT_FALSE(engine::first_frame::wait(20ms));
  std::thread waiter([] { EXPECT_TRUE(engine::first_frame::wait(10s)); });
  std::this_thread::sleep_for(20ms);
  engine::first_frame::open();
  waiter.join();
  EXPECT_TRUE(engine::first_frame::wait(0ms));
  engine::first_frame::open();  // opening again changes nothing
  EXPECT_TRUE(engine::first_frame::wait(0ms));
}

}  // namespace
