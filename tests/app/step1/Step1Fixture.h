#pragma once
// A headless app for the step-1 games at a chosen screen shape, with a bare
// home scene. A lesson started with play() opens its step-1 game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/pinyinCourse/BaseCourseTemplet.h"
#include "tests/app/shared/HeadlessAppTest.h"

namespace step1test {

// Lessons whose step 1 plays each game (study orders 1 to 6).
inline constexpr int kPickAppleLesson = 100;  // "a"
inline constexpr int kWashaLesson = 101;      // "o"
inline constexpr int kCatchFishLesson = 102;  // "e"
inline constexpr int kMigongLesson = 103;     // "i"
inline constexpr int kDajimuLesson = 104;     // "u"
inline constexpr int kPickPearLesson = 105;   // "v"

struct Screen {
  float width, height;  // frame pixels
  const char* name;
};
inline constexpr Screen k16x10{1280, 800, "16x10"};
inline constexpr Screen k16x9{1280, 720, "16x9"};
inline constexpr Screen k4x3{1024, 768, "4x3"};

class Step1Test : public HeadlessAppTest {
 protected:
  explicit Step1Test(Screen screen = k16x10);

  // Starts the lesson and plays the frame that puts its step-1 game on stage.
  template <typename T>
  T* play(int courseId) {
    startLesson(courseId);
    T* game = dynamic_cast<T*>(harness.scene());
    EXPECT_NE(game, nullptr) << "lesson " << courseId;
    return game;
  }
  void startLesson(int courseId);
  void advance(double seconds) { harness.advance(seconds); }
  // The frame clock (what the audio records use).
  static double clock();
  // Plays frames until done() or `seconds` have passed; whether done.
  template <typename Done>
  bool playUntil(Done&& done, double seconds = 60.0) {
    for (double t = 0; t < seconds; t += engine::testing::Harness::kFrame) {
      if (done()) return true;
      harness.frames(1);
    }
    return done();
  }

  // Where a node's centre (its content box, or its position for a node of
  // no size) is on the screen.
  static engine::Vec2 centreOf(const engine::Node& node);
  void tapNode(const engine::Node& node) { harness.tap(centreOf(node)); }

  // Effects started, as resource keys, with their start times.
  struct Played {
    std::string path;
    double time;
  };
  std::vector<Played> effects() const;
  int timesPlayed(const std::string& path) const;
  // Start time of the last play of that effect, or -1.
  double lastPlayed(const std::string& path) const;
  // The first time the log shows the running lesson moving to step 2, or -1.
  bool reachedStep2() const;
  int completions() const;
  // Plays the effect's real length past its last start.
  double lengthOf(const std::string& path) const;

  int courseId = 0;
};

}  // namespace step1test
