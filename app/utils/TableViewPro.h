#pragma once
// A scrolling table of cells of varying size in one direction that keeps
// only the cells in sight alive: cells that scroll out go to a pool of free
// cells (hidden, still children of the inner container) and are handed out
// again, first in, first out, for the cells that scroll in.
//
// The owner supplies the number of cells, each cell's size and the cell for
// an index (1 to n) through hooks, each called with the view first:
//
//   auto table = TableViewPro::TableView::create(nullptr, {400, 300});
//   table->registerFunc(TableViewPro::TableViewFuncType::cellNum, [](TableView&) { return 10; });
//   table->registerFunc(TableViewPro::TableViewFuncType::cellSize,
//                       [](TableView&, int) { return engine::Size{400, 100}; });
//   table->reloadData();
//
// It fills from the top, the bottom, the left or the right (the fill order
// is corrected to suit the scroll direction at each reload); a view with no
// direction, or with both, fills as a vertical one. Positions along the
// scroll axis are the running sums of the cell sizes; the cells in sight are
// found by binary search over them.
//
// Not the lazy list of app/utils/TableView.h: a separate widget, so its five
// names live in the namespace TableViewPro.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace TableViewPro {

// The scroll view's own direction values.
enum class TableViewDirection { none = 0, vertical = 1, horizontal = 2 };
enum class TableViewFillOrder { topToBottom = 1, bottomToTop = 2, leftToRight = 3, rightToLeft = 4 };

namespace TableViewFuncType {
inline constexpr std::string_view cellLoad = "_loadCellAtIndex";
inline constexpr std::string_view cellNum = "_numberOfCells";
inline constexpr std::string_view cellSize = "_cellSizeAtIndex";
inline constexpr std::string_view cellUnload = "_unloadCellAtIndex";
inline constexpr std::string_view viewScroll = "_scrollViewScroll";
}  // namespace TableViewFuncType

// A plain node showing the cell of `index` (1 to n), or 0 while it shows none.
class TableViewCell : public engine::Node {
 public:
  static std::shared_ptr<TableViewCell> create() { return engine::make<TableViewCell>(); }
  std::string_view className() const override { return "TableViewCell"; }
  void setIndex(int index) { index_ = index; }
  int getIndex() const { return index_; }
  void reset() { index_ = 0; }

 private:
  int index_ = 0;
};
using TableViewCellPtr = std::shared_ptr<TableViewCell>;

class TableView : public engine::ui::ScrollView {
 public:
  using CountHook = std::function<int(TableView&)>;
  using SizeHook = std::function<engine::Size(TableView&, int)>;
  using LoadHook = std::function<TableViewCellPtr(TableView&, int)>;
  using IndexHook = std::function<void(TableView&, int)>;
  using ScrollHook = std::function<void(TableView&)>;

  struct FoundCell {
    TableViewCell* cell;
    std::size_t place;  // in getCellsUsed()
  };

  // The first argument is ignored.
  TableView(std::nullptr_t, engine::Size viewSize);
  static std::shared_ptr<TableView> create(std::nullptr_t, engine::Size viewSize = {});
  std::string_view className() const override { return "TableView"; }

  // View size; positions and content size computed again.
  void init(engine::Size viewSize = {});

  // Replaces the hook of that name (a TableViewFuncType value) with a
  // function of its shape; any other name, or a function of another shape,
  // raises std::invalid_argument("Invalid func type").
  template <typename F>
  void registerFunc(std::string_view name, F function);

  std::optional<FoundCell> cellAtIndex(int index) const;
  // Every cell in use back to the pool; the table laid out afresh from its
  // start.
  void reloadData();
  // As reloadData, keeping the scroll position (from the top for a top-down
  // table, from the right for a right-to-left one).
  void reloadDataInPos();
  // The first free cell, taken out of the pool; null when there is none.
  TableViewCellPtr dequeueCell();
  void setFillOrder(TableViewFillOrder order);
  TableViewFillOrder getFillOrder() const { return fillOrder_; }
  // The direction the view last laid itself out for.
  TableViewDirection getLaidOutDirection() const { return direction_; }

  // Indices from 1 to the count; others do nothing.
  void updateCellAtIndex(int index);
  // After the count hook has come to count a new cell at `index`: the cells
  // in use from there on move one index up, the new cell is loaded.
  void insertCellAtIndex(int index);
  // After the count hook has stopped counting the cell at `index` (of the
  // count laid out before): that cell leaves use and the cells after it move
  // one index down. Both keep the scroll position as reloadDataInPos does.
  void removeCellAtIndex(int index);

  const std::vector<float>& getCellsPos() const { return cellsPos_; }
  const std::vector<TableViewCellPtr>& getCellsUsed() const { return cellsUsed_; }
  const std::set<int>& getCellsIndex() const { return cellsIndex_; }
  const std::deque<TableViewCellPtr>& getCellsFreed() const { return cellsFreed_; }

  // Scroll handling: loads the cells in the window, recycles the others.
  void scrollViewDidScroll();

 private:
  bool isHorizontal() const;
  int count();
  float axisLength(engine::Size size) const;
  void correctFillOrder();
  void updateCellsPosition();
  void updateContentSize();
  void setInnerContainerInitPos();
  void keepPosition(engine::Vec2 before, engine::Size beforeSize);
  engine::Vec2 offsetFromIndex(int index);
  std::optional<int> indexFromOffset(float distance) const;
  void sortCellsUsed();
  void moveCellOutOfSight(std::size_t place);
  void dropCellsInUse();
  void addCellIfNecessary(const TableViewCellPtr& cell);
  void setCellIndex(TableViewCell& cell, int index);

  CountHook numberOfCells_;
  SizeHook cellSizeAtIndex_;
  LoadHook loadCellAtIndex_;
  IndexHook unloadCellAtIndex_;
  ScrollHook scrollViewScroll_;

  std::vector<float> cellsPos_;
  std::vector<TableViewCellPtr> cellsUsed_;
  std::set<int> cellsIndex_;
  std::deque<TableViewCellPtr> cellsFreed_;
  bool isUsedCellsDirty_ = false;
  TableViewDirection direction_ = TableViewDirection::none;
  TableViewFillOrder fillOrder_ = TableViewFillOrder::topToBottom;
};

template <typename F>
void TableView::registerFunc(std::string_view name, F function) {
  auto assign = [&](auto& hook, bool fits) {
    if (!fits) throw std::invalid_argument("Invalid func type");
    if constexpr (std::is_constructible_v<std::decay_t<decltype(hook)>, F>) hook = std::move(function);
  };
  if (name == TableViewFuncType::cellNum) {
    assign(numberOfCells_, std::is_invocable_r_v<int, F, TableView&>);
  } else if (name == TableViewFuncType::cellSize) {
    assign(cellSizeAtIndex_, std::is_invocable_r_v<engine::Size, F, TableView&, int>);
  } else if (name == TableViewFuncType::cellLoad) {
    assign(loadCellAtIndex_, std::is_invocable_r_v<TableViewCellPtr, F, TableView&, int>);
  } else if (name == TableViewFuncType::cellUnload) {
    assign(unloadCellAtIndex_, std::is_invocable_r_v<void, F, TableView&, int>);
  } else if (name == TableViewFuncType::viewScroll) {
    assign(scrollViewScroll_, std::is_invocable_r_v<void, F, TableView&>);
  } else {
    throw std::invalid_argument("Invalid func type");
  }
}

}  // namespace TableViewPro
