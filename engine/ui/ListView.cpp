/*
 * Arranges widgets in a row or column inside the scroll view's inner container. The item vector
 * holds their order while the container holds the same widgets as children, so insertion and
 * removal change both and then run forceDoLayout. That pass measures the items, sizes the
 * container and places each item. Jumping and scrolling read the positions it left behind, so a
 * resized item needs a new pass before them.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine::ui {

ListView::ListView() { setDirection(ScrollDirection::Vertical); }

ListViewPtr ListView::create() { return make<ListView>(); }

void ListView::setDirection(ScrollDirection direction) {
  ScrollView::setDirection(direction);
  forceDoLayout();
}

// Whatever is not Horizontal is laid out as a column.
bool ListView::isVertical() const { return getDirection() != ScrollDirection::Horizontal; }

void ListView::pushBackDefaultItem() {
  // Runs before the clone is made, so a guard that throws also prevents the cloning. It runs again
  // inside the insertion.
  guard();
  if (model_) pushBackCustomItem(model_->clone());
}

void ListView::insertDefaultItem(std::size_t index) {
  guard();
  if (model_) insertCustomItem(model_->clone(), index);
}

void ListView::pushBackCustomItem(WidgetPtr item) { insertCustomItem(std::move(item), items_.size()); }

void ListView::insertCustomItem(WidgetPtr item, std::size_t index) {
  guard();
  if (!item) return;
  // With 3 items, an index of 9 becomes 3, which appends.
  index = std::min(index, items_.size());
  // The child is attached first because the next statement moves the pointer away.
  getInnerContainer()->addChild(item);
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  forceDoLayout();
}

void ListView::removeLastItem() {
  guard();
  if (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::removeItem(std::size_t index) {
  guard();
  if (index >= items_.size()) return;
  // Erasing drops the list's own pointer; this copy keeps the item alive until it has been
  // detached.
  WidgetPtr item = items_[index];
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  item->removeFromParent();
  forceDoLayout();
}

void ListView::removeAllItems() {
  guard();
  // The list is emptied before the first item is detached, so code run by a detachment would find
  // no items rather than a half-removed list.
  auto items = std::move(items_);
  items_.clear();
  for (auto& item : items) item->removeFromParent();
  forceDoLayout();
}

Widget* ListView::getItem(std::size_t index) const {
  guard();
  return index < items_.size() ? items_[index].get() : nullptr;
}

const std::vector<WidgetPtr>& ListView::getItems() const {
  guard();
  return items_;
}

int ListView::getIndex(const Widget* item) const {
  guard();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == item) return static_cast<int>(i);
  }
  return -1;
}

void ListView::setItemsMargin(float margin) {
  margin_ = margin;
  forceDoLayout();
}

void ListView::setGravity(ListGravity gravity) {
  gravity_ = gravity;
  forceDoLayout();
}

void ListView::setPadding(Padding padding) {
  padding_ = padding;
  forceDoLayout();
}

void ListView::onSizeChanged() {
  ScrollView::onSizeChanged();
  forceDoLayout();
}

void ListView::forceDoLayout() {
  // A nested call returns at once, so a size change set off while items are being placed cannot
  // restart the pass.
  if (layingOut_ || !getInnerContainer()) return;
  layingOut_ = true;
  bool vertical = isVertical();
  // The margin counts only between items: three items 50 high, margin 10 and padding 5 above and
  // below give 10 + 150 + 20 = 180.
  float length = vertical ? padding_.top + padding_.bottom : padding_.left + padding_.right;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Size& s = items_[i]->getContentSize();
    length += (vertical ? s.height : s.width) + (i > 0 ? margin_ : 0.f);
  }
  const Size& view = getContentSize();
  setInnerContainerSize(vertical ? Size{view.width, length} : Size{length, view.height});
  const Size inner = getInnerContainerSize();

  // Placement uses the size the container really has. Since y grows upwards, a column starts at
  // the top edge, and any height beyond the items' length is left below the last one.
  float cursor = vertical ? inner.height - padding_.top : padding_.left;
  for (const auto& item : items_) {
    const Size& s = item->getContentSize();
    Vec2 origin;  // bottom-left corner of the item in the container
    if (vertical) {
      // In the example of height 180, the bottoms fall at 180 - 5 - 50 = 125, then 65, then 5,
      // which is the bottom padding.
      cursor -= s.height;
      origin.y = cursor;
      cursor -= margin_;
      switch (gravity_) {
        case ListGravity::Left: origin.x = padding_.left; break;
        case ListGravity::Right: origin.x = inner.width - padding_.right - s.width; break;
        // Gravities that belong to the other axis also end up centred. Centring ignores the side
        // padding: an item 60 wide in a container of 100 starts at 20.
        default: origin.x = (inner.width - s.width) * 0.5f; break;
      }
    } else {
      origin.x = cursor;
      cursor += s.width + margin_;
      switch (gravity_) {
        case ListGravity::Top: origin.y = inner.height - padding_.top - s.height; break;
        case ListGravity::Bottom: origin.y = padding_.bottom; break;
        default: origin.y = (inner.height - s.height) * 0.5f; break;
      }
    }
    // A position refers to the anchor point, so the corner is shifted by the anchor's share of the
    // size.
    const Vec2& anchor = item->getAnchorPoint();
    item->setPosition(origin.x + anchor.x * s.width, origin.y + anchor.y * s.height);
  }
  layingOut_ = false;
}

// Finds the container position that brings a point of the item to a point of the view; the caller
// has checked the index. The item's corner is recovered by undoing the anchor shift made in
// forceDoLayout. For an item with its bottom at 125 and height 50, its top is at 175; to meet the
// top of a view 100 high, the container goes to 100 - 175 = -75, before the limit to the scroll
// range.
Vec2 ListView::innerPositionForItem(std::size_t index, Vec2 positionInView, Vec2 itemAnchor) const {
  const Widget* item = items_[index].get();
  const Size& s = item->getContentSize();
  Vec2 origin = item->getPosition() - Vec2{item->getAnchorPoint().x * s.width, item->getAnchorPoint().y * s.height};
  Vec2 pointInInner = origin + Vec2{itemAnchor.x * s.width, itemAnchor.y * s.height};
  const Size& view = getContentSize();
  Vec2 target{positionInView.x * view.width, positionInView.y * view.height};
  return clampToRange(target - pointInInner);
}

void ListView::jumpToItem(std::size_t index, Vec2 positionInView, Vec2 itemAnchor) {
  if (index >= items_.size()) return;
  jumpToPosition(innerPositionForItem(index, positionInView, itemAnchor));
}

void ListView::scrollToItem(std::size_t index, Vec2 positionInView, Vec2 itemAnchor, float time) {
  if (index >= items_.size()) return;
  scrollToPosition(innerPositionForItem(index, positionInView, itemAnchor), time);
}

WidgetPtr ListView::createCloneInstance() const { return ListView::create(); }

void ListView::copySpecialProperties(const Widget& model) {
  ScrollView::copySpecialProperties(model);
  const auto* list = dynamic_cast<const ListView*>(&model);
  if (!list) return;
  // The model widget is shared by both lists, not cloned. The items guard is not carried over.
  model_ = list->model_;
  margin_ = list->margin_;
  gravity_ = list->gravity_;
  padding_ = list->padding_;
}

void ListView::cloneChildrenInto(Widget& copy) const {
  auto* list = dynamic_cast<ListView*>(&copy);
  if (!list) return;
  for (const auto& item : items_) list->pushBackCustomItem(item->clone());
  // Set last, because each push lays the copy out and resizes its container; the full length must
  // be there before the scroll offset is taken over.
  list->getInnerContainer()->setPosition(getInnerContainerPosition());
}

}  // namespace engine::ui
