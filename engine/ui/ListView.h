#pragma once
// A scroll view whose content is a column (vertical) or row (horizontal) of
// items, placed in order with a margin between them and padding around
// them, aligned across by the gravity. Item indices count from 0.
//
// Items are laid out by their content size (not their scale), each placed
// by its anchor point. Adding, inserting or removing items lays the list out
// again at once; call forceDoLayout() after resizing an item.
#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class ListView;
using ListViewPtr = std::shared_ptr<ListView>;

enum class ListGravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };

struct Padding {
  float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
  constexpr bool operator==(const Padding&) const = default;
};

class ListView : public ScrollView {
 public:
  ListView();
  static ListViewPtr create();
  std::string_view className() const override { return "ListView"; }

  // The widget that default items are cloned from.
  void setItemModel(WidgetPtr model) { model_ = std::move(model); }
  const WidgetPtr& getItemModel() const { return model_; }
  // Without a model these do nothing.
  void pushBackDefaultItem();
  void insertDefaultItem(std::size_t index);
  void pushBackCustomItem(WidgetPtr item);
  // An index past the end appends.
  void insertCustomItem(WidgetPtr item, std::size_t index);
  void removeLastItem();
  // Out-of-range indices do nothing.
  void removeItem(std::size_t index);
  void removeAllItems();

  // Null when out of range.
  Widget* getItem(std::size_t index) const;
  const std::vector<WidgetPtr>& getItems() const;
  // -1 when the widget is not an item.
  int getIndex(const Widget* item) const;

  void setItemsMargin(float margin);
  float getItemsMargin() const { return margin_; }
  void setGravity(ListGravity gravity);
  ListGravity getGravity() const { return gravity_; }
  void setPadding(Padding padding);
  const Padding& getPadding() const { return padding_; }

  // Moves so that the point `itemAnchor` of the item (0..1 of its size)
  // lies at `positionInView` (0..1 of the view's size), within the scroll
  // range. Out-of-range indices do nothing.
  void jumpToItem(std::size_t index, Vec2 positionInView, Vec2 itemAnchor);
  void scrollToItem(std::size_t index, Vec2 positionInView, Vec2 itemAnchor, float time);

  void forceDoLayout();
  void setDirection(ScrollDirection direction) override;

  // A guard that each item operation above (pushing, inserting, removing and
  // reading items) runs first; one that throws bars them. Empty: none.
  void setItemsGuard(std::function<void()> guard) { itemsGuard_ = std::move(guard); }
  const std::function<void()>& getItemsGuard() const { return itemsGuard_; }

 protected:
  WidgetPtr createCloneInstance() const override;
  void copySpecialProperties(const Widget& model) override;
  void cloneChildrenInto(Widget& copy) const override;
  void onSizeChanged() override;

 private:
  bool isVertical() const;
  Vec2 innerPositionForItem(std::size_t index, Vec2 positionInView, Vec2 itemAnchor) const;
  void guard() const {
    if (itemsGuard_) itemsGuard_();
  }

  std::vector<WidgetPtr> items_;
  WidgetPtr model_;
  float margin_ = 0.f;
  ListGravity gravity_ = ListGravity::CenterHorizontal;
  Padding padding_;
  bool layingOut_ = false;
  std::function<void()> itemsGuard_;
};

}  // namespace engine::ui
