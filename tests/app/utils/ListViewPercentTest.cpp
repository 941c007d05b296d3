/*
 * Checks the conversion between a list view's scroll position and a percentage, in both
 * directions. One test sets inner positions and reads the percent; the other asks for the percent
 * of an item, jumps there and confirms both the percent read back and the item's place on screen.
 * Both scroll directions use the same lengths, so their expected percentages agree.
 */
#include <gtest/gtest.h>

#include "app/utils/GameUtils.h"
#include "engine/ui/Layout.h"

namespace {

using engine::ui::ScrollDirection;

// A 400 x 200 list of five 100-long items (inner length 500, scroll range 300).
engine::ui::ListViewPtr makeList(ScrollDirection direction, std::size_t items = 5) {
  auto list = engine::ui::ListView::create();
  list->setDirection(direction);
  // The side along the scroll direction is 200 either way, which gives both directions the range
  // 500 - 200 = 300.
  list->setContentSize(direction == ScrollDirection::Vertical ? engine::Size{400, 200} : engine::Size{200, 400});
  for (std::size_t i = 0; i < items; ++i) {
    auto item = engine::ui::Layout::create();
    item->setContentSize({100, 100});
    list->pushBackCustomItem(item);
  }
  return list;
}

TEST(ListViewPercent, PositionInPercentAsTheSceneManagerCountsIt) {
  struct Case {
    ScrollDirection direction;
    engine::Vec2 position;
    float offset;
    float percent;
  };
  // Vertically y runs from -300 (top, 0 percent) to 0 (bottom, 100); horizontally x runs from 0 to
  // -300. The offset is added to the position first: -100 - 50 = -150 is 50 percent, and -100 -
  // 200 = -300 is 100. Positions beyond the range are clamped.
  const Case cases[] = {
      {ScrollDirection::Vertical, {0, -300}, 0, 0},    {ScrollDirection::Vertical, {0, 0}, 0, 100},
      {ScrollDirection::Vertical, {0, -150}, 0, 50},   {ScrollDirection::Vertical, {0, -100}, -50, 50},
      {ScrollDirection::Vertical, {0, -400}, 0, 0},    {ScrollDirection::Vertical, {0, 50}, 0, 100},
      {ScrollDirection::Horizontal, {-150, 0}, 0, 50}, {ScrollDirection::Horizontal, {-100, 0}, -200, 100},
      {ScrollDirection::Horizontal, {0, 0}, 0, 0},
  };
  for (const auto& c : cases) {
    auto list = makeList(c.direction);
    list->setInnerContainerPosition(c.position);
    EXPECT_NEAR(GameUtils::getListViewPercent(list.get(), c.offset), c.percent, 1e-3)
        << c.position.x << "," << c.position.y << " offset " << c.offset;
  }
  // Two items fill exactly 200, so the range is zero and must not be divided by.
  EXPECT_EQ(GameUtils::getListViewPercent(makeList(ScrollDirection::Vertical, 2).get()), 0) << "nothing to scroll";
  EXPECT_EQ(GameUtils::getListViewPercent(nullptr), 0);
}

TEST(ListViewPercent, ByIndexBringsTheItemToTheLeadingEdge) {
  for (auto direction : {ScrollDirection::Vertical, ScrollDirection::Horizontal}) {
    auto list = makeList(direction);
    // Item i begins at i * 100 of a range of 300, so item 1 gives 33.3. Item 4 would need 400 and
    // is held at 100.
    const float expected[] = {0, 100.f / 3, 200.f / 3, 100, 100};
    for (std::size_t i = 0; i < 5; ++i) {
      const float percent = GameUtils::getListViewPercentByIndex(list.get(), i);
      EXPECT_NEAR(percent, expected[i], 1e-3) << i;
      if (direction == ScrollDirection::Vertical) {
        list->jumpToPercentVertical(percent);
      } else {
        list->jumpToPercentHorizontal(percent);
      }
      EXPECT_NEAR(GameUtils::getListViewPercent(list.get()), percent, 1e-3);
      // The last item cannot reach the leading edge, as the list stops scrolling at 300.
      if (i < 4) {
        // The item's leading edge (top or left) at the list's leading edge.
        const auto* item = list->getItem(i);
        const engine::Vec2 inner = list->getInnerContainerPosition();
        const float anchorY = item->getAnchorPoint().y;
        const float anchorX = item->getAnchorPoint().x;
        if (direction == ScrollDirection::Vertical) {
          // With y pointing up, the item's top edge has to lie at the view's height of 200.
          EXPECT_NEAR(inner.y + item->getPositionY() + (1 - anchorY) * 100, 200, 1e-3) << i;
        } else {
          EXPECT_NEAR(inner.x + item->getPositionX() - anchorX * 100, 0, 1e-3) << i;
        }
      }
    }
    EXPECT_EQ(GameUtils::getListViewPercentByIndex(list.get(), 5), 0) << "no such item";
  }
  EXPECT_EQ(GameUtils::getListViewPercentByIndex(makeList(ScrollDirection::Vertical, 2).get(), 1), 0);
  EXPECT_EQ(GameUtils::getListViewPercentByIndex(nullptr, 0), 0);
}

}  // namespace
