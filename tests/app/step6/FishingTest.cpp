// The fishing game's own rules: the hook's 100 x 100 pick-up square, the
// first of two overlapping fish, a cancelled drag, two catches of one wrong
// fish, the still pond while the right fish is pulled in, and the turn
// points of the fish on wide and narrow screens.
#include "Step6Fixture.h"

#include "app/scenes/pinyinCourse/step6/Fishing.h"
#include "src/config.h"

namespace {

class FishingGame : public Step6Test {
 protected:
  Fishing* fishing() const { return gameAs<Fishing>(); }
  engine::Node* hook() const { return node("Sprite_xing"); }
  engine::Vec2 hookAt() const { return hook()->getParent()->convertToWorldSpace(hook()->getPosition()); }
  engine::Node* fishPlace(int i) const { return node("Panel_bottomCenter")->getChildByName("Node_" + std::to_string(i)); }
  void openPond(unsigned seed = 3) {
    enterGame(503, 2, seed);
    ASSERT_NE(fishing(), nullptr);
    openQuestion();
  }
  // Drags the hook from its place to `to` and lets go (or cancels).
  void dragHookTo(engine::Vec2 to, bool cancel = false) {
    const engine::Vec2 from = hookAt();
    harness.press(from);
    harness.frames(1);
    for (int s = 1; s <= 4; ++s) {
      harness.move(from + (to - from) * (s / 4.f));
      harness.frames(1);
    }
    cancel ? harness.cancel(to) : harness.release(to);
    harness.frames(1);
  }
};

TEST_F(FishingGame, TheHookIsPickedUpOnlyWithinFiftyOfItsCentre) {
  openPond();
  const engine::Vec2 start = hookAt();
  struct Case {
    engine::Vec2 offset;
    bool picked;
  };
  for (const Case& c : {Case{{51.f, 0.f}, false}, Case{{0.f, -51.f}, false}, Case{{49.f, 49.f}, true}}) {
    const std::size_t prompts = startsOf("zi_yin3.ogg").size();
    harness.press(start + c.offset);
    harness.frames(1);
    harness.move(start + c.offset + engine::Vec2{-200.f, -100.f});
    harness.frames(1);
    EXPECT_EQ(hook()->getPosition() != hook()->getParent()->convertToNodeSpace(start), c.picked) << c.offset.x;
    harness.release(start + c.offset + engine::Vec2{-200.f, -100.f});
    if (!c.picked) {
      // A refused touch leaves the prompt repeat running.
      harness.advance(21);
      EXPECT_GT(startsOf("zi_yin3.ogg").size(), prompts);
    }
    harness.advance(2.5);
    EXPECT_EQ(hookAt(), start) << "the hook is back";
  }
}

TEST_F(FishingGame, ReleasingOverTwoOverlappingFishCatchesTheLowerPlace) {
  openPond();
  // Fish 3 swims over fish 1 where the hook lets go.
  fishPlace(3)->setPosition(fishPlace(1)->getPosition());
  dragHookTo(fishPlace(1)->getParent()->convertToWorldSpace(fishPlace(1)->getPosition()));
  EXPECT_EQ(linesContaining(": pick 1 "), 1);
  EXPECT_EQ(linesContaining(": pick 3 "), 0);
}

TEST_F(FishingGame, ACancelledDragLetsTheHookGoOverNoFish) {
  openPond();
  dragHookTo(hookAt() + engine::Vec2{-300.f, -150.f}, true);
  EXPECT_EQ(linesContaining(": pick "), 0);
  harness.advance(1.2);
  EXPECT_TRUE(hook()->isVisible());
  answerAt(rightPlaces().front());
  const bool caught = playUntil([&] { return scores().size() == 1u; }, 15.0);
  ASSERT_TRUE(caught) << "the hook works again";
  EXPECT_EQ(scores(), std::vector<int>{1});
  EXPECT_EQ(scores().back(), 1);
}

TEST_F(FishingGame, OneWrongFishCaughtTwiceIsTwoWrongPicksAndScoresZero) {
  openPond();
  const int wrong = wrongPlaces().front();
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(playUntil([&] { return hook()->isVisible() && fishing()->isCanTounch; }, 10.0));
    harness.advance(0.2);
    answerAt(wrong);
    ASSERT_TRUE(playUntil([&] { return game()->wrongTime() == k + 1; }, 3.0));
    // The stumble: the hook is gone until 1 s after the fisher's animation.
    harness.advance(1.2);
    EXPECT_FALSE(hook()->isVisible());
    ASSERT_TRUE(playUntil([&] { return hook()->isVisible(); }, 5.0));
  }
  EXPECT_EQ(linesContaining(": pick " + std::to_string(wrong) + " wrong"), 2);
  harness.advance(0.2);
  answerAt(rightPlaces().front());
  ASSERT_TRUE(playUntil([&] { return scores().size() == 1u; }, 15.0));
  EXPECT_EQ(scores().back(), 0);
}

