/*
 * Lays cells out along one axis from sizes given by hooks and holds only those in sight, recycling
 * the rest through a pool. Each layout refills cellsPos_, then resizes the inner container, then
 * places it; scrollViewDidScroll turns the container's position into a range of indices, releases
 * cells outside it and loads the missing ones. cellsUsed_ and cellsIndex_ describe the same cells,
 * so both change together. A new or changed count hook takes effect only after a reload, an insert
 * or a removal.
 */
#include "app/utils/TableViewPro.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace TableViewPro {

using engine::Size;
using engine::Vec2;
using engine::ui::ScrollEventType;

TableView::TableView(std::nullptr_t, Size viewSize) {
  // The hooks need defaults before init runs, because init asks for the count at once and calling
  // an empty std::function throws.
  numberOfCells_ = [](TableView&) { return 0; };
  cellSizeAtIndex_ = [](TableView&, int) { return Size{0.f, 0.f}; };
  // Prefers a pooled cell and creates one only when the pool is empty.
  loadCellAtIndex_ = [](TableView& view, int) {
    TableViewCellPtr cell = view.dequeueCell();
    return cell ? cell : TableViewCell::create();
  };
  unloadCellAtIndex_ = [](TableView&, int) {};
  scrollViewScroll_ = [](TableView&) {};
  // The listener belongs to the view, so `this` outlives every call.
  addEventListener([this](engine::ui::ScrollView*, ScrollEventType type) {
    switch (type) {
      // Arrival at an edge is skipped; the other events refresh the cells first and then call the
      // scroll hook, which therefore sees the updated table.
      case ScrollEventType::ScrollToTop:
      case ScrollEventType::ScrollToBottom:
      case ScrollEventType::ScrollToLeft:
      case ScrollEventType::ScrollToRight:
        return;
      default:
        scrollViewDidScroll();
        scrollViewScroll_(*this);
    }
  });
  setBounceEnabled(true);
  init(viewSize);
}

std::shared_ptr<TableView> TableView::create(std::nullptr_t, Size viewSize) {
  return engine::make<TableView>(nullptr, viewSize);
}

// Loads no cells; that waits for a reload or a scroll event.
void TableView::init(Size viewSize) {
  setContentSize(viewSize);
  updateCellsPosition();
  updateContentSize();
}

bool TableView::isHorizontal() const { return getDirection() == engine::ui::ScrollDirection::Horizontal; }

// A negative count from the hook is treated as zero.
int TableView::count() { return std::max(0, numberOfCells_(*this)); }

float TableView::axisLength(Size size) const { return isHorizontal() ? size.width : size.height; }

void TableView::correctFillOrder() {
  const int order = static_cast<int>(fillOrder_);
  const int direction = isHorizontal() ? 2 : 1;
  // Keeps whether the order is the first or second of its pair and switches the pair to suit the
  // axis. leftToRight (3) in a vertical view gives 2 % 2 + 1 + 0 = 1, topToBottom; bottomToTop (2)
  // in a horizontal one gives 1 + 1 + 2 = 4, rightToLeft.
  fillOrder_ = static_cast<TableViewFillOrder>((order - 1) % 2 + 1 + 2 * (direction - 1));
}

// Stores one entry more than there are cells, the last being the total length: sizes 100, 50 and
// 80 give 0, 100, 150, 230. Cell i thus spans entries i - 1 to i. With no cells the vector stays
// empty, which other methods test for.
void TableView::updateCellsPosition() {
  cellsPos_.clear();
  const int n = count();
  if (n == 0) return;
  float position = 0.f;
  for (int i = 1; i <= n; ++i) {
    cellsPos_.push_back(position);
    position += axisLength(cellSizeAtIndex_(*this, i));
  }
  cellsPos_.push_back(position);
}

void TableView::updateContentSize() {
  if (!cellsPos_.empty()) {
    Size size = getInnerContainerSize();
    // The container is never shorter than the view: cells totalling 230 in a view of 300 give 300.
    // With no cells its size is left unchanged.
    const float length = std::max(axisLength(getContentSize()), cellsPos_.back());
    (isHorizontal() ? size.width : size.height) = length;
    setInnerContainerSize(size);
  }
  setInnerContainerInitPos();
}

