// The cell-reusing table under the harness: where cells are loaded and
// placed as the finger drags the table, the pool of free cells, fill orders,
// reloads that keep the position, insertion and removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/utils/TableViewPro.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

using TableViewPro::TableView;
using TableViewPro::TableViewCell;
using TableViewPro::TableViewCellPtr;
using TableViewPro::TableViewFillOrder;
namespace FuncType = TableViewPro::TableViewFuncType;

namespace {

constexpr engine::Vec2 kOrigin{100.f, 100.f};

// Runs a real table whose hooks read their answers from the fixture and write down what they were
// asked to do. Cell indices start at 1 throughout.
class TableViewProTest : public ::testing::Test {
 protected:
  // A table of `count` cells of `cellSize` in a view of `viewSize`, at
  // kOrigin in a running scene, with inertia off so drags move it exactly.
  TableView& make(engine::Size viewSize, int count, engine::Size cellSize,
                  engine::ui::ScrollDirection direction = engine::ui::ScrollDirection::Vertical) {
    // The hooks read the count and the cell size from these members at each call. A test can
    // therefore change count_ and then reload, insert or remove, as a caller with changing data
    // would.
    count_ = count;
    cellSize_ = cellSize;
    table_ = TableView::create(nullptr, viewSize);
    table_->setDirection(direction);
    table_->setInertiaScrollEnabled(false);
    table_->setPosition(kOrigin);
    table_->registerFunc(FuncType::cellNum, [this](TableView&) { return count_; });
    table_->registerFunc(FuncType::cellSize, [this](TableView&, int) { return cellSize_; });
    // A free cell is taken from the pool first, and a new one is made only when there is none.
    // loads_ counts every call while made_ counts only new cells, so the gap between them is the
    // reuse.
    table_->registerFunc(FuncType::cellLoad, [this](TableView& view, int index) {
      ++loads_;
      TableViewCellPtr cell = view.dequeueCell();
      if (!cell) {
        cell = TableViewCell::create();
        ++made_;
      }
      loaded_.push_back(index);
      return cell;
    });
    table_->registerFunc(FuncType::cellUnload, [this](TableView&, int index) { unloaded_.push_back(index); });
    auto scene = engine::make<engine::Scene>();
    scene->addChild(table_);
    harness.runScene(scene);
    // The reference stays valid only until the next call of make, which replaces table_.
    return *table_;
  }

  // Cell index -> y (or x) of the cells in use, in the container.
  std::map<int, float> placed(bool horizontal = false) const {
    // The map sorts by index, so the tests built on it do not depend on the order in which the
    // table keeps its cells in use.
    std::map<int, float> out;
    for (const auto& cell : table_->getCellsUsed()) {
      out[cell->getIndex()] = horizontal ? cell->getPositionX() : cell->getPositionY();
    }
    return out;
  }
  std::vector<int> indices() const {
    std::vector<int> out;
    for (const auto& entry : placed()) out.push_back(entry.first);
    return out;
  }
  // Every cell in use sits where its index says (top-down vertical table).
  void expectTopDownPlaces() const {
    // Positions are measured from the container's bottom to the cell's lower edge, so the first
    // cell has the highest y: in a container 1000 high, cell 1 is at 900 and cell 3 at 700.
    const float height = table_->getInnerContainerSize().height;
    for (const auto& cell : table_->getCellsUsed()) {
      EXPECT_FLOAT_EQ(cell->getPositionY(), height - cellSize_.height * static_cast<float>(cell->getIndex()))
          << "cell " << cell->getIndex();
      EXPECT_TRUE(cell->isVisible());
    }
    // The set of indices must have as many entries as there are cells in use, or an unloaded index
    // has been left behind or a loaded one is missing.
    EXPECT_EQ(table_->getCellsIndex().size(), table_->getCellsUsed().size());
  }
  // Drags the content by dy (positive: up, further down the list).
  void dragBy(float dy, float dx = 0.f) {
    // The drag is centred on a point 150 above the table's lower edge, so a dy of 50 runs from 125
    // to 175. In a view 300 high, both ends stay on the table as long as dy is below 300.
    const engine::Vec2 from = kOrigin + engine::Vec2{100.f, 150.f};
    harness.drag(from - engine::Vec2{dx / 2.f, dy / 2.f}, from + engine::Vec2{dx / 2.f, dy / 2.f}, 10);
    harness.frames(1);
  }
  float worldY(int index) const {
    auto found = table_->cellAtIndex(index);
    EXPECT_TRUE(found.has_value()) << index;
    // ASSERT cannot be used in a function that returns a value, so a missing cell is reported
    // above and 0 is returned.
    if (!found) return 0.f;
    return found->cell->convertToWorldSpace({0.f, 0.f}).y;
  }