TEST_F(FishingGame, AFishTappedJustBeforeTheCatchDoesNotStirThePondWhileItIsPulledIn) {
  openPond();
  const int right = rightPlaces().front();
  const int other = wrongPlaces().front();
  tapName("Button_fish" + std::to_string(other));
  harness.frames(1);
  EXPECT_FALSE(fishing()->fishSwimming()) << "a fish tap stills the pond";
  harness.advance(0.5);
  answerAt(right);
  // The tap's restart falls due 1 s after it, while the catch comes in.
  harness.advance(0.6);
  EXPECT_FALSE(fishing()->fishSwimming());
  EXPECT_TRUE(fishing()->lineFollowing());
  ASSERT_TRUE(playUntil([&] { return fishing()->fishSwimming(); }, 2.0)) << "the others swim on once it is in";
  EXPECT_FALSE(fishPlace(right)->isVisible());
  ASSERT_TRUE(playUntil([&] { return scores().size() == 1u; }, 15.0));
  EXPECT_EQ(scores().back(), 1);
}

struct Screen {
  float w, h;
  float visibleWidth;
};

class FishTurns : public FishingGame, public ::testing::WithParamInterface<Screen> {};

TEST_P(FishTurns, FishTurnAtTheEdgesOfTheVisibleWidth) {
  ASSERT_TRUE(config::fitFrame(GetParam().w, GetParam().h));
  const float width = GetParam().visibleWidth;
  ASSERT_NEAR(config::CONFIG_SCREEN_WIDTH, width, 0.5f);
  openPond();
  engine::Node* right = fishPlace(1);
  engine::Node* left = fishPlace(3);
  // Pond x of 0 is the screen's left edge.
  EXPECT_NEAR(node("Panel_bottomCenter")->convertToWorldSpace({0.f, 0.f}).x, 0.f, 0.5f);
  const float size = std::abs(right->getScaleX());
  right->setScaleX(-size);
  right->setPositionX(width + 99.5f);
  left->setScaleX(size);
  left->setPositionX(-99.5f);
  harness.frames(1);
  // Short of the edge at the tick's start: one more stroke past it.
  EXPECT_LT(right->getScaleX(), 0.f);
  EXPECT_GT(right->getPositionX(), width + 100.f);
  EXPECT_GT(left->getScaleX(), 0.f);
  EXPECT_LT(left->getPositionX(), -100.f);
  harness.frames(1);
  EXPECT_GT(right->getScaleX(), 0.f) << "turned at W + 100";
  EXPECT_NEAR(right->getPositionX(), width + 300.f, 0.01f);
  EXPECT_LT(left->getScaleX(), 0.f) << "turned at -100";
  EXPECT_FLOAT_EQ(left->getPositionX(), -300.f);
  EXPECT_NEAR(std::abs(right->getScaleX()), std::abs(left->getScaleX()), 1e-4f) << "one size for every turn";
}

INSTANTIATE_TEST_SUITE_P(Screens, FishTurns,
                         ::testing::Values(Screen{1280, 800, 1280}, Screen{1920, 1080, 1280},
                                           Screen{1024, 768, 1066.67f}),
                         [](const auto& info) {
                           return std::to_string(int(info.param.w)) + "x" + std::to_string(int(info.param.h));
                         });

}  // namespace
