/*
 * Turns raw touches into highlight changes, touch events and clicks, and draws a widget with its
 * decor and children. A touch passes from the dispatcher's listener to the onTouch handlers, which
 * offer it to the parent widgets before running the widget's own callback. touchId_ holds the
 * claimed finger, or -1, and ties the handlers together. Decor lies in two parallel lists, nodes
 * and base tints, that must change together. Since decor nodes are not children, each life-cycle
 * method forwards its call to them by hand.
 */
#include "engine/ui/Widget.h"

#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"

namespace engine::ui {
namespace {

Color3B mulColor(Color3B a, Color3B b) {
  return {mulChannel(a.r, b.r), mulChannel(a.g, b.g), mulChannel(a.b, b.b)};
}

}  // namespace

Widget::Widget() { setAnchorPoint({0.5f, 0.5f}); }

WidgetPtr Widget::create() { return make<Widget>(); }

// --- touch --------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  updateListener();
}

void Widget::setSwallowTouches(bool swallow) {
  swallow_ = swallow;
  if (listener_) listener_->swallowTouches = swallow;
}

// Brings the dispatcher in line with touchEnabled_. The listener is made once and kept when touch
// is turned off, and the isRegistered test keeps repeated calls from adding it twice.
void Widget::updateListener() {
  auto& dispatcher = EventDispatcher::instance();
  if (!touchEnabled_) {
    if (listener_) dispatcher.removeListener(listener_);
    // Gives up the claim, so later moves or the release of that finger are ignored.
    touchId_ = -1;
    return;
  }
  if (!listener_) {
    listener_ = make<TouchListener>();
    listener_->onBegan = [this](const Touch& t) { return onTouchBegan(t); };
    listener_->onMoved = [this](const Touch& t) { onTouchMoved(t); };
    listener_->onEnded = [this](const Touch& t) { onTouchEnded(t); };
    listener_->onCancelled = [this](const Touch& t) { onTouchCancelled(t); };
  }
  listener_->swallowTouches = swallow_;
  if (!listener_->isRegistered()) dispatcher.addTouchListener(listener_, this);
}

// Takes the point back into node space and tests it against the plain rectangle. With a 100 x 50
// widget at scale 2 whose origin is the world origin, (150, 60) becomes (75, 30), a hit.
bool Widget::hitTest(Vec2 worldPoint) const {
  const Size& size = getContentSize();
  if (size.empty()) return false;
  AffineTransform toWorld = getNodeToWorldTransform();
  // A scale of zero flattens the transform, which then has no inverse.
  if (toWorld.determinant() == 0.f) return false;
  Vec2 p = toWorld.inverted().apply(worldPoint);
  return Rect{0.f, 0.f, size.width, size.height}.containsPoint(p);
}

// Walks the whole parent chain, since a point inside the nearest clipping panel may still be cut
// off by one further out. Plain nodes between widgets are passed over.
bool Widget::isClippingParentContainsPoint(Vec2 worldPoint) const {
  for (Node* p = getParent(); p; p = p->getParent()) {
    auto* w = dynamic_cast<Widget*>(p);
    if (w && w->isClippingEnabled() && !w->hitTest(worldPoint)) return false;
  }
  return true;
}

bool Widget::isAncestorsEnabled() const {
  for (Node* p = getParent(); p; p = p->getParent()) {
    auto* w = dynamic_cast<Widget*>(p);
    if (w && !w->isEnabled()) return false;
  }
  return true;
}

Widget* Widget::parentWidget() const {
  for (Node* p = getParent(); p; p = p->getParent()) {
    if (auto* w = dynamic_cast<Widget*>(p)) return w;
  }
  return nullptr;
}

bool Widget::onTouchBegan(const Touch& touch) {
  if (touchId_ >= 0) return false;  // one finger at a time
  hitted_ = isVisible() && enabled_ && isAncestorsEnabled() && hitTest(touch.location) &&
            isClippingParentContainsPoint(touch.location);
  if (!hitted_) return false;
  // The callbacks may remove this widget from its parent; the extra reference keeps it alive until
  // the handler returns.
  NodePtr keepAlive = shared();
  touchId_ = touch.id;
  touchBegan_ = touch.location;
  setHighlighted(true);
  propagateTouchEvent(TouchEventType::Began, this, touch);
  fireTouchEvent(TouchEventType::Began);
  return true;
}

