/*
 * Checks number drawing, shuffling, text width, the button click bounce and the looping hand
 * guide. The random tests compare sets, sizes or sorted copies, since the order is not fixed. The
 * animated ones put a node into a running scene and move the harness clock by hand, so each check
 * falls at a known point of the animation.
 */
#include "app/utils/GameUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/base/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"

namespace {

TEST(GameUtils, RandomExDrawsDistinctNumbersInRange) {
  // The harness clock is not advanced between the draws, so both are seeded with the same second.
  engine::testing::Harness harness;
  const auto drawn = GameUtils::randomEx(4, 81, 6);
  ASSERT_EQ(drawn.size(), 6u);
  EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 6u);
  for (int n : drawn) {
    EXPECT_GE(n, 4);
    EXPECT_LE(n, 81);
  }
  // Seeded with the current second: the same second draws the same list.
  EXPECT_EQ(GameUtils::randomEx(4, 81, 6), drawn);
  // Asking for more numbers than the range holds gives the whole range in ascending order instead
  // of looping for a fourth distinct one.
  EXPECT_EQ(GameUtils::randomEx(1, 3, 5), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(GameUtils::randomEx(1, 3, 0).empty());
}

TEST(GameUtils, ShufflesKeepTheEntries) {
  std::vector<int> list = GameUtils::fillNum(22);
  GameUtils::randomTable(list);
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, GameUtils::fillNum(1, 22));

  std::vector<int> cut = GameUtils::fillNum(22);
  GameUtils::random_table(cut, 3);
  EXPECT_EQ(cut.size(), 3u);
  std::vector<int> two{1, 2};
  // A count above the size keeps all entries.
  GameUtils::random_table(two, 5);
  std::sort(two.begin(), two.end());
  EXPECT_EQ(two, (std::vector<int>{1, 2}));
}

// Three entries have 3! = 6 orders. The fixed seed makes the 600 tries repeatable, and a shuffle
// that cannot reach some order would leave fewer than six.
TEST(GameUtils, RandomTableReachesEveryOrder) {
  engine::random::seed(7);
  std::set<std::vector<int>> seen;
  for (int i = 0; i < 600; ++i) {
    std::vector<int> list{1, 2, 3};
    seen.insert(GameUtils::randomTable(list));
  }
  EXPECT_EQ(seen.size(), 6u);
}

TEST(GameUtils, WidthSingleCountsUtf8Characters) {
  // Four characters of 36 make 144; counting their twelve bytes would give 432.
  EXPECT_EQ(GameUtils::widthSingle("登录成功", 36), 144);
  EXPECT_EQ(GameUtils::widthSingle("ab", 36), 72);
  EXPECT_EQ(GameUtils::widthSingle("好，a", 10), 30);
  // One character encoded in four bytes.
  EXPECT_EQ(GameUtils::widthSingle("\xF0\x9F\x98\x80", 10), 10);
}

TEST(GameUtils, ClickBounceIgnoresASecondCallWhileBouncing) {
  engine::testing::Harness harness;
  harness.runScene(engine::make<engine::Scene>());
  auto button = engine::make<engine::Node>();
  // A scale other than 1 shows that the bounce returns to the button's own scale.
  button->setScale(2.0f);
  harness.scene()->addChild(button);
  int done = 0;
  GameUtils::playBtnClickEffect(button.get(), [&] { done += 1; });
  harness.advance(0.1);
  // The steps 1, 10 and 100 tell which callbacks ran: 1 and later 101 mean that this one was
  // dropped, not queued.
  GameUtils::playBtnClickEffect(button.get(), [&] { done += 10; });
  harness.advance(0.3);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(button->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(button->getScaleY(), 2.0f);
  GameUtils::playBtnClickEffect(button.get(), [&] { done += 100; });
  harness.advance(0.3);
  EXPECT_EQ(done, 101);
}

TEST(GameUtils, HandGuideLoopsUntilRemoved) {
  engine::testing::Capture capture;
  engine::testing::Harness harness;
  harness.runScene(engine::make<engine::Scene>());
  auto guide = GameUtils::addHandGuide(harness.scene(), {100, 100}, engine::Vec2{300, 100});
  ASSERT_TRUE(guide);
  EXPECT_EQ(guide->getLocalZOrder(), 1024);
  harness.advance(1.0 + 0.75);  // halfway through the slide
  EXPECT_NEAR(guide->getPosition().x, 200, 3);
  // A round lasts 2.7 s: 1.0 before the slide, 1.5 sliding from x 100 to 300, and 0.2 after it.
  // Half a slide is 0.75 s, at x 200; the tolerance of 3 absorbs frame steps.
  harness.advance(0.75 + 0.2 + 1.0 + 0.75);  // the next round, halfway again
  EXPECT_NEAR(guide->getPosition().x, 200, 3);
  GameUtils::removeHandGuide(guide);
  EXPECT_EQ(guide->getParent(), nullptr);
  GameUtils::removeHandGuide(nullptr);
}

}  // namespace
