// When the target sounds: 4 s after the prompt starts, then each game's
// repeat; a prompt still speaking at that mark is waited for.
#include "Step6Fixture.h"

#include "engine/base/Clock.h"
#include "engine/fs/SearchPaths.h"

namespace {

constexpr double kFrame = engine::testing::Harness::kFrame;

class Repeats : public Step6Test {
 protected:
  // Target starts, in seconds from `since` on the frame clock.
  std::vector<double> targetTimes(double since) const {
    std::vector<double> times;
    for (double t : startsOf(lastQuestion().target)) times.push_back(t - since);
    return times;
  }
};

struct Repeat {
  int templetId;
  std::vector<double> times;  // the target's starts in the first 21 s
};

TEST_F(Repeats, EachGameRepeatsTheTargetAtItsInterval) {
  const Repeat table[] = {
      {62, {4, 9, 14, 19}},  // CrossBridge: every 5 s
      {63, {4, 9, 14, 19}},  // Fruit: every 5 s
      {61, {4, 9, 14, 19}},  // YanHua: a chain of calls 5 s apart
      {60, {4, 12, 20}},     // BalloonShooting: every 8 s
  };
  for (const Repeat& row : table) {
    audio.clearRecords();
    const double start = engine::clock::frameSeconds();
    enterGame(100, 1, 3, row.templetId);
    harness.advance(21);
    const auto times = targetTimes(start);
    ASSERT_EQ(times.size(), row.times.size()) << "template " << row.templetId;
    for (std::size_t i = 0; i < times.size(); ++i) {
      EXPECT_NEAR(times[i], row.times[i], 3 * kFrame) << "template " << row.templetId << " play " << i;
    }
    capture.clear();
    resetQuestions();
  }
}

TEST_F(Repeats, AWrongPlankSoundsTheTargetAtOnceAndRestartsTheRepeat) {
  enterGame(503, 1, 3);
  openQuestion();
  harness.advance(0.5);
  tapName("Button_" + std::to_string(wrongPlaces().front()));
  ASSERT_TRUE(playUntil([&] { return !startsOf("Bridge_wrong.ogg").empty(); }, 3.0));
  const double fell = startsOf("Bridge_wrong.ogg").front();
  harness.advance(12);
  std::vector<double> after;
  for (double t : startsOf(lastQuestion().target)) {
    if (t > fell) after.push_back(t - fell);
  }
  ASSERT_GE(after.size(), 3u);
  const double wrongSound = 1.45;  // the fall's length, ended within a 0.1 s poll
  EXPECT_NEAR(after[0], wrongSound, 0.15) << "at once after the fall";
  EXPECT_NEAR(after[1] - after[0], 5.0, 2 * kFrame);
  EXPECT_NEAR(after[2] - after[1], 5.0, 2 * kFrame);
}

TEST_F(Repeats, FishingRepeatsItsPromptEveryTwentySeconds) {
  const double start = engine::clock::frameSeconds();
  enterGame(503, 2, 3);
  harness.advance(50);
  const auto begin = startsOf("fishBegin.ogg");
  const auto prompt = startsOf("zi_yin3.ogg");
  ASSERT_EQ(begin.size(), 1u);
  ASSERT_EQ(prompt.size(), 3u);
  EXPECT_NEAR(begin[0] - start, 0.0, 3 * kFrame);
  // zi_yin3 follows fishBegin's end; the repeat counts from zi_yin3's end.
  EXPECT_NEAR(prompt[0] - begin[0], 2.2, 0.15);
  EXPECT_NEAR(prompt[1] - prompt[0], 5.29 + 20.0, 0.2);
  EXPECT_NEAR(prompt[2] - prompt[1], 20.0, 2 * kFrame);
}

class LongPrompt : public Repeats {
 protected:
  LongPrompt() {
    auto roots = engine::fs::searchPaths().roots();
    roots.insert(roots.begin(), POPOLO_SOURCE_DIR "/tests/app/step6/fixtures/longPrompt/");
    engine::fs::searchPaths().set(roots);
  }
};

TEST_F(LongPrompt, ATargetDueWhileThePromptSpeaksWaitsForItsEnd) {
  // The prompt here lasts 5 s: the target sounds at its end, then repeats.
  for (int id : {62, 63, 61}) {
    audio.clearRecords();
    const double start = engine::clock::frameSeconds();
    enterGame(100, 1, 3, id);
    harness.advance(11);
    const auto times = targetTimes(start);
    ASSERT_EQ(times.size(), 2u) << "template " << id;
    EXPECT_GE(times[0], 5.0) << "template " << id << " spoke over the prompt";
    EXPECT_LE(times[0], 5.0 + 0.1 + 3 * kFrame) << "template " << id;
    EXPECT_NEAR(times[1] - times[0], 5.0, 3 * kFrame) << "template " << id;
    capture.clear();
    resetQuestions();
  }
}

}  // namespace