void Widget::onTouchMoved(const Touch& touch) {
  if (touch.id != touchId_) return;
  NodePtr keepAlive = shared();
  touchMoved_ = touch.location;
  // Sliding out drops the highlight and sliding back in restores it, while the claim lasts
  // throughout.
  setHighlighted(hitTest(touch.location) && isClippingParentContainsPoint(touch.location));
  propagateTouchEvent(TouchEventType::Moved, this, touch);
  fireTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(const Touch& touch) {
  if (touch.id != touchId_) return;
  NodePtr keepAlive = shared();
  // Cleared before any callback runs, so isTouching() is already false inside them.
  touchId_ = -1;
  touchEnded_ = touch.location;
  propagateTouchEvent(TouchEventType::Ended, this, touch);
  // Read after the parents have seen the release: if one of them has turned the highlight off, the
  // touch ends as Canceled and no click follows, even with the finger inside.
  bool inside = highlighted_ && hitTest(touch.location) && isClippingParentContainsPoint(touch.location);
  setHighlighted(false);
  if (inside) {
    fireTouchEvent(TouchEventType::Ended);
    if (clickCallback_) clickCallback_(this);
  } else {
    fireTouchEvent(TouchEventType::Canceled);
  }
}

void Widget::onTouchCancelled(const Touch& touch) {
  if (touch.id != touchId_) return;
  NodePtr keepAlive = shared();
  touchId_ = -1;
  setHighlighted(false);
  propagateTouchEvent(TouchEventType::Canceled, this, touch);
  fireTouchEvent(TouchEventType::Canceled);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) {
  propagateTouchEvent(type, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) {
  if (!propagate_) return;
  if (Widget* parent = parentWidget()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::fireTouchEvent(TouchEventType type) {
  if (touchCallback_) {
    TouchCallback callback = touchCallback_;  // it may replace itself
    callback(this, type);
  }
}

// --- states -------------------------------------------------------------------

void Widget::setEnabled(bool enabled) {
  enabled_ = enabled;
  setBright(enabled);
}

// Runs the matching look hook on every call, even when the value is unchanged. Disabled wins over
// pressed, and pressed over normal.
void Widget::setBright(bool bright) {
  bright_ = bright;
  if (!bright_) {
    onPressStateChangedToDisabled();
  } else if (highlighted_) {
    onPressStateChangedToPressed();
  } else {
    onPressStateChangedToNormal();
  }
}

void Widget::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  // The highlight is recorded but not shown while the widget is not bright; setBright picks it up
  // later.
  if (!bright_) return;
  if (highlighted_) {
    onPressStateChangedToPressed();
  } else {
    onPressStateChangedToNormal();
  }
}

void Widget::ignoreContentAdaptWithSize(bool ignore) { ignoreSize_ = ignore; }

void Widget::setContentSize(Size size) {
  ignoreSize_ = false;
  // Both size setters meet here, so onSizeChanged runs for either; only the public one turns
  // adapting off.
  setContentSizeFromPicture(size);
}

void Widget::setContentSizeFromPicture(Size size) {
  Node::setContentSize(size);
  onSizeChanged();
}

// --- cloning ------------------------------------------------------------------

WidgetPtr Widget::createCloneInstance() const { return Widget::create(); }

void Widget::setPositionPercent(Vec2 percent) {
  positionPercent_ = percent;
  applyPositionPercent();
}

void Widget::applyPositionPercent() {
  if (!positionPercent_ || !getParent()) return;
  const Size& size = getParent()->getContentSize();
  // Fractions (0.5, 0.25) in a 400 x 200 parent give position (200, 50).
  setPosition(positionPercent_->x * size.width, positionPercent_->y * size.height);
}

void Widget::copySpecialProperties(const Widget& model) {
  positionPercent_ = model.positionPercent_;
  touchCallback_ = model.touchCallback_;
  clickCallback_ = model.clickCallback_;
  setSwallowTouches(model.swallow_);
  propagate_ = model.propagate_;
  setTouchEnabled(model.touchEnabled_);
  // Set directly because setEnabled would force bright to the same value, and the model may be
  // enabled yet not bright.
  enabled_ = model.enabled_;
  setBright(model.bright_);
}

void Widget::cloneChildrenInto(Widget& copy) const {
  for (const auto& child : getChildren()) {
    // Each child clones itself through its own virtual hooks, so nested widgets keep their types.
    if (auto* w = dynamic_cast<const Widget*>(child.get())) copy.addChild(w->clone(), child->getLocalZOrder());
  }
}

WidgetPtr Widget::clone() const {
  WidgetPtr copy = createCloneInstance();
  copy->copySpecialProperties(*this);
  copy->setName(getName());
  copy->setTag(getTag());
  copy->setLocalZOrder(getLocalZOrder());
  copy->setGlobalZOrder(getGlobalZOrder());
  copy->setPosition(getPosition());
  copy->setAnchorPoint(getAnchorPoint());
  // Copied directly, with the size set through setContentSizeFromPicture, because setContentSize
  // would turn adapting off in the copy.
  copy->ignoreSize_ = ignoreSize_;
  copy->setContentSizeFromPicture(getContentSize());
  copy->setScale(getScaleX(), getScaleY());
  copy->setRotation(getRotation());
  copy->setSkewX(getSkewX());
  copy->setSkewY(getSkewY());
  copy->setVisible(isVisible());
  copy->setOpacity(getOpacity());
  copy->setColor(getColor());
  copy->setCascadeOpacityEnabled(isCascadeOpacityEnabled());
  copy->setCascadeColorEnabled(isCascadeColorEnabled());
  cloneChildrenInto(*copy);
  return copy;
}

// --- decor --------------------------------------------------------------------

void Widget::addDecor(NodePtr node, Color3B baseColor, std::uint8_t baseOpacity) {
  if (!node) return;
  decor_.push_back(node);
  decorTint_.push_back({baseColor, baseOpacity});
  // A widget already on stage has had its own enter calls, so the new node is given them here.
  if (isRunning()) {
    node->onEnter();
    node->onEnterTransitionFinish();
  }
}

void Widget::removeDecor(const Node* node) {
  for (std::size_t i = 0; i < decor_.size(); ++i) {
    if (decor_[i].get() != node) continue;
    // Holds the node past the erase, so its exit and cleanup calls still have an object to run on.
    NodePtr gone = decor_[i];
    decor_.erase(decor_.begin() + static_cast<std::ptrdiff_t>(i));
    decorTint_.erase(decorTint_.begin() + static_cast<std::ptrdiff_t>(i));
    if (gone->isRunning()) {
      gone->onExitTransitionStart();
      gone->onExit();
    }
    gone->cleanup();
    return;
  }
}

void Widget::setDecorTint(const Node* node, Color3B baseColor, std::uint8_t baseOpacity) {
  for (std::size_t i = 0; i < decor_.size(); ++i) {
    if (decor_[i].get() == node) decorTint_[i] = {baseColor, baseOpacity};
  }
}

// Computes each tint from the stored base values, not from the node's current look, so repeated
// frames do not darken or fade it further.
void Widget::syncDecorTint() {
  if (decor_.empty()) return;
  std::uint8_t opacity = getDisplayedOpacity();
  Color3B color = getDisplayedColor();
  for (std::size_t i = 0; i < decor_.size(); ++i) {
    decor_[i]->setOpacity(mulChannel(decorTint_[i].opacity, opacity));
    decor_[i]->setColor(mulColor(decorTint_[i].color, color));
  }
}

// --- drawing and life cycle ---------------------------------------------------

void Widget::visit(Renderer* renderer, const AffineTransform& parentTransform, std::uint32_t parentFlags) {
  if (!isVisible()) return;
  std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
  const AffineTransform& world = getWorldTransform();
  const Size& size = getContentSize();
  // The renderer may be null; the walk still updates transforms and tints but draws nothing for
  // this widget.
  bool clip = renderer && isClippingEnabled();
  if (clip) renderer->pushScissor(world.apply(Rect{0.f, 0.f, size.width, size.height}));
  syncDecorTint();
  for (const auto& d : decor_) d->visit(renderer, world, flags);
  const auto& children = getChildren();
  std::size_t i = 0;
  // Relies on children being in ascending z order. With orders -2, -1, 0 and 3, the first two go
  // below the widget's own drawing and the index carries on from there for the others.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) children[i]->visit(renderer, world, flags);
  if (renderer) draw(*renderer, world);
  for (; i < children.size(); ++i) children[i]->visit(renderer, world, flags);
  if (clip) renderer->popScissor();
}

void Widget::onEnter() {
  Node::onEnter();
  for (const auto& d : decor_) d->onEnter();
  if (touchEnabled_) updateListener();  // again after a cleanup
}

void Widget::onEnterTransitionFinish() {
  Node::onEnterTransitionFinish();
  for (const auto& d : decor_) d->onEnterTransitionFinish();
}

void Widget::onExitTransitionStart() {
  Node::onExitTransitionStart();
  for (const auto& d : decor_) d->onExitTransitionStart();
}

void Widget::onExit() {
  Node::onExit();
  for (const auto& d : decor_) d->onExit();
  // onTouchBegan refuses new touches while an id is held, so a claim left over from here would
  // block the widget when it returns.
  touchId_ = -1;
  setHighlighted(false);
}

void Widget::cleanup() {
  Node::cleanup();
  for (const auto& d : decor_) d->cleanup();
}

}  // namespace engine::ui