void TableView::setInnerContainerInitPos() {
  const TableViewDirection laidOut = isHorizontal() ? TableViewDirection::horizontal : TableViewDirection::vertical;
  // The start position is set only when the axis differs from the last layout, so later size
  // updates don't throw the scroll back. reloadData sets direction_ to none to force it.
  if (direction_ == laidOut) return;
  const Size view = getContentSize();
  const Size inner = getInnerContainerSize();
  const Vec2 anchor = getInnerContainer()->getAnchorPoint();
  Vec2 position;
  if (fillOrder_ == TableViewFillOrder::rightToLeft) {
    position = {view.width - (1.f - anchor.x) * inner.width, 0.f};
  } else if (fillOrder_ == TableViewFillOrder::topToBottom) {
    // Puts the container's top edge on the view's: view 300, inner 1000 and anchor 0 give -700.
    // The two orders not handled here start at the origin.
    position = {0.f, view.height - (1.f - anchor.y) * inner.height};
  }
  getInnerContainer()->setPosition(position);
  direction_ = laidOut;
}

// Both arguments must be read before the resize, because the difference in length is the shift for
// orders that start at the far edge.
void TableView::keepPosition(Vec2 before, Size beforeSize) {
  const Size view = getContentSize();
  const Size after = getInnerContainerSize();
  Vec2 p = before;
  switch (fillOrder_) {
    case TableViewFillOrder::topToBottom:
      // Holds the distance from the top: going from 1000 to 1100 at y -400 gives -500, and the top
      // edge stays at 600. The result is then limited to view minus content, here -800 for a view
      // of 300, up to 0.
      p.y = std::max(std::min(0.f, beforeSize.height - after.height + p.y), view.height - after.height);
      break;
    case TableViewFillOrder::bottomToTop:
      p.y = std::max(std::min(0.f, p.y), view.height - after.height);
      break;
    case TableViewFillOrder::rightToLeft:
      p.x = std::max(std::min(0.f, beforeSize.width - after.width + p.x), view.width - after.width);
      break;
    case TableViewFillOrder::leftToRight:
      p.x = std::max(std::min(0.f, p.x), view.width - after.width);
      break;
  }
  getInnerContainer()->setPosition(p);
}

// Gives a cell's lower-left corner in the container. The index must lie within cellsPos_, which is
// not checked here.
Vec2 TableView::offsetFromIndex(int index) {
  const float position = cellsPos_[index - 1];
  Vec2 offset = isHorizontal() ? Vec2{position, 0.f} : Vec2{0.f, position};
  const Size inner = getInnerContainerSize();
  const Size cell = cellSizeAtIndex_(*this, index);
  // Positions count from the top but coordinates from the bottom: in 1000, a cell 100 high at
  // position 200 lands at y 700.
  if (fillOrder_ == TableViewFillOrder::topToBottom) offset.y = inner.height - position - cell.height;
  if (fillOrder_ == TableViewFillOrder::rightToLeft) offset.x = inner.width - position - cell.width;
  return offset;
}

std::optional<int> TableView::indexFromOffset(float distance) const {
  int low = 1;
  int high = static_cast<int>(cellsPos_.size()) - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const float start = cellsPos_[middle - 1];
    const float end = cellsPos_[middle];
    // Both ends are inclusive, so a distance on a shared border yields whichever neighbour the
    // search meets first. With 0, 100, 150, 230, a distance of 120 gives cell 2.
    if (start <= distance && distance <= end) return middle;
    if (distance < start) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  // If low never rose, the distance lies before the first cell or the table is empty, and 1 is
  // returned. Past the last cell the result is empty, which the caller turns into the last index.
  if (low == 1) return 1;
  return std::nullopt;
}

void TableView::sortCellsUsed() {
  if (!isUsedCellsDirty_) return;
  std::stable_sort(cellsUsed_.begin(), cellsUsed_.end(),
                   [](const TableViewCellPtr& a, const TableViewCellPtr& b) { return a->getIndex() < b->getIndex(); });
  isUsedCellsDirty_ = false;
}

