// The lazy list on the virtual clock: which rows hold content after jumps
// and scrolls, where a jump puts the inner container, and what the table
// bars or reports.
#include "app/utils/TableView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Layout.h"

namespace {

using engine::ui::ListView;
using engine::ui::ScrollDirection;
using engine::ui::ScrollEventType;

// A list view of 1000 x 200 (horizontal) or 200 x 1000 (vertical) with rows
// of 100 along its direction and no gaps, so the load window reaches 500
// before and after the view.
class TableViewTest : public ::testing::Test {
 protected:
  static constexpr float kView = 1000.f, kAcross = 200.f, kRow = 100.f;

  // Sets the view size before attaching, because the load window is fixed from the size the list
  // has at its first attach. No row has content when this returns; a test has to jump first.
  void make(ScrollDirection direction, int rows) {
    auto scene = engine::make<engine::Scene>();
    list = ListView::create();
    list->setDirection(direction);
    const bool horizontal = direction == ScrollDirection::Horizontal;
    list->setContentSize(horizontal ? engine::Size{kView, kAcross} : engine::Size{kAcross, kView});
    scene->addChild(list);
    harness.runScene(scene);
    attach();
    TableView::initDefaultItems(list.get(), rows);
  }

  // Installs callbacks that log the 1-based rows they are asked for. The content gets a centred
  // anchor and an odd position on purpose, so a test can see that the table resets both to zero.
  void attach() {
    const bool horizontal = list->getDirection() == ScrollDirection::Horizontal;
    TableView::attachTo(
        list.get(),
        [horizontal](ListView*, int) { return horizontal ? engine::Size{kRow, kAcross} : engine::Size{kAcross, kRow}; },
        [this](ListView*, int index) {
          loads.push_back(index);
          auto content = engine::ui::Layout::create();
          content->setName("content" + std::to_string(index));
          content->setAnchorPoint({0.5f, 0.5f});
          content->setPosition(33.f, 44.f);
          return content;
        },
        [this](ListView*, int index) { unloads.push_back(index); });
  }

  // Positions of the rows holding content, ascending.
  std::vector<int> loaded() const {
    // A placeholder has no children until its content is attached, so the child count tells
    // whether a row is loaded. The vector counts from 0 and the rows from 1, hence the + 1.
    std::vector<int> rows;
    const auto& items = TableView::getCellItems(list.get());
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i]->getChildrenCount() > 0) rows.push_back(static_cast<int>(i) + 1);
    return rows;
  }
  static std::vector<int> range(int from, int to) {
    std::vector<int> rows;
    for (int i = from; i <= to; ++i) rows.push_back(i);
    return rows;
  }
  // 0 at the start of the list and more negative the further it is scrolled right.
  float innerX() const { return list->getInnerContainerPosition().x; }

  // Members are destroyed in reverse order, so the list handle is released before the harness that
  // runs its scene.
  engine::testing::Harness harness{engine::Size{1280, 800}};
  engine::testing::Capture capture;
  engine::ui::ListViewPtr list;
  // These logs grow over the whole test, so a test clears them before the step whose loads or
  // unloads it wants to isolate.
  std::vector<int> loads, unloads;
};

TEST_F(TableViewTest, RowsArePlaceholdersUntilTheFirstJump) {
  make(ScrollDirection::Horizontal, 30);
  ASSERT_EQ(TableView::getCellItems(list.get()).size(), 30u);
  EXPECT_EQ(TableView::getCellItemByIndex(list.get(), 1)->getContentSize(), (engine::Size{kRow, kAcross}));
  // Asking for a row past the end gives null, unlike getInnerPosByIndex, which throws.
  EXPECT_EQ(TableView::getCellItemByIndex(list.get(), 31), nullptr);
  // Loading stays off until a jump has run, however far the list is scrolled and however many
  // frames pass.
  list->jumpToPercentHorizontal(50.f);
  harness.frames(3);
  EXPECT_TRUE(loaded().empty()) << "scrolling before a jump builds nothing";

  TableView::jumpTo(list.get(), 1);
  EXPECT_TRUE(loaded().empty()) << "the jump runs on the next frame";
  harness.frames(1);
  EXPECT_FLOAT_EQ(innerX(), 0.f);
  // The view and half of it after: rows 1 to 16 (row 16 begins at 1500, the window's edge).
  EXPECT_EQ(loaded(), range(1, 16));
  EXPECT_EQ(loads, range(1, 16)) << "loaded in ascending order";
  auto* content = TableView::getCellItemByIndex(list.get(), 3)->getChildByName("content3");
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->getAnchorPoint(), (engine::Vec2{0, 0}));
  EXPECT_EQ(content->getPosition(), (engine::Vec2{0, 0}));
}

