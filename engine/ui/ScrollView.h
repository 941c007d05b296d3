#pragma once
// A clipping view over a larger inner container that the finger drags
// vertically, horizontally or both, with inertia after a fling and a bounce
// back from beyond the edges.
//
// The inner container is a panel anchored at (0, 0), at least as large as
// the view; content goes into getInnerContainer(). Its position is (0, 0)
// at the bottom-left end of the scroll range and (viewW - innerW,
// viewH - innerH) at the top-right, i.e. a vertical view shows the top of
// its content at y = viewH - innerH.
//
// Percentages: vertical 0 is the top and 100 the bottom; horizontal 0 is
// the left and 100 the right.
//
// Every move made through the view (drags, inertia, bounces, jumps,
// scrolls, setInnerContainerPosition) sends events to the listener:
// Scrolling and ContainerMoved, ScrollTo<edge> when a move in that
// direction reaches the edge, Bounce<edge> when a bounce back from beyond
// that edge starts, AutoscrollEnded when an automatic scroll (scrollTo...,
// inertia, bounce) ends. Moving the inner container itself sends nothing.
//
// A drag that begins on a child widget scrolls the view too; once it has
// gone further than the cancel distance the child loses its press and its
// release is a Canceled.
#include <deque>
#include <functional>

#include "engine/ui/Layout.h"

namespace engine::ui {

class ScrollView;
using ScrollViewPtr = std::shared_ptr<ScrollView>;

enum class ScrollDirection { None = 0, Vertical = 1, Horizontal = 2, Both = 3 };

enum class ScrollEventType {
  ScrollToTop = 0,
  ScrollToBottom = 1,
  ScrollToLeft = 2,
  ScrollToRight = 3,
  Scrolling = 4,
  BounceTop = 5,
  BounceBottom = 6,
  BounceLeft = 7,
  BounceRight = 8,
  ContainerMoved = 9,
  AutoscrollEnded = 10,
};

class ScrollView : public Layout {
 public:
  using ScrollCallback = std::function<void(ScrollView* sender, ScrollEventType type)>;
  // Finger travel (design pixels) after which a pressed child is released.
  static constexpr float kChildCancelDistance = 10.f;
  // Time of the bounce back from beyond an edge.
  static constexpr float kBounceTime = 0.3f;

  ScrollView();
  static ScrollViewPtr create();
  std::string_view className() const override { return "ScrollView"; }

  virtual void setDirection(ScrollDirection direction);
  ScrollDirection getDirection() const { return direction_; }

  Layout* getInnerContainer() const { return inner_.get(); }
  // Grown to the view's size where smaller. The content's top (vertical) or
  // left (horizontal) edge keeps its place on screen, within the range.
  void setInnerContainerSize(Size size);
  const Size& getInnerContainerSize() const;
  // Moves the container (not limited to the range) and sends the events.
  void setInnerContainerPosition(Vec2 position);
  Vec2 getInnerContainerPosition() const;

  void setBounceEnabled(bool enabled) { bounce_ = enabled; }
  bool isBounceEnabled() const { return bounce_; }
  void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
  bool isInertiaScrollEnabled() const { return inertia_; }

  // Immediate moves.
  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  void jumpToPercentVertical(float percent);
  void jumpToPercentHorizontal(float percent);
  void jumpToPercentBothDirection(Vec2 percent);
  // Inner container position, limited to the range.
  void jumpToPosition(Vec2 innerPosition);

  // Moves over `time` seconds; attenuated ones slow down towards the end.
  void scrollToTop(float time, bool attenuated = true);
  void scrollToBottom(float time, bool attenuated = true);
  void scrollToLeft(float time, bool attenuated = true);
  void scrollToRight(float time, bool attenuated = true);
  void scrollToPercentVertical(float percent, float time, bool attenuated = true);
  void scrollToPercentHorizontal(float percent, float time, bool attenuated = true);
  void scrollToPercentBothDirection(Vec2 percent, float time, bool attenuated = true);
  void scrollToPosition(Vec2 innerPosition, float time, bool attenuated = true);
  void stopAutoScroll();
  bool isAutoScrolling() const { return auto_.active; }
  bool isDragging() const { return dragging_; }

  // Where the view stands in its range (0 when it cannot scroll that way).
  float getScrolledPercentVertical() const;
  float getScrolledPercentHorizontal() const;

  // Replaces the previous listener.
  void addEventListener(ScrollCallback callback) { scrollCallback_ = std::move(callback); }

  void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) override;
  void update(float dt) override;
  void onEnter() override;

 protected:
  WidgetPtr createCloneInstance() const override;
  void copySpecialProperties(const Widget& model) override;
  void cloneChildrenInto(Widget& copy) const override;
  void onSizeChanged() override;
  bool onTouchBegan(const Touch& touch) override;
  void onTouchMoved(const Touch& touch) override;
  void onTouchEnded(const Touch& touch) override;
  void onTouchCancelled(const Touch& touch) override;

  void sendScrollEvent(ScrollEventType type);

  // Scroll range of the inner container's position.
  float minX() const;
  float minY() const;
  Vec2 clampToRange(Vec2 position) const;

 private:
  struct AutoScroll {
    bool active = false;
    Vec2 from, to;
    float time = 0.f, elapsed = 0.f;
    bool attenuated = true;
    bool bounce = false;  // a bounce back (no edge events at its end)
  };
  struct DragSample {
    Vec2 delta;
    double time;
  };

  bool canScrollVertically() const;
  bool canScrollHorizontally() const;
  // Moves by `delta` (already limited to the scrolling axes) and reports.
  void moveInnerContainer(Vec2 delta);
  void startAutoScroll(Vec2 target, float time, bool attenuated, bool bounce);
  // False when the container lies within the range (or bouncing is off).
  bool startBounceBackIfNeeded();
  void updateAutoScroll(float dt);
  void updateInertia(float dt);
  void handlePress(const Touch& touch);
  void handleMove(const Touch& touch, Widget* sender);
  void handleRelease(const Touch& touch);
  Vec2 axisDelta(Vec2 delta) const;
  Vec2 percentToPosition(Vec2 percent) const;

  ScrollDirection direction_ = ScrollDirection::Vertical;
  LayoutPtr inner_;
  bool bounce_ = false;
  bool inertia_ = true;
  ScrollCallback scrollCallback_;

  int scrollTouchId_ = -1;
  bool dragging_ = false;
  Vec2 pressLocation_;
  Vec2 lastLocation_;
  std::deque<DragSample> samples_;
  Vec2 velocity_;
  AutoScroll auto_;
};

}  // namespace engine::ui