void TableView::scrollViewDidScroll() {
  const int n = count();
  if (n == 0 || cellsPos_.empty()) return;
  // The trimming below takes front and back as the lowest and highest index, which holds only once
  // sorted.
  sortCellsUsed();
  const Vec2 origin = -getInnerContainer()->getPosition();
  const Size view = getContentSize();
  const Size inner = getInnerContainerSize();
  float leading = 0.f;
  float trailing = 0.f;
  switch (fillOrder_) {
    case TableViewFillOrder::topToBottom:
      // Distances from the table's start to the near and far edges of the view, comparable with
      // cellsPos_. With inner 1000, view 300 and the container at -700, they are 0 and 300.
      leading = inner.height - origin.y - view.height;
      trailing = inner.height - origin.y;
      break;
    case TableViewFillOrder::bottomToTop:
      leading = origin.y;
      trailing = origin.y + view.height;
      break;
    case TableViewFillOrder::leftToRight:
      leading = origin.x;
      trailing = origin.x + view.width;
      break;
    case TableViewFillOrder::rightToLeft:
      leading = inner.width - origin.x - view.width;
      trailing = inner.width - origin.x;
      break;
  }
  const int laidOut = static_cast<int>(cellsPos_.size()) - 1;
  const int startIndex = indexFromOffset(leading).value_or(std::max(1, laidOut));
  const int endIndex = indexFromOffset(trailing).value_or(std::max(1, laidOut));
  while (!cellsUsed_.empty() && cellsUsed_.front()->getIndex() < startIndex) moveCellOutOfSight(0);
  // Cells are released before any are loaded, so the load hook can reuse them in this same pass. A
  // cell whose index is beyond the laid out count ends this loop and stays in use.
  while (!cellsUsed_.empty() && cellsUsed_.back()->getIndex() <= laidOut && cellsUsed_.back()->getIndex() > endIndex) {
    moveCellOutOfSight(cellsUsed_.size() - 1);
  }
  for (int i = startIndex; i <= endIndex; ++i) {
    if (!cellsIndex_.count(i)) updateCellAtIndex(i);
  }
}

void TableView::moveCellOutOfSight(std::size_t place) {
  // This copy keeps the cell alive while it moves between containers. Its index is cleared only
  // after the set and the unload hook have used it.
  TableViewCellPtr cell = cellsUsed_[place];
  cellsUsed_.erase(cellsUsed_.begin() + static_cast<std::ptrdiff_t>(place));
  cellsFreed_.push_back(cell);
  cellsIndex_.erase(cell->getIndex());
  isUsedCellsDirty_ = true;
  unloadCellAtIndex_(*this, cell->getIndex());
  cell->reset();
  cell->setVisible(false);
}

void TableView::dropCellsInUse() {
  for (const TableViewCellPtr& cell : cellsUsed_) {
    unloadCellAtIndex_(*this, cell->getIndex());
    cell->setVisible(false);
    cellsFreed_.push_back(cell);
    cell->reset();
  }
  cellsUsed_.clear();
  cellsIndex_.clear();
  isUsedCellsDirty_ = false;
}

// The cell must already have its index, which goes into cellsIndex_. A pooled cell is usually
// still a child of the container and only needs showing.
void TableView::addCellIfNecessary(const TableViewCellPtr& cell) {
  cell->setVisible(true);
  if (cell->getParent() != getInnerContainer()) {
    if (cell->getParent()) cell->removeFromParent(false);
    getInnerContainer()->addChild(cell);
  }
  cellsUsed_.push_back(cell);
  cellsIndex_.insert(cell->getIndex());
  isUsedCellsDirty_ = true;
}

void TableView::setCellIndex(TableViewCell& cell, int index) {
  cell.setIndex(index);
  cell.setAnchorPoint({0.f, 0.f});
  cell.setPosition(offsetFromIndex(index));
}

// The place returned is valid only until cellsUsed_ next changes.
std::optional<TableView::FoundCell> TableView::cellAtIndex(int index) const {
  if (!cellsIndex_.count(index)) return std::nullopt;
  for (std::size_t place = 0; place < cellsUsed_.size(); ++place) {
    if (cellsUsed_[place]->getIndex() == index) return FoundCell{cellsUsed_[place].get(), place};
  }
  return std::nullopt;
}

// The cell comes out hidden and with index 0; setCellIndex and addCellIfNecessary put it back in
// use.
TableViewCellPtr TableView::dequeueCell() {
  if (cellsFreed_.empty()) return nullptr;
  TableViewCellPtr cell = cellsFreed_.front();
  cellsFreed_.pop_front();
  return cell;
}

void TableView::reloadData() {
  correctFillOrder();
  direction_ = TableViewDirection::none;
  // Cells go to the pool first, so the load hook can take them again when the window is filled
  // below.
  dropCellsInUse();
  updateCellsPosition();
  updateContentSize();
  if (count() > 0) scrollViewDidScroll();
}