  engine::testing::Harness harness;
  std::shared_ptr<TableView> table_;
  int count_ = 0;
  engine::Size cellSize_;
  int loads_ = 0;
  int made_ = 0;
  std::vector<int> loaded_;
  std::vector<int> unloaded_;
};

}  // namespace

TEST_F(TableViewProTest, TopDownReferenceLoadsTheCellsInTheWindowAndTheNextOneAsItScrolls) {
  TableView& table = make({200, 300}, 10, {200, 100});
  table.reloadData();
  EXPECT_FLOAT_EQ(table.getInnerContainerSize().height, 1000.f);
  // The start of a top-down table is its top edge: 300 of view less 1000 of content gives -700.
  // Scrolling on raises y towards 0.
  EXPECT_FLOAT_EQ(table.getInnerContainerPosition().y, -700.f);
  // These are the running borders of the cells, so ten cells give eleven values and the last is
  // the full length.
  EXPECT_EQ(table.getCellsPos(), (std::vector<float>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
  // The window's bottom lies on the border of cells 3 and 4: the search answers 3.
  EXPECT_EQ(placed(), (std::map<int, float>{{1, 900.f}, {2, 800.f}, {3, 700.f}}));

  dragBy(50.f);
  EXPECT_FLOAT_EQ(table.getInnerContainerPosition().y, -650.f);
  EXPECT_EQ(placed(), (std::map<int, float>{{1, 900.f}, {2, 800.f}, {3, 700.f}, {4, 600.f}}));
  EXPECT_TRUE(unloaded_.empty());

  // The container is now at -550, so the window spans 150 to 450 from the top. Cell 1 ends at 100
  // and is unloaded, while cell 5 begins at 400 and is loaded.
  dragBy(100.f);
  EXPECT_EQ(indices(), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(unloaded_, (std::vector<int>{1}));
  expectTopDownPlaces();
}

TEST_F(TableViewProTest, AFullScrollReusesFreeCellsAndASecondOneMakesNone) {
  TableView& table = make({200, 300}, 10, {200, 100});
  table.reloadData();
  // Fourteen drags of 50 make 700, exactly the way from -700 to 0.
  for (int i = 0; i < 14; ++i) dragBy(50.f);
  EXPECT_FLOAT_EQ(table.getInnerContainerPosition().y, 0.f);
  EXPECT_EQ(indices(), (std::vector<int>{8, 9, 10}));
  for (int i = 0; i < 14; ++i) dragBy(-50.f);
  EXPECT_EQ(indices(), (std::vector<int>{1, 2, 3}));
  const int made = made_;
  const std::size_t children = table.getInnerContainer()->getChildren().size();
  // A window 300 high that is not aligned to a border touches four cells of 100, so the bound of
  // five leaves one to spare.
  EXPECT_LE(made, 5);
  for (int i = 0; i < 14; ++i) dragBy(50.f);
  for (int i = 0; i < 14; ++i) dragBy(-50.f);
  EXPECT_EQ(made_, made);
  EXPECT_EQ(table.getInnerContainer()->getChildren().size(), children);
  // Free cells stay in the container as hidden children, so used and free cells together must
  // account for every child.
  EXPECT_EQ(table.getCellsUsed().size() + table.getCellsFreed().size(), children);
  for (const auto& cell : table.getCellsFreed()) {
    EXPECT_FALSE(cell->isVisible());
    // A free cell has its index set to 0, which no loaded cell can have.
    EXPECT_EQ(cell->getIndex(), 0);
  }
  expectTopDownPlaces();
}

// While the content is pulled past an end, part of the window shows no cell at all. The search
// must then stop at the first or last cell instead of finding none or going out of range.
TEST_F(TableViewProTest, PullingPastEitherEndKeepsTheFirstOrLastCellLoaded) {
  TableView& table = make({200, 300}, 10, {200, 100});
  table.reloadData();
  // Past the first cell, the finger still down.
  const engine::Vec2 at = kOrigin + engine::Vec2{100.f, 150.f};
  harness.press(at);
  for (int i = 1; i <= 10; ++i) {
    harness.move(at - engine::Vec2{0.f, 12.f * i});
    harness.frames(1);
  }
  EXPECT_LT(table.getInnerContainerPosition().y, -700.f);
  EXPECT_EQ(indices(), (std::vector<int>{1, 2, 3}));
  harness.release(at - engine::Vec2{0.f, 120.f});
  // A second is enough for the released content to spring back to its end position.
  harness.advance(1.0);
  EXPECT_FLOAT_EQ(table.getInnerContainerPosition().y, -700.f);

  table.jumpToBottom();
  harness.press(at);
  for (int i = 1; i <= 10; ++i) {
    harness.move(at + engine::Vec2{0.f, 12.f * i});
    harness.frames(1);
  }
  EXPECT_GT(table.getInnerContainerPosition().y, 0.f);
  EXPECT_EQ(indices().back(), 10);
  EXPECT_EQ(indices().front(), 8);
  harness.release(at + engine::Vec2{0.f, 120.f});
  harness.advance(1.0);
  expectTopDownPlaces();
}

// With a count of zero, each way into the loading code has to return early: both reloads, the
// scroll handler and a drag. The container then keeps the size it had before.
TEST_F(TableViewProTest, NoCellsLoadNothingAndKeepTheContainer) {
  TableView& table = make({200, 300}, 0, {200, 100});
  const engine::Size before = table.getInnerContainerSize();
  table.reloadData();
  table.reloadDataInPos();
  table.scrollViewDidScroll();
  dragBy(50.f);
  EXPECT_EQ(loads_, 0);
  EXPECT_TRUE(table.getCellsUsed().empty());
  EXPECT_EQ(table.getInnerContainerSize(), before);
}

TEST_F(TableViewProTest, ShortTablesShowTheFirstCellAtTheirFillStart) {
  TableView& table = make({200, 300}, 2, {200, 100});
  table.reloadData();
  // Two cells need only 200, but the container is not made smaller than the view. Cell 1 therefore
  // sits at 300 - 100 = 200, against the top edge.
  EXPECT_FLOAT_EQ(table.getInnerContainerSize().height, 300.f);
  EXPECT_EQ(placed(), (std::map<int, float>{{1, 200.f}, {2, 100.f}}));
  // Setting the fill order places the cells anew by itself; no reload is called before the next
  // check.
  table.setFillOrder(TableViewFillOrder::bottomToTop);
  EXPECT_EQ(table.getFillOrder(), TableViewFillOrder::bottomToTop);
  EXPECT_EQ(placed(), (std::map<int, float>{{1, 0.f}, {2, 100.f}}));
}

TEST_F(TableViewProTest, BottomUpOrderOnALongTableReloadsAtTheBottom) {
  TableView& table = make({200, 300}, 10, {200, 100});
  table.reloadData();
  // The table is moved away from its start first, so the check below shows that the new order also
  // resets the scroll position.
  dragBy(150.f);
  table.setFillOrder(TableViewFillOrder::bottomToTop);
  EXPECT_FLOAT_EQ(table.getInnerContainerPosition().y, 0.f);
  // In bottom-up order, cell i sits at (i - 1) · 100, and the start of the table is the
  // container's bottom at y = 0.
  EXPECT_EQ(placed(), (std::map<int, float>{{1, 0.f}, {2, 100.f}, {3, 200.f}}));
  // Dragging the content down brings the later cells in from the top.
  dragBy(-150.f);
  EXPECT_EQ(indices(), (std::vector<int>{2, 3, 4, 5}));
  // Indexing a missing key in this map gives 0, so the comparison with 400 also fails if cell 5 is
  // not loaded.
  EXPECT_FLOAT_EQ(placed()[5], 400.f);
}

TEST_F(TableViewProTest, HorizontalTablesFillFromEitherSideAndCorrectTheFillOrder) {
  TableView& table = make({300, 200}, 10, {100, 200}, engine::ui::ScrollDirection::Horizontal);
  table.reloadData();
  // No horizontal order was ever set. The table picks the one that fits its direction.
  EXPECT_EQ(table.getFillOrder(), TableViewFillOrder::leftToRight);
  EXPECT_FLOAT_EQ(table.getInnerContainerSize().width, 1000.f);
  EXPECT_FLOAT_EQ(table.getInnerContainerPosition().x, 0.f);
  EXPECT_EQ(placed(true), (std::map<int, float>{{1, 0.f}, {2, 100.f}, {3, 200.f}}));
  dragBy(0.f, -150.f);
  EXPECT_EQ(indices(), (std::vector<int>{2, 3, 4, 5}));

  table.setFillOrder(TableViewFillOrder::bottomToTop);
  // A vertical order given to a horizontal table is turned into its horizontal counterpart, bottom
  // to top becoming right to left. The start then moves to the right end, at 300 - 1000 = -700.
  EXPECT_EQ(table.getFillOrder(), TableViewFillOrder::rightToLeft);
  EXPECT_FLOAT_EQ(table.getInnerContainerPosition().x, -700.f);
  EXPECT_EQ(placed(true), (std::map<int, float>{{1, 900.f}, {2, 800.f}, {3, 700.f}}));
  dragBy(0.f, 150.f);
  EXPECT_EQ(indices(), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_FLOAT_EQ(placed(true)[5], 500.f);
}

TEST_F(TableViewProTest, WithoutADirectionOrWithBothTheTableFillsVertically) {
  for (auto direction : {engine::ui::ScrollDirection::None, engine::ui::ScrollDirection::Both}) {
    TableView& table = make({200, 300}, 10, {200, 100}, direction);
    // The reverse correction: a horizontal order does not fit a table that fills vertically, so it
    // is read back as top to bottom.
    table.setFillOrder(TableViewFillOrder::leftToRight);
    table.reloadData();
    EXPECT_EQ(table.getFillOrder(), TableViewFillOrder::topToBottom);
    EXPECT_FLOAT_EQ(table.getInnerContainerSize().height, 1000.f);
    EXPECT_EQ(placed(), (std::map<int, float>{{1, 900.f}, {2, 800.f}, {3, 700.f}}));
  }
}

TEST_F(TableViewProTest, ReloadInPlaceAfterCellsWereAddedKeepsTheTopCellsWhereTheyWere) {
  TableView& table = make({200, 300}, 10, {200, 100});
  table.reloadData();
  dragBy(120.f);
  // Cell 2 is at 800 in the container, which the drag has moved to -580, so it shows at 220 in the
  // view. With 13 cells it is at 1100, and the container must go to -880 to keep it at 220.
  // Keeping the old container position would make the content jump by 300.
  const float cell2 = worldY(2);
  count_ = 13;
  table.reloadDataInPos();
  EXPECT_FLOAT_EQ(table.getInnerContainerSize().height, 1300.f);
  EXPECT_FLOAT_EQ(worldY(2), cell2);
  EXPECT_EQ(indices(), (std::vector<int>{2, 3, 4, 5}));
  expectTopDownPlaces();
}

TEST_F(TableViewProTest, InsertPlacesEveryCellByThePositionsAfterTheInsertion) {
  TableView& table = make({200, 300}, 10, {200, 100});
  table.reloadData();
  // Down the list and back, so that the cells in use are out of order.
  dragBy(250.f);
  dragBy(-120.f);
  const float cell2 = worldY(2);
  // The count is raised before the insertion because the table asks the hook for the number of
  // cells and not the caller. Removal needs the lowered count in the same way.
  count_ = 11;
  table.insertCellAtIndex(3);
  EXPECT_FLOAT_EQ(table.getInnerContainerSize().height, 1100.f);
  // The last cell loaded is the inserted one; no load for another cell comes after it.
  EXPECT_EQ(loaded_.back(), 3);
  EXPECT_FLOAT_EQ(worldY(2), cell2);
  expectTopDownPlaces();
  // The drags down and back left the cells in use out of order, so this shows that the insertion
  // sorts them again.
  EXPECT_EQ(table.getCellsUsed().front()->getIndex(), 2);
  // Scrolling on finds every cell where its index puts it.
  dragBy(200.f);
  expectTopDownPlaces();
}

TEST_F(TableViewProTest, RemoveRecomputesPositionsAndSizeEvenForACellOutOfSight) {
  TableView& table = make({200, 300}, 10, {200, 100});
  table.reloadData();
  dragBy(50.f);
  const float cell2 = worldY(2);
  count_ = 9;
  // Cell 8 is not loaded, yet the content shrinks by 100. The container must move from -650 to
  // -550, or the cells on screen would shift although nothing visible was removed.
  table.removeCellAtIndex(8);
  EXPECT_FLOAT_EQ(table.getInnerContainerSize().height, 900.f);
  EXPECT_EQ(table.getCellsPos().back(), 900.f);
  EXPECT_FLOAT_EQ(worldY(2), cell2);
  expectTopDownPlaces();

  count_ = 8;
  table.removeCellAtIndex(2);
  // The unload hook receives the index the cell had before the removal, while the cells after it
  // move up by one.
  EXPECT_EQ(unloaded_.back(), 2);
  EXPECT_FLOAT_EQ(table.getInnerContainerSize().height, 800.f);
  EXPECT_EQ(indices(), (std::vector<int>{1, 2, 3, 4}));
  expectTopDownPlaces();
  // Twelve drags of 50 are more than the 500 that content of 800 can travel in a view of 300, so
  // the end is surely reached.
  for (int i = 0; i < 12; ++i) dragBy(50.f);
  EXPECT_EQ(indices().back(), 8);
  expectTopDownPlaces();
}

TEST_F(TableViewProTest, IndicesOutOfRangeDoNothing) {
  TableView& table = make({200, 300}, 10, {200, 100});
  table.reloadData();
  const std::vector<int> before = indices();
  const int loads = loads_;
  // Valid indices run from 1 to 10 here. An insertion at 11 is refused as well while the count
  // hook still answers 10.
  for (int index : {0, -1, 11}) {
    table.updateCellAtIndex(index);
    table.insertCellAtIndex(index);
    table.removeCellAtIndex(index);
  }
  EXPECT_EQ(indices(), before);
  EXPECT_EQ(loads_, loads);
  EXPECT_TRUE(unloaded_.empty());
  EXPECT_FLOAT_EQ(table.getInnerContainerSize().height, 1000.f);
  // Updating a cell in use unloads it and loads it again in the same place, so the set of indices
  // does not change.
  table.updateCellAtIndex(2);
  EXPECT_EQ(indices(), before);
  EXPECT_EQ(unloaded_, (std::vector<int>{2}));
  expectTopDownPlaces();
}

TEST_F(TableViewProTest, UnknownHookNamesAndWrongShapesRaise) {
  TableView& table = make({200, 300}, 3, {200, 100});
  // The list holds std::function because each lambda has a type of its own. The first call uses an
  // unknown name, the second a known name with a function that lacks the index parameter; both
  // must raise the same error.
  for (auto call : std::vector<std::function<void()>>{
           [&] { table.registerFunc("_numberOfRows", [](TableView&) { return 1; }); },
           [&] { table.registerFunc(FuncType::cellSize, [](TableView&) { return 1; }); },
       }) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "Invalid func type");
    }
  }
  int scrolls = 0;
  table.registerFunc(FuncType::viewScroll, [&](TableView&) { ++scrolls; });
  table.reloadData();
  table.setInnerContainerPosition({0.f, -10.f});
  // At least one call is asked for and not exactly one, since the reload may move the container
  // too.
  EXPECT_GE(scrolls, 1);
}

// No load hook is registered here, so the table has to supply the cells itself.
TEST_F(TableViewProTest, TheDefaultLoadHookReusesTheFirstFreeCell) {
  auto table = TableView::create(nullptr, {200, 300});
  table->registerFunc(FuncType::cellNum, [](TableView&) { return 10; });
  table->registerFunc(FuncType::cellSize, [](TableView&, int) { return engine::Size{200, 100}; });
  table->reloadData();
  ASSERT_EQ(table->getCellsUsed().size(), 3u);
  // The raw pointer is used only to recognise the cell later. The cell stays alive because a freed
  // cell remains a child of the container.
  TableViewCell* first = table->getCellsUsed().front().get();
  table->setInnerContainerPosition({0.f, -550.f});
  // Cell 1 went to the pool and came back for cell 4.
  auto found = table->cellAtIndex(4);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->cell, first);
  // At -550 the window needs cells 2 to 5. Three cells existed, and cell 1 was freed and used
  // again for cell 4, so just one more had to be made for cell 5.
  EXPECT_EQ(table->getInnerContainer()->getChildren().size(), 4u);
}
