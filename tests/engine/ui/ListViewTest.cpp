/*
 * Checks how a list view lays out, edits, scrolls and guards its items. A test builds a list,
 * fills it with plain rows of known size and compares item positions and the inner container's
 * size with sums worked out by hand. The origin is at the bottom left, so vertical rows count down
 * from the container's top and the container's position goes negative as it hangs below the view.
 * The horizontal scrolling tests share one fixture, which records the scroll events sent while the
 * row moves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

namespace engine::ui {
namespace {

// The returned row is held only by its caller, so a row passed straight into a list lives for as
// long as the list keeps it.
WidgetPtr row(float w, float h, const std::string& name = {}) {
  auto item = Layout::create();
  item->setContentSize({w, h});
  item->setName(name);
  return item;
}

// Bottom-left corner of an item in the inner container (items anchor at 0, 0).
Vec2 corner(const Widget& item) { return item.getPosition(); }

// The padding reads left 5, top 20, right 5, bottom 30. The top and bottom values differ so that
// swapping them would shift the rows and fail the test.
TEST(ListView, VerticalItemsRunDownFromTheTopWithMarginAndPadding) {
  auto list = ListView::create();
  list->setContentSize({300, 200});
  list->setItemsMargin(10);
  list->setPadding({5, 20, 5, 30});
  for (int i = 0; i < 4; ++i) list->pushBackCustomItem(row(100, 50));

  // 20 + 4 * 50 + 3 * 10 + 30
  EXPECT_EQ(list->getInnerContainerSize(), (Size{300, 280}));
  // Upper edges of the rows: 280 less the top padding of 20 gives 260, and each next row is 50 +
  // 10 lower. The last row ends at 80 - 50 = 30, exactly the bottom padding.
  float tops[] = {260, 200, 140, 80};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(corner(*list->getItem(i)).y, tops[i] - 50) << i;
    EXPECT_FLOAT_EQ(corner(*list->getItem(i)).x, 100) << i;  // centred across
  }
  // The list shows its top.
  EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -80.f);
}

TEST(ListView, GravityAlignsItemsAcross) {
  struct Case {
    ListGravity gravity;
    bool horizontal;
    float across;
  };
  // Left, right, top and bottom alignment respect the padding, but centring uses the whole list.
  // CenterVertical expects (200 - 50) / 2 = 75, while centring between the paddings of 30 and 20
  // would give 80.
  const Case cases[] = {
      {ListGravity::Left, false, 5},          {ListGravity::Right, false, 300 - 5 - 100},
      {ListGravity::CenterHorizontal, false, 100}, {ListGravity::Top, true, 200 - 20 - 50},
      {ListGravity::Bottom, true, 30},        {ListGravity::CenterVertical, true, 75},
  };
  for (const Case& c : cases) {
    auto list = ListView::create();
    // Gravity only acts across the scroll direction, so the direction decides whether x or y is
    // compared below.
    list->setDirection(c.horizontal ? ScrollDirection::Horizontal : ScrollDirection::Vertical);
    list->setContentSize({300, 200});
    list->setPadding({5, 20, 5, 30});
    list->setGravity(c.gravity);
    list->pushBackCustomItem(row(100, 50));
    Vec2 p = corner(*list->getItem(0));
    EXPECT_FLOAT_EQ(c.horizontal ? p.y : p.x, c.across) << static_cast<int>(c.gravity);
  }
}

// A horizontal list starts at its left end, so the container rests at x = 0 even though it is 440
// wide in a view of 200. The last row ends at 330 + 100, which leaves the right padding of 10.
TEST(ListView, HorizontalItemsRunRightFromTheLeft) {
  auto list = ListView::create();
  list->setDirection(ScrollDirection::Horizontal);
  list->setContentSize({200, 100});
  list->setItemsMargin(60);
  list->setPadding({10, 0, 10, 0});
  for (int i = 0; i < 3; ++i) list->pushBackCustomItem(row(100, 100));
  EXPECT_EQ(list->getInnerContainerSize(), (Size{10 + 300 + 120 + 10, 100}));
  EXPECT_FLOAT_EQ(corner(*list->getItem(0)).x, 10);
  EXPECT_FLOAT_EQ(corner(*list->getItem(2)).x, 10 + 2 * 160);
  EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0.f);
}

// The rows are added while the list is still vertical, where they need 100 x 200. Turning the list
// must recompute both the container and the positions without any further item call.
TEST(ListView, ChangingTheDirectionLaysTheItemsOutAgain) {
  auto list = ListView::create();
  list->setContentSize({200, 100});
  list->pushBackCustomItem(row(100, 100));
  list->pushBackCustomItem(row(100, 100));
  list->setDirection(ScrollDirection::Horizontal);
  EXPECT_EQ(list->getInnerContainerSize(), (Size{200, 100}));
  EXPECT_EQ(corner(*list->getItem(1)), (Vec2{100, 0}));
}

// The position set on an item is that of its anchor, not of its corner. The 40 high item touches
// the top at 100, so its middle is at 80, and 50 centres it across.
TEST(ListView, ItemsArePlacedByTheirAnchor) {
  auto list = ListView::create();
  list->setContentSize({100, 100});
  auto item = row(40, 40);
  item->setAnchorPoint({0.5f, 0.5f});
  list->pushBackCustomItem(item);
  EXPECT_EQ(item->getPosition(), (Vec2{50, 80}));
}

TEST(ListView, InsertAndRemoveLayTheListOutAgain) {
  auto list = ListView::create();
  list->setContentSize({100, 100});
  list->pushBackCustomItem(row(100, 100, "a"));
  list->pushBackCustomItem(row(100, 100, "c"));
  list->insertCustomItem(row(100, 100, "b"), 1);
  // An index past the end appends instead of failing.
  list->insertCustomItem(row(100, 100, "d"), 99);
  ASSERT_EQ(list->getItems().size(), 4u);
  std::string order;
  for (const auto& item : list->getItems()) order += item->getName();
  EXPECT_EQ(order, "abcd");
  // With four rows the container is 400 high, so the second row's bottom is at 400 - 2 * 100 =
  // 200.
  EXPECT_FLOAT_EQ(corner(*list->getItem(1)).y, 200.f);
  EXPECT_EQ(list->getIndex(list->getItem(2)), 2);

  list->removeItem(0);
  list->removeItem(42);  // nothing
  EXPECT_EQ(list->getItems().size(), 3u);
  EXPECT_EQ(list->getItem(0)->getName(), "b");
  // The same row keeps y = 200 for a different reason: it is now first of three, at 300 - 100.
  EXPECT_FLOAT_EQ(corner(*list->getItem(0)).y, 200.f);
  EXPECT_EQ(list->getInnerContainerSize(), (Size{100, 300}));
  EXPECT_EQ(list->getItem(3), nullptr);

  // The list may hold the last reference to this row, so after the removal the pointer serves only
  // as an address to look up and must not be dereferenced.
  Widget* gone = list->getItem(2);
  list->removeLastItem();
  EXPECT_EQ(list->getIndex(gone), -1);
  list->removeAllItems();
  EXPECT_TRUE(list->getItems().empty());
  EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0u);
  // An empty list keeps a container as large as itself, since the container never gets smaller
  // than the view here.
  EXPECT_EQ(list->getInnerContainerSize(), (Size{100, 100}));
}

// The listener is attached to the model alone. A tap on a clone that raises the counter shows that
// cloning carries listeners over along with the name and size.
TEST(ListView, DefaultItemsAreClonesOfTheModel) {
  auto list = ListView::create();
  list->setContentSize({100, 300});
  auto model = Button::create();
  model->setName("Button_inner");
  model->setContentSize({80, 40});
  int clicks = 0;
  model->addClickEventListener([&](Widget*) { ++clicks; });
  list->setItemModel(model);
  list->pushBackDefaultItem();
  list->insertDefaultItem(0);
  ASSERT_EQ(list->getItems().size(), 2u);
  EXPECT_NE(list->getItem(0), list->getItem(1));
  EXPECT_EQ(list->getItem(1)->getName(), "Button_inner");
  EXPECT_EQ(list->getItem(1)->getContentSize(), (Size{80, 40}));

  test::UiScene s;
  // The list joins the scene before the tap point is worked out, because the tap travels through
  // the scene and the world position depends on the item's parents.
  s.scene->addChild(list);
  Vec2 centre = list->getItem(0)->convertToWorldSpaceAR({0, 0});
  s.h.tap(centre);
  EXPECT_EQ(clicks, 1);
}

// 63 cells of 100 in a 400 wide horizontal list: the home-screen row.
struct HorizontalRow : ::testing::Test {
  test::UiScene s;
  ListViewPtr list = ListView::create();
  // Events in the order they arrive. Tests compare the whole vector or its last entry, so order
  // matters as well as content.
  std::vector<ScrollEventType> kinds;

  // The listener is added after the 63 rows, so nothing reported while filling can end up in
  // kinds. The container is 6300 wide, which leaves a scroll range of 5900.
  void SetUp() override {
    list->setDirection(ScrollDirection::Horizontal);
    list->setContentSize({400, 100});
    for (int i = 0; i < 63; ++i) list->pushBackCustomItem(row(100, 100));
    list->addEventListener([this](ScrollView*, ScrollEventType t) { kinds.push_back(t); });
    s.scene->addChild(list);
  }
};

TEST_F(HorizontalRow, JumpToPercentPlacesTheRowAndReportsAScrollEvent) {
  // Half of the 5900 range puts the container at x = -2950.
  list->jumpToPercentHorizontal(50);
  // |x| / (inner width - list width) x 100 = 50
  EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, -(6300.f - 400.f) / 2.f);
  EXPECT_FLOAT_EQ(list->getScrolledPercentHorizontal(), 50.f);
  EXPECT_EQ(kinds, (std::vector<ScrollEventType>{ScrollEventType::Scrolling, ScrollEventType::ContainerMoved}));
  list->jumpToPercentHorizontal(100);
  // The edge event comes after the movement events of the same jump, so it is the last one
  // recorded.
  EXPECT_EQ(kinds.back(), ScrollEventType::ScrollToRight);
}

TEST_F(HorizontalRow, DraggingTheRowReportsScrollEventsEveryMove) {
  // Without this, the release would start a fling that moves the row past -200 and adds events of
  // its own.
  list->setInertiaScrollEnabled(false);
  s.h.drag({300, 50}, {100, 50}, 4);
  EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, -200.f);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), ScrollEventType::Scrolling), 4);
}

TEST_F(HorizontalRow, JumpToItemPutsTheItemWhereAsked) {
  // Item 9 (x 900..1000) with its right edge on the list's right edge.
  list->jumpToItem(9, {1, 0}, {1, 0});
  // The item's right edge is at 1000 and has to land on 400, so the container moves to -600.
  EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 400.f - 1000.f);
  // An item near the start cannot leave the row's start.
  list->jumpToItem(1, {1, 0}, {1, 0});
  // Item 1 ends at 200, so the request alone would give x = +200 and leave a gap on the left. The
  // result is clamped to 0.
  EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0.f);
  // The last item starts at 6200, but the row may move only as far as -5900, where its right end
  // meets the list's.
  list->jumpToItem(62, {0, 0}, {0, 0});
  EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 400.f - 6300.f);
  list->jumpToItem(63, {0, 0}, {0, 0});  // out of range: nothing
  EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 400.f - 6300.f);
}

// Item 20 starts at 2000, well inside the range, so no clamping hides a wrong target. The first
// check comes before the 0.5 seconds are over, the second at 0.6.
TEST_F(HorizontalRow, ScrollToItemArrivesAfterItsTime) {
  list->scrollToItem(20, {0, 0}, {0, 0}, 0.5f);
  s.h.advance(0.1);
  EXPECT_GT(list->getInnerContainerPosition().x, -2000.f);
  s.h.advance(0.5);
  EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, -2000.f);
  EXPECT_EQ(kinds.back(), ScrollEventType::AutoscrollEnded);
}

TEST(ListView, AThrowingItemsGuardBarsEveryItemOperationAndChangesNothing) {
  auto list = ListView::create();
  list->setContentSize({300, 200});
  list->setItemModel(row(100, 50, "model"));
  list->pushBackCustomItem(row(100, 50, "kept"));
  int calls = 0;
  bool barred = false;
  // The guard captures locals by reference, so it can be switched from passing to throwing without
  // being installed again.
  list->setItemsGuard([&] {
    ++calls;
    if (barred) throw std::logic_error("barred");
  });
  list->pushBackDefaultItem();
  EXPECT_EQ(list->getItems().size(), 2u);
  EXPECT_GT(calls, 0) << "the guard runs while it lets operations through";

  barred = true;
  // Reading calls are barred just like the changing ones. The throw must come before any work, so
  // even getIndex with a null item throws instead of answering.
  const std::vector<std::function<void()>> operations = {
      [&] { list->pushBackDefaultItem(); },
      [&] { list->insertDefaultItem(0); },
      [&] { list->pushBackCustomItem(row(100, 50)); },
      [&] { list->insertCustomItem(row(100, 50), 0); },
      [&] { list->removeLastItem(); },
      [&] { list->removeItem(0); },
      [&] { list->removeAllItems(); },
      [&] { list->getItem(0); },
      [&] { list->getItems(); },
      [&] { list->getIndex(nullptr); },
  };
  for (std::size_t i = 0; i < operations.size(); ++i) EXPECT_THROW(operations[i](), std::logic_error) << i;

  // The guard is lifted first because the checks below use the very calls it bars.
  barred = false;
  list->setItemsGuard({});
  ASSERT_EQ(list->getItems().size(), 2u);
  EXPECT_EQ(list->getItem(0)->getName(), "kept");
  // The item list and the container's children are counted separately, since an operation stopped
  // half-way could leave them out of step.
  EXPECT_EQ(list->getInnerContainer()->getChildren().size(), 2u);
}

}  // namespace
}  // namespace engine::ui
