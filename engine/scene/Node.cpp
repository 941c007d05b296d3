/*
 * Implements the scene tree: ownership and order of children, cached transforms, cascading colour,
 * life-cycle hooks and the binding of timers and actions to a node. Geometry setters only mark the
 * local transform dirty; it is rebuilt on the next read, and visit() combines it with the parent's
 * on the way down. Hooks may change the tree while it is being walked, so the life-cycle methods
 * loop over a copy of the child list and check each child's parent again. Timers and actions live
 * in the Director's scheduler and action manager under the node's address, so they have to be
 * released before the node is gone.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Action.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// Shared by all nodes and raised without a lock, so nodes have to be created and inserted on one
// thread.
std::uint64_t g_arrival = 0;

struct Observers {
  int next = 1;
  std::vector<std::pair<int, Node::CleanupObserver>> list;
};
// Never destroyed: nodes may die during static destruction.
Observers& observers() {
  static Observers* o = new Observers;
  return *o;
}

void notifyObservers(Node* node) {
  auto& list = observers().list;
  // Goes by index and reads the size again each time, because an observer may add another one and
  // make the vector reallocate. The added one is then called in this same round.
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto fn = list[i].second;  // the list may change during the call
    fn(node);
  }
}

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

}  // namespace

// The id is the only handle for removal, since std::function objects cannot be compared with each
// other.
int Node::addCleanupObserver(CleanupObserver observer) {
  Observers& o = observers();
  int id = o.next++;
  o.list.emplace_back(id, std::move(observer));
  return id;
}

void Node::removeCleanupObserver(int id) {
  auto& list = observers().list;
  std::erase_if(list, [id](const auto& e) { return e.first == id; });
}

Node::Node() : arrival_(++g_arrival) {}

Node::~Node() {
  // Children that are also owned elsewhere survive and lose this node's share of their displayed
  // colour, so cached colours must expire.
  if (!children_.empty()) ++colorEpoch_;
  // A surviving child would otherwise keep a pointer to a destroyed parent.
  for (auto& child : children_) child->parent_ = nullptr;
  // Derived parts are already destroyed here, so observers see a plain Node: className() gives
  // "Node" and shared() gives null.
  releaseBindings();
}

// Reached from cleanup() and again from the destructor, so observers must accept the same node
// twice. They are told even when there is no Director.
void Node::releaseBindings() {
  if (Director* d = Director::current()) {
    d->getScheduler().unscheduleAllForTarget(this);
    d->getActionManager().removeAllActionsFromTarget(this);
  }
  notifyObservers(this);
}

// --- tree -------------------------------------------------------------------

void Node::addChild(NodePtr child) { addChild(std::move(child), 0); }

void Node::addChild(NodePtr child, int localZOrder, int tag) {
  // Set before the child is attached, so its onEnter() can already read the tag. A null child is
  // passed on for the main overload to reject.
  if (child) child->setTag(tag);
  addChild(std::move(child), localZOrder);
}

void Node::addChild(NodePtr child, int localZOrder, const std::string& name) {
  if (child) child->setName(name);
  addChild(std::move(child), localZOrder);
}

void Node::addChild(NodePtr child, int localZOrder) {
  if (!child) throw std::invalid_argument("addChild: null child");
  if (child->parent_) throw std::invalid_argument("addChild: child already has a parent");
  // A cycle would make the nodes own each other forever and turn every walk up the parents into an
  // endless loop.
  for (const Node* n = this; n; n = n->parent_) {
    if (n == child.get()) throw std::invalid_argument("addChild: child is this node or an ancestor");
  }
  // child is empty after the move below, so the address is taken first.
  Node* raw = child.get();
  insertChild(std::move(child), localZOrder);
  raw->parent_ = this;
  ++colorEpoch_;
  // The local transform does not depend on the parent. The mark makes the next visit report a
  // changed transform to the whole subtree, whose world position is new.
  raw->markTransformDirty();
  if (running_) {
    raw->onEnter();
    if (transitionFinished_ && raw->parent_ == this) raw->onEnterTransitionFinish();
  }
}

void Node::insertChild(NodePtr child, int z) {
  child->localZ_ = z;
  child->arrival_ = ++g_arrival;
  // Finds the first sibling with a greater z, which puts the node after its equals: adding z 0 to
  // 0, 0, 5 gives index 2. This relies on the list being sorted already, so localZ_ of an attached
  // node may only change through setLocalZOrder().
  auto pos = std::upper_bound(children_.begin(), children_.end(), z,
                              [](int value, const NodePtr& c) { return value < c->localZ_; });
  children_.insert(pos, std::move(child));
}

void Node::setLocalZOrder(int z) {
  if (!parent_) {
    // Only recorded; a later addChild() overwrites it with its own z, which is 0 in the short
    // form.
    localZ_ = z;
    return;
  }
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const NodePtr& c) { return c.get() == this; });
  if (it == siblings.end()) return;
  // Taking the pointer out first keeps the node alive while it is in no list. No hooks run, as the
  // node never leaves its parent.
  NodePtr self = std::move(*it);
  siblings.erase(it);
  parent_->insertChild(std::move(self), z);
}

Node* Node::getChildByName(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

Node* Node::getChildByTag(int tag) const {
  for (const auto& c : children_) {
    if (c->tag_ == tag) return c.get();
  }
  return nullptr;
}

// The parent may hold the last reference, so the node can be destroyed by the time this returns.
void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

// A null pointer or a node that is not a direct child matches nothing and is ignored.
void Node::removeChild(Node* child, bool cleanup) {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == child) {
      detachChild(i, cleanup);
      return;
    }
  }
}

// Removes the first match only; other children with the same tag stay.
void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
  if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

// Works from the back, so children leave in reverse drawing order and the rest need not shift.
// Children added by a hook meanwhile are removed too.
void Node::removeAllChildren(bool cleanup) {
  while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup) {
  NodePtr child = children_[index];  // keeps it alive through its hooks
  // The exit hooks run while the child is still attached, so they can reach its parent and
  // siblings.
  if (child->running_) {
    child->onExitTransitionStart();
    child->onExit();
  }
  // Without cleanup, timers and actions stay bound, paused by onExit(), and resume when the node
  // enters a running tree again.
  if (cleanup) child->cleanup();
  // The hooks may have changed the children; find the child again.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
  // A hook may already have moved the child to another parent, whose link must stay.
  if (child->parent_ == this) child->parent_ = nullptr;
  ++colorEpoch_;
}

// --- geometry ---------------------------------------------------------------

void Node::setPosition(Vec2 p) {
  position_ = p;
  transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 a) {
  anchor_ = a;
  transformDirty_ = true;
}

void Node::setContentSize(Size s) {
  contentSize_ = s;
  // The anchor in points is the anchor times the size: at anchor 0.5, growing from 100 to 200 wide
  // moves the offset from 50 to 100.
  transformDirty_ = true;
}

void Node::setScaleX(float s) {
  scaleX_ = s;
  transformDirty_ = true;
}

void Node::setScaleY(float s) {
  scaleY_ = s;
  transformDirty_ = true;
}

void Node::setScale(float s) { setScale(s, s); }

void Node::setScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
  transformDirty_ = true;
}

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  transformDirty_ = true;
}

void Node::setSkewX(float degrees) {
  skewX_ = degrees;
  transformDirty_ = true;
}

void Node::setSkewY(float degrees) {
  skewY_ = degrees;
  transformDirty_ = true;
}

// --- opacity and colour -----------------------------------------------------

void Node::setOpacity(std::uint8_t o) {
  // Leaving the epoch alone when nothing changes keeps cached colours valible across the tree,
  // even if the same value is set every frame.
  if (o == opacity_) return;
  opacity_ = o;
  ++colorEpoch_;
}

// Affects the descendants only; this node's own displayed opacity depends on its ancestors' flags.
void Node::setCascadeOpacityEnabled(bool on) {
  if (on == cascadeOpacity_) return;
  cascadeOpacity_ = on;
  ++colorEpoch_;
}

void Node::setColor(Color3B c) {
  if (c == color_) return;
  color_ = c;
  ++colorEpoch_;
}

void Node::setCascadeColorEnabled(bool on) {
  if (on == cascadeColor_) return;
  cascadeColor_ = on;
  ++colorEpoch_;
}

std::uint8_t Node::getDisplayedOpacity() const {
  std::uint8_t value = opacity_;
  // Stops at the first ancestor that does not cascade. With root, panel and label nested and
  // cascading off at the panel, the label shows its own opacity and the root is never reached.
  for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) {
    value = mulChannel(value, p->opacity_);
  }
  return value;
}

Color3B Node::getDisplayedColor() const {
  Color3B value = color_;
  for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
    value = {mulChannel(value.r, p->color_.r), mulChannel(value.g, p->color_.g),
             mulChannel(value.b, p->color_.b)};
  }
  return value;
}

// --- properties -------------------------------------------------------------

void Node::setProperty(const std::string& key, std::any value) {
  // Created on first use, so a node without properties carries just one pointer.
  if (!properties_) properties_ = std::make_unique<std::unordered_map<std::string, std::any>>();
  (*properties_)[key] = std::move(value);
}

// The pointer leads into the map: it survives the insertion of other keys, but not the removal of
// its own key or the end of the node.
const std::any* Node::getProperty(std::string_view key) const {
  if (!properties_) return nullptr;
  auto it = properties_->find(std::string(key));
  return it == properties_->end() ? nullptr : &it->second;
}

void Node::removeProperty(std::string_view key) {
  if (properties_) properties_->erase(std::string(key));
}

// --- transforms -------------------------------------------------------------

const AffineTransform& Node::getNodeToParentTransform() const {
  // The reference is to the cache itself, so its contents change at the next rebuild; copy it to
  // keep a value.
  if (!transformDirty_) return local_;
  // translate(position) * rotate * skew * scale * translate(-anchor)
  Vec2 anchor = getAnchorPointInPoints();
  AffineTransform t;
  if (rotation_ == 0.f && skewX_ == 0.f && skewY_ == 0.f) {
    // The product written out for the plain case. Position (100, 50), size 40 by 20, anchor (0.5,
    // 0.5) and scale 2 give an anchor of (20, 10) and an offset of (60, 30).
    t = {scaleX_, 0.f, 0.f, scaleY_, position_.x - anchor.x * scaleX_, position_.y - anchor.y * scaleY_};
  } else {
    // The rightmost factor applies first: the anchor moves to the origin, so scale, skew and
    // rotation all pivot on it. A skew of 45 degrees has a tangent of about 1, and near 90 degrees
    // the values grow without bound.
    AffineTransform skew{1.f, std::tan(skewY_ * kDegToRad), std::tan(skewX_ * kDegToRad), 1.f, 0.f, 0.f};
    t = AffineTransform::translation(position_.x, position_.y) * AffineTransform::rotation(rotation_) *
        skew * AffineTransform::scaling(scaleX_, scaleY_) * AffineTransform::translation(-anchor.x, -anchor.y);
  }
  local_ = t;
  transformDirty_ = false;
  return local_;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each parent goes on the left, because a point passes through the child's transform before the
  // parent's.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }

// For a node of 100 by 50 with anchor (0.5, 0.5), the world point at its position gives (0, 0)
// here and (50, 25) from convertToNodeSpace().
Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
  return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
  return convertToWorldSpace(local + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect{0.f, 0.f, contentSize_.width, contentSize_.height});
}

Rect Node::getCascadeBoundingBox() const {
  Rect box = getBoundingBox();
  const AffineTransform& toParent = getNodeToParentTransform();
  for (const auto& c : children_) {
    if (!c->visible_) continue;
    // The child's box is in this node's space, so it takes one more step up before joining; box is
    // in the parent's space from the start.
    box = box.unionWith(toParent.apply(c->getCascadeBoundingBox()));
  }
  return box;
}

std::uint32_t Node::processParentFlags(const AffineTransform& parentTransform, std::uint32_t parentFlags) {
  std::uint32_t flags = parentFlags;
  // Must be read before getNodeToParentTransform() below, which clears it. The parent's flags are
  // kept as well, so a change high up reaches every visited descendant.
  if (transformDirty_) flags |= kTransformDirty;
  // Always recomputed: a wrapping node may visit with a transform of its own.
  world_ = parentTransform * getNodeToParentTransform();
  return flags;
}

// --- life cycle -------------------------------------------------------------

void Node::onEnter() {
  // Set before the children enter, so a child added from a hook enters at once through addChild().
  // The running_ test in the loop then keeps it from entering twice.
  running_ = true;
  transitionFinished_ = false;
  resume();
  auto children = children_;
  for (auto& c : children) {
    if (c->parent_ == this && !c->running_) c->onEnter();
  }
}

void Node::onEnterTransitionFinish() {
  // Set first, so a child added by a hook from now on gets both enter hooks from addChild(); it is
  // not in the copied list, so it gets them once.
  transitionFinished_ = true;
  auto children = children_;
  for (auto& c : children) {
    if (c->parent_ == this && c->running_) c->onEnterTransitionFinish();
  }
}

void Node::onExitTransitionStart() {
  auto children = children_;
  for (auto& c : children) {
    if (c->parent_ == this) c->onExitTransitionStart();
  }
}

// The node pauses before its children do. The test of running_ skips a child that a hook has
// already taken out.
void Node::onExit() {
  pause();
  running_ = false;
  auto children = children_;
  for (auto& c : children) {
    if (c->parent_ == this && c->running_) c->onExit();
  }
}

// Does not test running_, so nodes that never entered are released too. The tree itself stays as
// it is.
void Node::cleanup() {
  releaseBindings();
  auto children = children_;
  for (auto& c : children) {
    if (c->parent_ == this) c->cleanup();
  }
}

// --- drawing ----------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, std::uint32_t parentFlags) {
  // Skips the whole subtree, whose world_ values stay as the last visit left them.
  if (!visible_) return;
  std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
  std::size_t i = 0;
  // The list is sorted by z, so negative values form its front. With z of -2, -1, 0 and 3 this
  // stops at i = 2, and the second loop continues from there after the node's own draw.
  for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->visit(renderer, world_, flags);
  if (renderer) draw(*renderer, world_);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, world_, flags);
}

void Node::draw(Renderer&, const AffineTransform&) {}

// --- scheduling -------------------------------------------------------------

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
  schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  // The key together with this node identifies the callback, so different nodes can use the same
  // key.
  Director::instance().getScheduler().schedule(std::move(callback), this, interval, repeat, delay, key);
}

void Node::scheduleOnce(std::function<void()> callback, float delay, const std::string& key) {
  Director::instance().getScheduler().scheduleOnce(std::move(callback), this, delay, key);
}

void Node::unschedule(const std::string& key) {
  // Stopping and querying use current() and do nothing without a Director, so they still work
  // during shutdown; starting something goes through instance().
  if (Director* d = Director::current()) d->getScheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
  Director* d = Director::current();
  return d && d->getScheduler().isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
  if (Director* d = Director::current()) d->getScheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate(int priority) { Director::instance().getScheduler().scheduleUpdate(this, priority); }

void Node::unscheduleUpdate() {
  if (Director* d = Director::current()) d->getScheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

// --- actions ----------------------------------------------------------------

ActionPtr Node::runAction(ActionPtr action) {
  if (!action) return action;
  // An action given to a node that is not running yet is added as paused; the resume() in
  // onEnter() sets it going.
  Director::instance().getActionManager().addAction(action, this, !running_ || paused_);
  return action;
}

void Node::stopAction(const ActionPtr& action) {
  if (Director* d = Director::current()) d->getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
  if (Director* d = Director::current()) d->getActionManager().removeActionByTag(tag, this);
}

void Node::stopAllActions() {
  if (Director* d = Director::current()) d->getActionManager().removeAllActionsFromTarget(this);
}

ActionPtr Node::getActionByTag(int tag) const {
  Director* d = Director::current();
  return d ? d->getActionManager().getActionByTag(tag, const_cast<Node*>(this)) : nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
  Director* d = Director::current();
  return d ? d->getActionManager().getNumberOfRunningActionsInTarget(const_cast<Node*>(this)) : 0;
}

// Covers this node only. A whole subtree pauses on exit because each child's onExit() makes its
// own call.
void Node::pause() {
  paused_ = true;
  if (Director* d = Director::current()) {
    d->getScheduler().pauseTarget(this);
    d->getActionManager().pauseTarget(this);
  }
}

// onEnter() calls this, so a node paused by hand before it is added runs once it enters.
void Node::resume() {
  paused_ = false;
  if (Director* d = Director::current()) {
    d->getScheduler().resumeTarget(this);
    d->getActionManager().resumeTarget(this);
  }
}

}  // namespace engine
