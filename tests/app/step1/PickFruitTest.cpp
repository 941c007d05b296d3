// Both picking games over the table of their differences.
#include <gtest/gtest.h>

#include "Step1Fixture.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/pinyinCourse/step1/PickFruit.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"

namespace step1test {
namespace {

constexpr double kFrame = engine::testing::Harness::kFrame;

// What the tests expect of each lesson, written out apart from the game's own PickFruitVariant, so
// that a wrong value in the game is not simply compared with itself.
struct Variant {
  const PickFruitVariant* variant;
  int lesson;
  const char* letterFrame;  // of the lesson's item
  // The letter's distance below the middle of its button: a button 100 high would put it at 50 - 3
  // = 47 for the apple and at 50 - 20 = 30 for the pear.
  float letterDrop;
  const char* basketData;
  const char* cue;
  const char* drop;
};

const Variant kVariants[] = {
    {&PickFruit::kPickApple, kPickAppleLesson, "qi_py1/dym_a.png", 3.f, "a_qi",
     "pinyinCourse/step1/pickapple/sound/cueSound.ogg", "pinyinCourse/step1/pickapple/sound/diaoluo.ogg"},
    {&PickFruit::kPickPear, kPickPearLesson, "qi_py3/dym_v.png", 20.f, "zhai_qi",
     "pinyinCourse/step1/pickpear/sound/cueSound.ogg", "pinyinCourse/step1/pickpear/sound/diaoluo.ogg"},
};

class PickFruitGame : public Step1Test, public ::testing::WithParamInterface<Variant> {
 protected:
  PickFruit* start() {
    PickFruit* game = play<PickFruit>(GetParam().lesson);
    // Compares addresses: the lesson must have picked that very variant object, not one with equal
    // contents.
    EXPECT_EQ(&game->variant(), GetParam().variant);
    return game;
  }
  // The pear game's layout names its buttons Button_apple1 to Button_apple6 as well.
  engine::ui::Button* fruit(PickFruit* game, int i) { return game->field<engine::ui::Button>("Button_apple" + std::to_string(i)); }
  // Plays past the 0.5 s wait and the opening voice.
  void waitForCue() { advance(0.5 + lengthOf(GetParam().cue) + 0.2); }
};

TEST_P(PickFruitGame, LettersSitOnTheFruitsAndTapsWaitForTheOpeningVoice) {
  const Variant& v = GetParam();
  PickFruit* game = start();
  ASSERT_TRUE(game->basket());
  EXPECT_EQ(game->basket()->getArmatureName(), v.basketData);
  EXPECT_EQ(game->basket()->getParent(), game->field("Node_basket"));
  EXPECT_EQ(game->basket()->getAnimationName(), "empty");
  EXPECT_EQ(game->mascot()->getAnimationName(), "start0");
  EXPECT_FALSE(game->winDisplay()->isVisible());
  for (int i = 1; i <= PickFruit::kFruits; ++i) {
    auto* button = fruit(game, i);
    ASSERT_EQ(button->getChildrenCount() > 0, true);
    engine::Sprite* letter = nullptr;
    for (const auto& c : button->getChildren())
      if (auto* s = dynamic_cast<engine::Sprite*>(c.get()); s && s->getSpriteFrame() == engine::spriteFrameCache().getSpriteFrameByName(v.letterFrame)) letter = s;
    ASSERT_NE(letter, nullptr) << "fruit " << i;
    EXPECT_FLOAT_EQ(letter->getScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(letter->getPositionX(), button->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(letter->getPositionY(), button->getContentSize().height / 2 - v.letterDrop);
  }

  // 0.45 s and then 0.1 s put one check on each side of the 0.5 s wait.
  advance(0.45);
  EXPECT_EQ(timesPlayed(v.cue), 0) << "the opening voice waits 0.5 s";
  advance(0.1);
  EXPECT_EQ(timesPlayed(v.cue), 1);
  tapNode(*fruit(game, 1));
  advance(0.3);
  EXPECT_EQ(game->clickCnt, 0) << "a tap before the opening voice ends only clicks";
  EXPECT_TRUE(fruit(game, 1)->isVisible());
  EXPECT_EQ(timesPlayed("sound/clickBtn.ogg"), 1);
  EXPECT_FALSE(game->handGuideNode);

  waitForCue();
  ASSERT_TRUE(game->isCanTounch);
  ASSERT_TRUE(game->handGuideNode);
  EXPECT_EQ(game->handGuideNode->getParent(), game->field("Panel_1"));
  const engine::Vec2 first = fruit(game, 1)->getPosition();
  EXPECT_EQ(game->handGuideNode->getPosition(), (engine::Vec2{first.x + 20, first.y - 80}));
}

TEST_P(PickFruitGame, EachFruitFliesOnceAndTheBasketCountsAtMostFive) {
  const Variant& v = GetParam();
  PickFruit* game = start();
  waitForCue();
  const engine::Vec2 basketAt = game->field("Node_basket")->getPosition();

  tapNode(*fruit(game, 1));
  EXPECT_FALSE(game->handGuideNode) << "the guide goes at the first tap and does not come back";
  EXPECT_EQ(game->clickCnt, 1);
  EXPECT_EQ(fruit(game, 1)->getLocalZOrder(), 100);
  // The sum lets one line serve both lessons: whichever of the two letter sounds belongs to the
  // lesson, together they must have started once.
  EXPECT_EQ(timesPlayed("sound/tone/a1.ogg") + timesPlayed("sound/tone/v1.ogg"), 1);
  EXPECT_EQ(timesPlayed(v.drop), 1);
  // A second fruit within 0.2 s: both land with two tapped and share the two-fruit animation.
  advance(0.1);
  tapNode(*fruit(game, 2));
  // Counted from the first tap this is 0.2 s and two frames: fruit 1 has landed, while fruit 2,
  // tapped at 0.1 s, is still flying. The animation follows the number tapped by then, not the
  // number landed, so the first landing already shows num2a.
  advance(0.1 + 2 * kFrame);
  EXPECT_FALSE(fruit(game, 1)->isVisible());
  EXPECT_EQ(fruit(game, 1)->getPosition(), (engine::Vec2{basketAt.x, basketAt.y + 100}));
  EXPECT_EQ(game->basket()->getAnimationName(), "num2a");
  advance(0.1);
  EXPECT_FALSE(fruit(game, 2)->isVisible());
  EXPECT_EQ(game->basket()->getAnimationName(), "num2a");
  // The slot may be empty or hold something other than a sprite, and both pass; only a sprite with
  // this lesson's letter fails the check.
  auto* first = game->basket()->getSlotDisplayNode("pinyin_1");
  EXPECT_FALSE(first && dynamic_cast<engine::Sprite*>(first) &&
               static_cast<engine::Sprite*>(first)->getSpriteFrame() ==
                   engine::spriteFrameCache().getSpriteFrameByName(v.letterFrame))
      << "no letter went into the first place";
  tapNode(*fruit(game, 1));
  EXPECT_EQ(game->clickCnt, 2) << "a tapped fruit never answers again";
  // pickedCnt rises later than clickCnt, once the basket has taken the fruit in; after this second
  // both landings must have added theirs.
  advance(1.0);
  EXPECT_EQ(game->pickedCnt, 2) << "each fruit adds its one, also at a shared end";

  // Each 0.25 s covers the 0.2 s flight. The basket's animations stop at num5a, so fruits 5 and 6
  // both give min(i, 5) = 5.
  for (int i = 3; i <= 6; ++i) {
    tapNode(*fruit(game, i));
    advance(0.25);
    EXPECT_EQ(game->basket()->getAnimationName(), "num" + std::to_string(std::min(i, 5)) + "a");
    // No pause follows the sixth fruit, since the win could appear during it and the check that it
    // is not there yet would fail.
    if (i < 6) advance(1.0);
  }
  EXPECT_FALSE(game->winDisplay()->isVisible()) << "no win before the sixth is taken in";
  ASSERT_TRUE(playUntil([&] { return game->winDisplay()->isVisible(); }, 2.0));
  EXPECT_EQ(game->pickedCnt, 6);
  EXPECT_EQ(game->mascot()->getAnimationName(), "start2");
  EXPECT_EQ(game->winDisplay()->getAnimationName(), "start0");
  EXPECT_EQ(timesPlayed("sound/voiceStep6/huanhu.ogg"), 1);
  const double winAt = clock();
  ASSERT_TRUE(playUntil([&] { return !game->winDisplay()->isPlaying(); }, 5.0));
  const double winEnded = clock();
  EXPECT_GT(winEnded - winAt, 1.5);
  ASSERT_TRUE(playUntil([&] { return completions() > 0; }, 3.0));
  EXPECT_NEAR(clock() - winEnded, 1.0, 3 * kFrame);
  advance(0.2);
  EXPECT_TRUE(reachedStep2());
  EXPECT_EQ(completions(), 1);
}

TEST_P(PickFruitGame, FruitsTappedTogetherTakeInSixAndWinOnce) {
  PickFruit* game = start();
  waitForCue();
  for (int i = 1; i <= 6; ++i) {
    tapNode(*fruit(game, i));
    // The taps are one frame apart, so fruits are in the air together and land one right after
    // another; pickedCnt must still reach 6 without passing it, and the win must come once.
    advance(kFrame);
  }
  advance(0.3);
  EXPECT_EQ(game->clickCnt, 6);
  ASSERT_TRUE(playUntil([&] { return completions() > 0; }, 8.0));
  EXPECT_EQ(game->pickedCnt, 6);
  EXPECT_EQ(timesPlayed("sound/voiceStep6/huanhu.ogg"), 1);
  // A second completion from the crowded landings would turn up in these 3 s.
  advance(3.0);
  EXPECT_EQ(completions(), 1);
}

TEST_P(PickFruitGame, SkipMidGameLeavesNoLateCall) {
  PickFruit* game = start();
  waitForCue();
  tapNode(*fruit(game, 1));
  // A quarter of the 0.2 s flight, so the skip comes while the landing and what follows it are
  // still pending.
  advance(0.05);
  game->onClickJumpBtn();
  ASSERT_TRUE(playUntil([&] { return reachedStep2(); }, 1.0));
  advance(5.0);
  EXPECT_EQ(completions(), 0) << "the game itself never ended";
  // Reports each logged error with its text and place, which a bare count would hide.
  for (const auto& e : capture.errors()) ADD_FAILURE() << e.message << " at " << e.where;
}

INSTANTIATE_TEST_SUITE_P(Variants, PickFruitGame, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.variant->className); });

}  // namespace
}  // namespace step1test
