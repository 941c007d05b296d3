// The pacing rule on an injected clock: frames keep to the display's refresh
// whether or not the swap waits for it.
#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using engine::FramePacer;

namespace {

struct Display {
  const char* name;
  double refreshHz;    // as reported (0: unknown)
  bool swapWaits;      // vsync: the swap returns at the next refresh
  double workSeconds;  // drawing one frame
  double expectedFps;
};

void PrintTo(const Display& d, std::ostream* out) { *out << d.name; }

class FramePacing : public ::testing::TestWithParam<Display> {};

// 600 frames on a fake clock: the frame rate over them.
TEST_P(FramePacing, KeepsFramesToTheDisplayRate) {
  const Display d = GetParam();
  double now = 0.0;
  double slept = 0.0;
  FramePacer pacer(d.refreshHz, [&] { return now; }, [&](double s) {
    ASSERT_GT(s, 0.0);
    now += s;
    slept += s;
  });
  const double refresh = 1.0 / (d.refreshHz > 0 ? d.refreshHz : 60.0);
  constexpr int kFrames = 600;
  double start = 0.0;
  for (int i = 0; i <= kFrames; ++i) {
    if (i == 1) start = now;
    now += d.workSeconds;
    if (d.swapWaits) now = std::ceil(now / refresh - 1e-9) * refresh;
    pacer.frameDone();
  }
  const double fps = kFrames / (now - start);
  EXPECT_NEAR(fps, d.expectedFps, d.expectedFps * 0.01);
  if (d.swapWaits) {
    EXPECT_LT(slept, 0.01) << "a swap that waits needs no sleep";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FramePacing,
    ::testing::Values(Display{"UnsyncedFastFrames", 60.0, false, 0.001, 60.0},
                      Display{"UnsyncedUnknownRate", 0.0, false, 0.0005, 60.0},
                      Display{"Unsynced144Hz", 144.0, false, 0.001, 144.0},
                      Display{"SyncedSwap", 60.0, true, 0.004, 60.0},
                      Display{"SlowFramesAreNotHeldBack", 60.0, false, 0.025, 40.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FramePacer, ALateFrameIsNotMadeUpByFasterOnes) {
  double now = 0.0;
  std::vector<double> sleeps;
  FramePacer pacer(50.0, [&] { return now; }, [&](double s) {
    sleeps.push_back(s);
    now += s;
  });
  pacer.frameDone();  // the first frame sets the beat
  now += 0.2;         // a long frame (loading)
  pacer.frameDone();
  EXPECT_TRUE(sleeps.empty());
  now += 0.005;
  pacer.frameDone();
  ASSERT_EQ(sleeps.size(), 1u);
  EXPECT_NEAR(sleeps[0], 0.015, 1e-9);  // a whole period after the late frame

  pacer.restart();  // after a pause: the next frame starts a new beat
  now += 5.0;
  pacer.frameDone();
  EXPECT_EQ(sleeps.size(), 1u);
  EXPECT_NEAR(pacer.period(), 0.02, 1e-12);
}

}  // namespace