TEST_F(TableViewTest, AJumpPutsTheRowsRightEdgeAtTheViewsRightEdgeOrStaysAtTheStart) {
  make(ScrollDirection::Horizontal, 30);
  struct Case {
    int index;
    float x;
    std::vector<int> window;
  };
  // For row n the position is min(0, 1000 - 100n), so rows 1 to 10 stay at 0. Row 20 gives 1000 -
  // 2000 = -1000, and the window then covers inner 500..2500: row 5 ends at 500 and row 26 begins
  // at 2500, both touching. Row 30 gives -2000 and a window from 1500, which row 15 touches, cut
  // off at the last row.
  const std::vector<Case> cases = {
      {1, 0.f, range(1, 16)},       // within the first view width
      {10, 0.f, range(1, 16)},      // its right edge is the view's
      {11, -100.f, range(1, 17)},   // x = 1000 - 1100
      {20, -1000.f, range(5, 26)},  // rows 5 to 26 touch or overlap -500..1500
      {30, -2000.f, range(15, 30)},
  };
  for (const Case& c : cases) {
    TableView::jumpTo(list.get(), c.index);
    harness.frames(1);
    EXPECT_FLOAT_EQ(innerX(), c.x) << "row " << c.index;
    EXPECT_FLOAT_EQ(TableView::getInnerPosByIndex(list.get(), c.index), c.x) << "row " << c.index;
    EXPECT_EQ(loaded(), c.window) << "row " << c.index;
  }
}

TEST_F(TableViewTest, AJumpKeepsRowsStillInsideAndDropsTheOthers) {
  make(ScrollDirection::Horizontal, 30);
  TableView::jumpTo(list.get(), 20);
  harness.frames(1);
  loads.clear();
  // Row 25 puts the container at -1500 and the window over inner 1000..3000, rows 10 to 30. Rows 5
  // to 26 were loaded before, so only 27 to 30 are built and 5 to 9 dropped.
  TableView::jumpTo(list.get(), 25);
  harness.frames(1);
  EXPECT_EQ(loaded(), range(10, 30));
  EXPECT_EQ(loads, range(27, 30)) << "rows 10 to 26 keep their content";
  // Sorted because the order of unloading is not part of what is checked.
  std::sort(unloads.begin(), unloads.end());
  EXPECT_EQ(unloads, range(5, 9));
}

TEST_F(TableViewTest, OfTwoJumpsInOneFrameOnlyTheSecondRuns) {
  make(ScrollDirection::Horizontal, 30);
  TableView::jumpTo(list.get(), 30);
  TableView::jumpTo(list.get(), 12);
  // The second frame gives a leftover first jump the chance to run and be noticed. Row 12 gives
  // 1000 - 1200 = -200, and the window ends at inner 1700, where row 18 begins.
  harness.frames(2);
  EXPECT_FLOAT_EQ(innerX(), -200.f);
  EXPECT_EQ(loaded(), range(1, 18));
  EXPECT_EQ(loads, range(1, 18)) << "nothing of the first jump was built";
}

TEST_F(TableViewTest, AVerticalJumpToTheLastRowLeavesTheListAtItsEnd) {
  make(ScrollDirection::Vertical, 30);  // inner height 3000, scrolled to its end at y = 0
  // Vertical positions run from -2000 with the first row on top up to 0 with the last row at the
  // bottom. At 0 the view shows 2000..3000 measured from the top, so the window starts at 1500,
  // where row 15 ends.
  TableView::jumpTo(list.get(), 30);
  harness.frames(1);
  EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0.f);
  EXPECT_EQ(loaded(), range(15, 30));
  TableView::jumpTo(list.get(), 1);  // the row's top edge at the view's top
  harness.frames(1);
  EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -2000.f);
  EXPECT_EQ(loaded(), range(1, 16));
}

