/*
 * Moves a larger inner container behind a clipping view, driven by touches, timed scrolls and
 * inertia. Touches reach handlePress(), handleMove() and handleRelease() from the view's own touch
 * methods or, for a child, from interceptTouchEvent(); scrollTouchId_ lets one touch at a time
 * drive. A release leaves a velocity, starts a bounce back or does neither, and update() then
 * advances auto_ or, when that is idle, velocity_. These moves end in moveInnerContainer(), which
 * reports them to the listener but does not limit them, so callers clamp where needed.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Clock.h"

namespace engine::ui {
namespace {

// Drag samples older than this at release do not count for the fling.
constexpr double kFlingWindow = 0.1;
// Slower releases do not fling.
constexpr float kMinFlingSpeed = 100.f;
// Inertia stops below this speed (design pixels per second).
constexpr float kStopSpeed = 10.f;
// Exponential slow-down of inertia per second, inside and beyond the range.
constexpr float kFriction = 4.f;
constexpr float kFrictionOutside = 30.f;
// Part of a drag beyond an edge that moves the content.
constexpr float kEdgeResistance = 0.5f;

// Fast at first, then slowing: at half the time (t = 0.5) it has covered 1 - 0.125 = 0.875 of the
// way.
float easeOutCubic(float t) {
  float u = 1.f - t;
  return 1.f - u * u * u;
}

}  // namespace

ScrollView::ScrollView() {
  setClippingEnabled(true);
  setTouchEnabled(true);
  inner_ = Layout::create();
  addChild(inner_);
}

ScrollViewPtr ScrollView::create() { return make<ScrollView>(); }

void ScrollView::onEnter() {
  Layout::onEnter();
  scheduleUpdate();
}

void ScrollView::setDirection(ScrollDirection direction) {
  direction_ = direction;
  stopAutoScroll();
}

bool ScrollView::canScrollVertically() const {
  return direction_ == ScrollDirection::Vertical || direction_ == ScrollDirection::Both;
}

bool ScrollView::canScrollHorizontally() const {
  return direction_ == ScrollDirection::Horizontal || direction_ == ScrollDirection::Both;
}

Vec2 ScrollView::axisDelta(Vec2 delta) const {
  return {canScrollHorizontally() ? delta.x : 0.f, canScrollVertically() ? delta.y : 0.f};
}

// --- inner container ------------------------------------------------------------

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

Vec2 ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

// Example: a view 100 high shows the top of a 300 high container at y = -200. Growing the
// container to 500 gives -200 + 300 - 500 = -400, the new minY(), so the top still shows. The
// position is set directly, without events.
void ScrollView::setInnerContainerSize(Size size) {
  const Size& view = getContentSize();
  size.width = std::max(size.width, view.width);
  size.height = std::max(size.height, view.height);
  Size old = inner_->getContentSize();
  Vec2 position = inner_->getPosition();
  position.y += old.height - size.height;  // the top edge stays where it is
  inner_->setContentSize(size);
  inner_->setPosition(clampToRange(position));
}

void ScrollView::onSizeChanged() {
  Layout::onSizeChanged();
  // Setting the current size again grows the container where the view now exceeds it and brings
  // the position into the new range.
  if (inner_) setInnerContainerSize(inner_->getContentSize());
}

// Lower end of the range, 0 being the upper one: a view 100 wide over a 300 wide container gives
// -200. The min with 0 keeps the bounds in order, as std::clamp requires.
float ScrollView::minX() const { return std::min(0.f, getContentSize().width - inner_->getContentSize().width); }

float ScrollView::minY() const {
  return std::min(0.f, getContentSize().height - inner_->getContentSize().height);
}

Vec2 ScrollView::clampToRange(Vec2 p) const { return {std::clamp(p.x, minX(), 0.f), std::clamp(p.y, minY(), 0.f)}; }

void ScrollView::setInnerContainerPosition(Vec2 position) {
  stopAutoScroll();
  moveInnerContainer(position - inner_->getPosition());
}

// The listener may drop the last reference to the view, so keepAlive holds it until the events are
// sent. An edge event needs a move towards that edge that ends at or past it, so it repeats on
// further moves that way.
void ScrollView::moveInnerContainer(Vec2 delta) {
  NodePtr keepAlive = shared();
  Vec2 p = inner_->getPosition() + delta;
  inner_->setPosition(p);
  sendScrollEvent(ScrollEventType::Scrolling);
  sendScrollEvent(ScrollEventType::ContainerMoved);
  if (delta.y < 0.f && p.y <= minY()) sendScrollEvent(ScrollEventType::ScrollToTop);
  if (delta.y > 0.f && p.y >= 0.f) sendScrollEvent(ScrollEventType::ScrollToBottom);
  if (delta.x > 0.f && p.x >= 0.f) sendScrollEvent(ScrollEventType::ScrollToLeft);
  if (delta.x < 0.f && p.x <= minX()) sendScrollEvent(ScrollEventType::ScrollToRight);
}

void ScrollView::sendScrollEvent(ScrollEventType type) {
  if (scrollCallback_) {
    ScrollCallback callback = scrollCallback_;  // it may replace itself
    callback(this, type);
  }
}

// --- jumps and scrolls -------------------------------------------------------------

Vec2 ScrollView::percentToPosition(Vec2 percent) const {
  float px = std::clamp(percent.x, 0.f, 100.f) / 100.f;
  float py = std::clamp(percent.y, 0.f, 100.f) / 100.f;
  // Vertical percentages count from the top, where y is minY(): with minY() at -200, 25 gives -200
  // * 0.75 = -150. Horizontally, 25 with minX() at -200 gives -50.
  return {minX() * px, minY() * (1.f - py)};
}

void ScrollView::jumpToPosition(Vec2 innerPosition) {
  stopAutoScroll();
  moveInnerContainer(clampToRange(innerPosition) - inner_->getPosition());
}

void ScrollView::jumpToTop() { jumpToPosition({inner_->getPositionX(), minY()}); }
void ScrollView::jumpToBottom() { jumpToPosition({inner_->getPositionX(), 0.f}); }
void ScrollView::jumpToLeft() { jumpToPosition({0.f, inner_->getPositionY()}); }
void ScrollView::jumpToRight() { jumpToPosition({minX(), inner_->getPositionY()}); }

void ScrollView::jumpToPercentVertical(float percent) {
  jumpToPosition({inner_->getPositionX(), percentToPosition({0.f, percent}).y});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
  jumpToPosition({percentToPosition({percent, 0.f}).x, inner_->getPositionY()});
}

void ScrollView::jumpToPercentBothDirection(Vec2 percent) { jumpToPosition(percentToPosition(percent)); }

void ScrollView::scrollToPosition(Vec2 innerPosition, float time, bool attenuated) {
  // Without a time this is a jump, which sends the move events but no AutoscrollEnded. It also
  // keeps time above 0 for the division in updateAutoScroll().
  if (time <= 0.f) {
    jumpToPosition(innerPosition);
    return;
  }
  startAutoScroll(clampToRange(innerPosition), time, attenuated, false);
}

void ScrollView::scrollToTop(float time, bool attenuated) {
  scrollToPosition({inner_->getPositionX(), minY()}, time, attenuated);
}
void ScrollView::scrollToBottom(float time, bool attenuated) {
  scrollToPosition({inner_->getPositionX(), 0.f}, time, attenuated);
}
void ScrollView::scrollToLeft(float time, bool attenuated) {
  scrollToPosition({0.f, inner_->getPositionY()}, time, attenuated);
}
void ScrollView::scrollToRight(float time, bool attenuated) {
  scrollToPosition({minX(), inner_->getPositionY()}, time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
  scrollToPosition({inner_->getPositionX(), percentToPosition({0.f, percent}).y}, time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
  scrollToPosition({percentToPosition({percent, 0.f}).x, inner_->getPositionY()}, time, attenuated);
}

void ScrollView::scrollToPercentBothDirection(Vec2 percent, float time, bool attenuated) {
  scrollToPosition(percentToPosition(percent), time, attenuated);
}

void ScrollView::startAutoScroll(Vec2 target, float time, bool attenuated, bool bounce) {
  velocity_ = {};
  auto_ = {true, inner_->getPosition(), target, time, 0.f, attenuated, bounce};
}

// Leaves the container where it stands, even beyond an edge, and sends no event itself.
void ScrollView::stopAutoScroll() {
  auto_.active = false;
  velocity_ = {};
}

// Inverse of percentToPosition(): with a range of 200, y = -150 gives 100 - 75 = 25. A position
// beyond an edge counts as that edge.
float ScrollView::getScrolledPercentVertical() const {
  float range = -minY();
  if (range <= 0.f) return 0.f;
  float y = std::clamp(inner_->getPositionY(), minY(), 0.f);
  return 100.f - std::fabs(y) / range * 100.f;
}

float ScrollView::getScrolledPercentHorizontal() const {
  float range = -minX();
  if (range <= 0.f) return 0.f;
  float x = std::clamp(inner_->getPositionX(), minX(), 0.f);
  return std::fabs(x) / range * 100.f;
}

// --- per frame ----------------------------------------------------------------------

void ScrollView::update(float dt) {
  if (auto_.active) {
    updateAutoScroll(dt);
  } else if (velocity_.x != 0.f || velocity_.y != 0.f) {
    updateInertia(dt);
  }
}

void ScrollView::updateAutoScroll(float dt) {
  auto_.elapsed += dt;
  float t = std::min(1.f, auto_.elapsed / auto_.time);
  float eased = auto_.attenuated ? easeOutCubic(t) : t;
  Vec2 target = Vec2::lerp(auto_.from, auto_.to, eased);
  if (t >= 1.f) {
    // Cleared before the move so that a listener can start a new scroll from its events; active is
    // then true again and AutoscrollEnded is not sent for this one.
    auto_.active = false;
    target = auto_.to;
  }
  moveInnerContainer(target - inner_->getPosition());
  if (!auto_.active) sendScrollEvent(ScrollEventType::AutoscrollEnded);
}

void ScrollView::updateInertia(float dt) {
  Vec2 position = inner_->getPosition();
  bool outside = clampToRange(position) != position;
  // Exponential decay keeps the slow-down independent of the frame rate. In 1/60 s the speed keeps
  // about 94% inside the range and about 61% beyond it, where a fling soon dies and can bounce
  // back.
  velocity_ *= std::exp(-(outside ? kFrictionOutside : kFriction) * dt);
  Vec2 next = position + velocity_ * dt;
  if (!bounce_) {
    Vec2 limited = clampToRange(next);
    // Without bounce an axis stops at its edge while the other goes on.
    if (limited.x != next.x) velocity_.x = 0.f;
    if (limited.y != next.y) velocity_.y = 0.f;
    next = limited;
  }
  if (velocity_.length() < kStopSpeed) velocity_ = {};
  // Read before the move, since a listener called from it may start a scroll and thereby clear
  // velocity_.
  bool stopped = velocity_.x == 0.f && velocity_.y == 0.f;
  if (next != position) moveInnerContainer(next - position);
  if (stopped && !startBounceBackIfNeeded()) sendScrollEvent(ScrollEventType::AutoscrollEnded);
}

// Sends the event of each edge passed, two beyond a corner, before the bounce starts. The target
// is the nearest position in range: y = -230 with minY() at -200 goes back to -200.
bool ScrollView::startBounceBackIfNeeded() {
  if (!bounce_) return false;
  Vec2 position = inner_->getPosition();
  Vec2 target = clampToRange(position);
  if (target == position) return false;
  if (position.y < minY()) sendScrollEvent(ScrollEventType::BounceTop);
  if (position.y > 0.f) sendScrollEvent(ScrollEventType::BounceBottom);
  if (position.x > 0.f) sendScrollEvent(ScrollEventType::BounceLeft);
  if (position.x < minX()) sendScrollEvent(ScrollEventType::BounceRight);
  startAutoScroll(target, kBounceTime, true, true);
  return true;
}

// --- touches ------------------------------------------------------------------------

void ScrollView::handlePress(const Touch& touch) {
  stopAutoScroll();
  scrollTouchId_ = touch.id;
  dragging_ = false;
  pressLocation_ = lastLocation_ = touch.location;
  samples_.clear();
}

void ScrollView::handleMove(const Touch& touch, Widget* sender) {
  Vec2 delta = axisDelta(convertToNodeSpace(touch.location) - convertToNodeSpace(lastLocation_));
  lastLocation_ = touch.location;
  if (!dragging_) {
    Vec2 travel = axisDelta(convertToNodeSpace(touch.location) - convertToNodeSpace(pressLocation_));
    // Travel counts from the press and only along the scrolling axes, so a sideways wobble in a
    // vertical view leaves a child's press alone. The content follows the finger even before this;
    // dragging_ decides only about the child and isDragging().
    dragging_ = travel.length() > kChildCancelDistance;
  }
  if (dragging_ && sender && sender != this) sender->setHighlighted(false);
  if (delta.x == 0.f && delta.y == 0.f) return;

  Vec2 position = inner_->getPosition();
  Vec2 next = position + delta;
  if (!bounce_) {
    next = clampToRange(next);
  } else {
    // Beyond an edge the content follows the finger only partly.
    Vec2 limited = clampToRange(next);
    // From the edge at y = 0, a drag of 10 upwards gives next = 10, limited = 0 and a new position
    // of 5.
    next = limited + (next - limited) * kEdgeResistance;
  }
  double now = clock::frameSeconds();
  // The move of the content is recorded, not that of the finger, so pushing against an edge
  // without bounce builds up no fling.
  samples_.push_back({next - position, now});
  while (!samples_.empty() && samples_.front().time < now - kFlingWindow) samples_.pop_front();
  if (next != position) moveInnerContainer(next - position);
}

// Speed is the distance of the samples within kFlingWindow over the time since the oldest: 30
// pixels in 0.05 s give 600, a fling. A finger held still before letting go leaves no recent
// samples and so no speed. Cancelled touches end here as well.
void ScrollView::handleRelease(const Touch&) {
  scrollTouchId_ = -1;
  dragging_ = false;
  double now = clock::frameSeconds();
  Vec2 distance;
  double oldest = now;
  for (const auto& s : samples_) {
    if (s.time < now - kFlingWindow) continue;
    distance += s.delta;
    oldest = std::min(oldest, s.time);
  }
  samples_.clear();
  // At least one frame at 60 per second, so that samples taken only in this frame do not divide by
  // zero.
  double span = std::max(now - oldest, 1.0 / 60.0);
  Vec2 velocity = distance / static_cast<float>(span);
  if (inertia_ && velocity.length() > kMinFlingSpeed) {
    velocity_ = velocity;
  } else if (!startBounceBackIfNeeded()) {
    velocity_ = {};
  }
}

bool ScrollView::onTouchBegan(const Touch& touch) {
  if (scrollTouchId_ >= 0) return false;  // a child's touch drives the view already
  if (!Layout::onTouchBegan(touch)) return false;
  handlePress(touch);
  return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
  Layout::onTouchMoved(touch);
  if (touch.id == scrollTouchId_) handleMove(touch, nullptr);
}

void ScrollView::onTouchEnded(const Touch& touch) {
  Layout::onTouchEnded(touch);
  if (touch.id == scrollTouchId_) handleRelease(touch);
}

void ScrollView::onTouchCancelled(const Touch& touch) {
  Layout::onTouchCancelled(touch);
  if (touch.id == scrollTouchId_) handleRelease(touch);
}

// Lets a touch that began on a child drive the view too. Began takes it only when no other touch
// drives and the point lies in the view. The event goes on to Layout in every case.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) {
  if (isEnabled() && isTouchEnabled() && direction_ != ScrollDirection::None) {
    switch (type) {
      case TouchEventType::Began:
        if (scrollTouchId_ < 0 && hitTest(touch.location)) handlePress(touch);
        break;
      case TouchEventType::Moved:
        if (touch.id == scrollTouchId_) handleMove(touch, sender);
        break;
      case TouchEventType::Ended:
      case TouchEventType::Canceled:
        if (touch.id == scrollTouchId_) handleRelease(touch);
        break;
    }
  }
  Layout::interceptTouchEvent(type, sender, touch);
}

// --- cloning --------------------------------------------------------------------------

WidgetPtr ScrollView::createCloneInstance() const { return ScrollView::create(); }

void ScrollView::copySpecialProperties(const Widget& model) {
  Layout::copySpecialProperties(model);
  const auto* view = dynamic_cast<const ScrollView*>(&model);
  if (!view) return;
  direction_ = view->direction_;
  bounce_ = view->bounce_;
  inertia_ = view->inertia_;
  scrollCallback_ = view->scrollCallback_;
}

// Clones the container's children that are widgets and leaves out other nodes. The position is
// copied last because setInnerContainerSize() moves the container.
void ScrollView::cloneChildrenInto(Widget& copy) const {
  auto* view = dynamic_cast<ScrollView*>(&copy);
  if (!view) return;
  for (const auto& child : inner_->getChildren()) {
    if (auto* w = dynamic_cast<const Widget*>(child.get())) {
      view->inner_->addChild(w->clone(), child->getLocalZOrder());
    }
  }
  view->setInnerContainerSize(getInnerContainerSize());
  view->inner_->setPosition(inner_->getPosition());
}

}  // namespace engine::ui