void TableView::reloadDataInPos() {
  const Vec2 before = getInnerContainer()->getPosition();
  const Size beforeSize = getInnerContainerSize();
  correctFillOrder();
  dropCellsInUse();
  updateCellsPosition();
  updateContentSize();
  // Overrides any start position set by updateContentSize, so the view stays where it was within
  // the new limits.
  keepPosition(before, beforeSize);
  if (count() > 0) scrollViewDidScroll();
}

void TableView::setFillOrder(TableViewFillOrder order) {
  if (order == fillOrder_) return;
  fillOrder_ = order;
  // With no cell in use the order just waits for the next reload. A reload may also correct it to
  // suit the axis.
  if (!cellsUsed_.empty()) reloadData();
}

void TableView::updateCellAtIndex(int index) {
  const int n = count();
  // Checks the hook's count and the layout, which may differ: with 3 cells laid out and a count of
  // 5, index 4 is refused because it has no position yet.
  if (index <= 0 || n == 0 || index > n || index >= static_cast<int>(cellsPos_.size())) return;
  if (auto found = cellAtIndex(index)) moveCellOutOfSight(found->place);
  TableViewCellPtr cell = loadCellAtIndex_(*this, index);
  if (!cell) {
    // The index stays out of cellsIndex_, so the next scroll pass over it tries again.
    engine::log::warn("TableView: no cell for index " + std::to_string(index));
    return;
  }
  setCellIndex(*cell, index);
  addCellIfNecessary(cell);
}

void TableView::insertCellAtIndex(int index) {
  const int n = count();
  if (index <= 0 || n == 0 || index > n) return;
  sortCellsUsed();
  const Vec2 before = getInnerContainer()->getPosition();
  const Size beforeSize = getInnerContainerSize();
  updateCellsPosition();
  updateContentSize();
  keepPosition(before, beforeSize);
  std::vector<TableViewCell*> shifted;
  for (const TableViewCellPtr& cell : cellsUsed_) {
    if (cell->getIndex() >= index) shifted.push_back(cell.get());
  }
  // All old indices leave the set before any new one enters. Shifting 4 and 5 up one at a time
  // would insert 5 for the first cell and then erase it for the second, leaving only 6.
  for (TableViewCell* cell : shifted) cellsIndex_.erase(cell->getIndex());
  for (TableViewCell* cell : shifted) {
    setCellIndex(*cell, cell->getIndex() + 1);
    cellsIndex_.insert(cell->getIndex());
  }
  for (const TableViewCellPtr& cell : cellsUsed_) {
    // Cells before the insertion move too when coordinates run from the far edge: as inner grows
    // from 1000 to 1100, a first cell 100 high goes from y 900 to 1000.
    if (cell->getIndex() < index) cell->setPosition(offsetFromIndex(cell->getIndex()));
  }
  TableViewCellPtr cell = loadCellAtIndex_(*this, index);
  if (cell) {
    setCellIndex(*cell, index);
    addCellIfNecessary(cell);
  }
  // Fills any gap and releases the new cell again if it lies out of sight.
  scrollViewDidScroll();
}

void TableView::removeCellAtIndex(int index) {
  const int laidOut = static_cast<int>(cellsPos_.size()) - 1;
  // Tested against the old layout because the hook has already stopped counting the cell: with 5
  // laid out and a count of 4, index 5 is still valid.
  if (index <= 0 || laidOut <= 0 || index > laidOut) return;
  sortCellsUsed();
  // Released before the new layout, so the unload hook gets the index the cell had.
  if (auto found = cellAtIndex(index)) moveCellOutOfSight(found->place);
  const Vec2 before = getInnerContainer()->getPosition();
  const Size beforeSize = getInnerContainerSize();
  updateCellsPosition();
  updateContentSize();
  keepPosition(before, beforeSize);
  std::vector<TableViewCell*> shifted;
  for (const TableViewCellPtr& cell : cellsUsed_) {
    if (cell->getIndex() > index) shifted.push_back(cell.get());
  }
  for (TableViewCell* cell : shifted) cellsIndex_.erase(cell->getIndex());
  for (TableViewCell* cell : shifted) {
    setCellIndex(*cell, cell->getIndex() - 1);
    cellsIndex_.insert(cell->getIndex());
  }
  for (const TableViewCellPtr& cell : cellsUsed_) {
    if (cell->getIndex() < index) cell->setPosition(offsetFromIndex(cell->getIndex()));
  }
  scrollViewDidScroll();
}

}  // namespace TableViewPro