TEST_F(TableViewTest, ScrollingForwardAndBackLoadsAheadAndDropsBehind) {
  make(ScrollDirection::Horizontal, 40);
  TableView::jumpTo(list.get(), 1);
  harness.frames(1);
  // Rows 8 to 16 are in the window before and after both moves, so the loaded run is extended at
  // one end and trimmed at the other. Row 7 ends at 700, short of 750, and is dropped.
  list->jumpToPosition({-1250.f, 0.f});  // the window covers inner 750..2750: rows 8 to 28
  harness.frames(1);
  EXPECT_EQ(loaded(), range(8, 28));
  list->jumpToPosition({-50.f, 0.f});  // inner -450..1550: rows 1 to 16
  harness.frames(1);
  EXPECT_EQ(loaded(), range(1, 16));
}

TEST_F(TableViewTest, AMovePastTheWholeWindowRebuildsFromTheFirstRowInside) {
  make(ScrollDirection::Horizontal, 60);
  TableView::jumpTo(list.get(), 1);
  harness.frames(1);
  unloads.clear();
  loads.clear();
  // The new window shares no row with the loaded run 1 to 16. The exact load list shows that rows
  // 17 to 34, which were leapt over, are never built on the way.
  list->jumpToPosition({-4000.f, 0.f});  // inner 3500..5500: rows 35 to 56
  harness.frames(1);
  EXPECT_EQ(loaded(), range(35, 56));
  EXPECT_EQ(loads, range(35, 56));
  std::sort(unloads.begin(), unloads.end());
  EXPECT_EQ(unloads, range(1, 16));
  list->jumpToPosition({-500.f, 0.f});  // back past it all: inner 0..2000, rows 1 to 21
  harness.frames(1);
  EXPECT_EQ(loaded(), range(1, 21));
}

TEST_F(TableViewTest, ARowTouchingTheWindowsEdgeIsLoaded) {
  make(ScrollDirection::Horizontal, 30);
  TableView::jumpTo(list.get(), 1);
  harness.frames(1);
  // The window's edges are inclusive. At -600 it covers inner 100..2100, which row 1 touches with
  // its end and row 22 with its start. One unit further it begins at 101 and row 1 is out, while
  // row 22 stays in.
  list->jumpToPosition({-600.f, 0.f});  // row 1 ends at -500: touching
  harness.frames(1);
  EXPECT_EQ(loaded(), range(1, 22));
  list->jumpToPosition({-601.f, 0.f});
  harness.frames(1);
  EXPECT_EQ(loaded(), range(2, 22));
}

TEST_F(TableViewTest, EveryScrollEventReachesTheCallersListenerAfterTheTables) {
  make(ScrollDirection::Horizontal, 30);
  std::vector<ScrollEventType> seen;
  TableView::addScrollViewEventListener(list.get(), [&](ListView*, ScrollEventType type) { seen.push_back(type); });
  TableView::jumpTo(list.get(), 1);
  harness.frames(1);
  // ScrollToRight is expected before another frame runs, so it is delivered within this call. The
  // rows are checked only after a further frame.
  list->jumpToRight();
  EXPECT_FALSE(seen.empty());
  EXPECT_NE(std::find(seen.begin(), seen.end(), ScrollEventType::ScrollToRight), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), ScrollEventType::ContainerMoved), seen.end());
  harness.frames(1);
  EXPECT_EQ(loaded(), range(15, 30));
}

