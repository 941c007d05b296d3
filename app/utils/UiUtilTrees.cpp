/*
 * Runs fades, pausing and scrolling on a node tree. The tree operations start at the given node
 * and recurse through its children. The scroll helpers work out a target position for the inner
 * container and hand it to moveScrollNode, which jumps or animates; a timed scrollBy runs its own
 * relative action instead. After a jump the callback runs before the helper returns, otherwise it
 * runs from the action sequence; a null view or node ends the call without it.
 */
#include "app/utils/UiUtilTrees.h"

#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace UiUtil {

namespace {

void fadeDescendants(Node& node, float duration, std::uint8_t opacity) {
  for (const NodePtr& child : node.getChildren()) {
    // The flag is read on the parent: when it cascades, the child already follows the parent's
    // opacity and gets no fade of its own. The recursion goes on either way, since a deeper node
    // may have cascading off.
    if (!node.isCascadeOpacityEnabled()) child->runAction(make<FadeTo>(duration, opacity));
    fadeDescendants(*child, duration, opacity);
  }
}

// The view rectangle and the scroll node.
Rect viewRect(const ui::ScrollView& view) { return {{0.f, 0.f}, view.getContentSize()}; }
Node& scrollNode(const ui::ScrollView& view) { return *view.getInnerContainer(); }

void moveScrollNode(ui::ScrollView* view, Vec2 target, float duration, std::function<void()> callback) {
  if (!view) return;
  if (duration <= 0.f) {
    view->setInnerContainerPosition(target);
    if (callback) callback();
    return;
  }
  // The callback is captured by value because the action outlives this call. It is tested before
  // use because calling an empty std::function throws.
  scrollNode(*view).runAction(make<Sequence>(make<MoveTo>(duration, target), make<CallFunc>([callback] {
    if (callback) callback();
  })));
}

}  // namespace

void fadeActionAll(Node* node, float duration, std::uint8_t opacity, std::function<void()> callback) {
  if (!node) return;
  node->runAction(make<Sequence>(make<FadeTo>(duration, opacity), make<CallFunc>([callback] {
    if (callback) callback();
  })));
  fadeDescendants(*node, duration, opacity);
}

void activeNodeRec(Node* node, bool active) {
  if (!node) {
    log::warn("activeNodeRec: no node");
    return;
  }
  if (active)
    node->resume();
  else
    node->pause();
  for (const NodePtr& child : node->getChildren()) activeNodeRec(child.get(), active);
}

void scrollToTop(ui::ScrollView* view, float duration, std::function<void()> callback) {
  if (!view) return;
  const Rect r = viewRect(*view);
  // For a view 400 high and an inner container 1000 high, y is 0 - 1000 + 400 = -600.
  const float y = r.origin.y - scrollNode(*view).getContentSize().height + r.size.height;
  moveScrollNode(view, {r.origin.x, y}, duration, std::move(callback));
}

void scrollToBottom(ui::ScrollView* view, float duration, std::function<void()> callback) {
  if (view) moveScrollNode(view, viewRect(*view).origin, duration, std::move(callback));
}

void scrollToLeft(ui::ScrollView* view, float duration, std::function<void()> callback) {
  if (view) moveScrollNode(view, viewRect(*view).origin, duration, std::move(callback));
}

void scrollToRight(ui::ScrollView* view, float duration, std::function<void()> callback) {
  if (!view) return;
  const Rect r = viewRect(*view);
  const float x = r.origin.x - scrollNode(*view).getContentSize().width + r.size.width;
  moveScrollNode(view, {x, r.origin.y}, duration, std::move(callback));
}

void scrollBy(ui::ScrollView* view, float dx, float dy, float duration, std::function<void()> callback) {
  if (!view) return;
  Node& inner = scrollNode(*view);
  // A jump needs an absolute target, so the offset is added to the present position; the timed
  // MoveBy below takes the offset as it is.
  if (duration <= 0.f) return moveScrollNode(view, inner.getPosition() + Vec2{dx, dy}, 0.f, std::move(callback));
  inner.runAction(make<Sequence>(make<MoveBy>(duration, Vec2{dx, dy}), make<CallFunc>([callback] {
    if (callback) callback();
  })));
}

void scrollTo(ui::ScrollView* view, std::optional<float> x, std::optional<float> y, float duration,
              std::function<void()> callback) {
  if (!view) return;
  // Read once, at the call: at (-40, -200) with only y = -100 given, the target is (-40, -100).
  const Vec2 now = scrollNode(*view).getPosition();
  moveScrollNode(view, {x.value_or(now.x), y.value_or(now.y)}, duration, std::move(callback));
}

}  // namespace UiUtil