TEST_F(TableViewTest, BadPositionsAndTheListsOwnItemOperationsAreRefused) {
  make(ScrollDirection::Horizontal, 5);
  // Positions run from 1 to 5 here, so these are the nearest bad values on either side.
  for (int index : {0, 6}) {
    EXPECT_THROW(
        {
          try {
            // The inner catch checks the text and rethrows, so that the outer macro can still
            // check the type.
            TableView::getInnerPosByIndex(list.get(), index);
          } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Wrong index range......");
            throw;
          }
        },
        std::out_of_range);
    // Drops the error left by the previous round. A bad jump does not throw at the call: it fails
    // when it runs on the next frame and is reported there, with a text slightly different from
    // that of getInnerPosByIndex.
    capture.clear();
    TableView::jumpTo(list.get(), index);
    harness.frames(1);
    ASSERT_EQ(capture.errors().size(), 1u) << "jump to " << index;
    EXPECT_EQ(capture.errors()[0].message, "Wrong index range");
  }
  // Once attached, the list rejects direct item access, reads included, so rows have to be reached
  // through TableView.
  auto item = engine::ui::Layout::create();
  try {
    list->pushBackCustomItem(item);
    FAIL() << "pushBackCustomItem went through";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "The ListView method is protected by TableView");
  }
  EXPECT_THROW(list->removeAllItems(), std::logic_error);
  EXPECT_THROW(list->getItem(0), std::logic_error);
  EXPECT_THROW(list->getItems(), std::logic_error);
  EXPECT_THROW(list->getIndex(item.get()), std::logic_error);
  EXPECT_EQ(TableView::getCellItems(list.get()).size(), 5u) << "the table still reaches its rows";
}

TEST_F(TableViewTest, ASecondAttachKeepsTheFirstLoadWindowAndTheNewSourcesServe) {
  make(ScrollDirection::Horizontal, 30);
  // Halving the view makes the two windows tell apart: one taken from the new size would end at
  // 750 and load rows 1 to 8 only.
  list->setContentSize({500.f, kAcross});
  attach();
  TableView::initDefaultItems(list.get(), 30);
  TableView::jumpTo(list.get(), 1);
  harness.frames(1);
  // The window of the first size (-500..1500), not of the new one (-250..750).
  EXPECT_EQ(loaded(), range(1, 16));
}

TEST_F(TableViewTest, InitDefaultItemsDropsTheLoadedRowsFirst) {
  make(ScrollDirection::Horizontal, 30);
  TableView::jumpTo(list.get(), 1);
  harness.frames(1);
  // The unloads are checked with no frame in between, so the old rows are dropped within the call.
  TableView::initDefaultItems(list.get(), 10);
  EXPECT_EQ(unloads, range(1, 16));
  EXPECT_EQ(TableView::getCellItems(list.get()).size(), 10u);
  // A rebuild also switches loading off again, so scrolling builds nothing until the next jump.
  list->jumpToPercentHorizontal(0.f);
  harness.frames(2);
  EXPECT_TRUE(loaded().empty());
}

TEST_F(TableViewTest, InsertedAndDeletedRowsShiftTheLoadedRun) {
  make(ScrollDirection::Horizontal, 30);
  TableView::jumpTo(list.get(), 20);
  harness.frames(1);  // rows 5 to 26
  // Each change takes effect at once, without a frame. Inserting at 3, ahead of the run, moves
  // 5..26 to 6..27; inserting at 10, inside it, stretches it to 6..28. Deleting row 1 moves it
  // back to 5..27, and deleting row 6 shortens it to 5..26.
  TableView::insertRow(list.get(), 3);
  EXPECT_EQ(loaded(), range(6, 27));
  TableView::insertRow(list.get(), 10);
  EXPECT_EQ(loaded(), range(6, 28)) << "a row inserted inside the run is loaded";
  TableView::deleteRow(list.get(), 1);
  EXPECT_EQ(loaded(), range(5, 27));
  TableView::deleteRow(list.get(), 6);
  EXPECT_EQ(loaded(), range(5, 26));
  EXPECT_EQ(TableView::getCellItems(list.get()).size(), 30u);
  // The window now covers inner 600..2600, where row 6 ends and row 27 begins. A run that had lost
  // its place through the changes would load or drop the wrong rows here.
  list->jumpToPosition({-1100.f, 0.f});
  harness.frames(1);
  EXPECT_EQ(loaded(), range(6, 27)) << "the window goes on from the shifted run";
}

}  // namespace
