#pragma once
// The scene-graph node.
//
// Nodes live in std::shared_ptr: create them with engine::make<T>(args...).
// A parent owns its children; the parent link is a plain back pointer.
// Anything that may outlive a node holds a std::weak_ptr (weak_from_this()).
//
// Children are kept sorted by local z-order; equal z keeps the order of
// arrival (the order of addChild, or of the last setLocalZOrder).
//
// Opacity and colour cascade by default: a node's displayed opacity/colour is
// its own multiplied by its parent's displayed value whenever the parent has
// cascading on (setCascadeOpacityEnabled / setCascadeColorEnabled).
//
// Life cycle: adding a child to a running parent runs the child's onEnter
// (and onEnterTransitionFinish when the parent's has run); removing it runs
// onExitTransitionStart and onExit, and with cleanup also cleanup(), which
// stops its actions, timers and event listeners for good. Overrides of the
// hooks must call the base version.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Renderer;
class Action;
class Node;
using NodePtr = std::shared_ptr<Node>;
using ActionPtr = std::shared_ptr<Action>;

// The one creation idiom for nodes, actions and everything shared.
template <typename T, typename... Args>
std::shared_ptr<T> make(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

class Node : public std::enable_shared_from_this<Node> {
 public:
  static constexpr int kInvalidTag = -1;
  // Bits of the flags passed down by visit().
  static constexpr std::uint32_t kTransformDirty = 1u;

  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Name of the class, for diagnostics and class queries.
  virtual std::string_view className() const { return "Node"; }

  // --- tree ---------------------------------------------------------------
  // Throws std::invalid_argument for a null child, a child that already has a
  // parent, or a child that is this node or one of its ancestors.
  void addChild(NodePtr child);
  void addChild(NodePtr child, int localZOrder);
  void addChild(NodePtr child, int localZOrder, int tag);
  void addChild(NodePtr child, int localZOrder, const std::string& name);

  Node* getParent() const { return parent_; }
  // In drawing order: by local z, then order of arrival.
  const std::vector<NodePtr>& getChildren() const { return children_; }
  std::size_t getChildrenCount() const { return children_.size(); }
  // First direct child with that name / tag, or null.
  Node* getChildByName(std::string_view name) const;
  Node* getChildByTag(int tag) const;
  template <typename T>
  T* getChildByName(std::string_view name) const { return dynamic_cast<T*>(getChildByName(name)); }

  void removeFromParent(bool cleanup = true);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(std::string_view name, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);

  // This node as a shared pointer (null when it is not owned by one).
  NodePtr shared() { return weak_from_this().lock(); }

  // --- identity -----------------------------------------------------------
  const std::string& getName() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  int getLocalZOrder() const { return localZ_; }
  // Re-sorts the node among its siblings; it becomes the last of its z.
  void setLocalZOrder(int z);
  // Global z: nodes with a higher value come first for touches (drawing
  // backends may use it too). Default 0.
  float getGlobalZOrder() const { return globalZ_; }
  void setGlobalZOrder(float z) { globalZ_ = z; }

  // --- geometry -----------------------------------------------------------
  const Vec2& getPosition() const { return position_; }
  void setPosition(Vec2 p);
  void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
  void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }

  // Normalised (0..1) point of the content that sits at the position.
  const Vec2& getAnchorPoint() const { return anchor_; }
  void setAnchorPoint(Vec2 a);
  Vec2 getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  }
  const Size& getContentSize() const { return contentSize_; }
  virtual void setContentSize(Size s);

  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  float getScale() const { return scaleX_; }  // the x scale
  void setScaleX(float s);
  void setScaleY(float s);
  void setScale(float s);
  void setScale(float sx, float sy);

  // Degrees, clockwise.
  float getRotation() const { return rotation_; }
  void setRotation(float degrees);
  float getSkewX() const { return skewX_; }
  float getSkewY() const { return skewY_; }
  void setSkewX(float degrees);
  void setSkewY(float degrees);

  bool isVisible() const { return visible_; }
  virtual void setVisible(bool v) { visible_ = v; }

  // --- opacity and colour -------------------------------------------------
  std::uint8_t getOpacity() const { return opacity_; }
  virtual void setOpacity(std::uint8_t o);
  std::uint8_t getDisplayedOpacity() const;
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeOpacityEnabled(bool on);

  const Color3B& getColor() const { return color_; }
  virtual void setColor(Color3B c);
  Color3B getDisplayedColor() const;
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  void setCascadeColorEnabled(bool on);
  // Rises whenever any node's opacity, colour, cascading or parent changes:
  // a displayed colour worked out at one value holds while it stays.
  static std::uint64_t displayedColorEpoch() { return colorEpoch_; }

  // --- properties (free-form values by name) ------------------------------
  void setProperty(const std::string& key, std::any value);
  // Null when absent.
  const std::any* getProperty(std::string_view key) const;
  bool hasProperty(std::string_view key) const { return getProperty(key) != nullptr; }
  void removeProperty(std::string_view key);
  // The value when present and of type T, else `fallback`.
  template <typename T>
  T getPropertyOr(std::string_view key, T fallback) const {
    const std::any* v = getProperty(key);
    if (v) {
      if (const T* p = std::any_cast<T>(v)) return *p;
    }
    return fallback;
  }

  // --- transforms ---------------------------------------------------------
  const AffineTransform& getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }
  // Walks the ancestors, so it is right even before the first visit.
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
  Vec2 convertToNodeSpace(Vec2 world) const;
  Vec2 convertToWorldSpace(Vec2 local) const;
  // The same, with the anchor point as the local origin.
  Vec2 convertToNodeSpaceAR(Vec2 world) const;
  Vec2 convertToWorldSpaceAR(Vec2 local) const;
  // Content rectangle in the parent's space.
  Rect getBoundingBox() const;
  // The bounding box joined with those of all visible descendants (parent space).
  Rect getCascadeBoundingBox() const;
  // World transform as computed by the last visit.
  const AffineTransform& getWorldTransform() const { return world_; }

  // --- life cycle ---------------------------------------------------------
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onEnterTransitionFinish();
  virtual void onExitTransitionStart();
  virtual void onExit();
  // Stops actions, timers and listeners of this node and its descendants.
  virtual void cleanup();

  // --- drawing ------------------------------------------------------------
  // Skips invisible nodes; computes the world transform; visits children with
  // z < 0, draws itself, then visits the rest. A null renderer computes the
  // transforms and draws nothing.
  virtual void visit(Renderer* renderer, const AffineTransform& parentTransform,
                     std::uint32_t parentFlags);
  // Draws the node's own content (nothing for a plain node).
  virtual void draw(Renderer& renderer, const AffineTransform& world);

  // --- scheduling (node-bound: counts while running, dies at cleanup) ------
  // repeat: how many times it fires after the first (kRepeatForever: no end).
  void schedule(std::function<void(float)> callback, float interval, const std::string& key);
  void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void scheduleOnce(std::function<void()> callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // Calls update(dt) every frame, lower priority first.
  void scheduleUpdate(int priority = 0);
  void unscheduleUpdate();
  virtual void update(float dt);

  // --- actions ------------------------------------------------------------
  ActionPtr runAction(ActionPtr action);
  void stopAction(const ActionPtr& action);
  void stopActionByTag(int tag);
  void stopAllActions();
  ActionPtr getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;

  // Pauses / resumes this node's timers, actions and event listeners.
  void pause();
  void resume();
  bool isPaused() const { return paused_; }

  // Called with every node at its cleanup and at its destruction (listener
  // systems use it to drop what is bound to the node).
  using CleanupObserver = std::function<void(Node*)>;
  static int addCleanupObserver(CleanupObserver observer);
  static void removeCleanupObserver(int id);

 protected:
  // Computes world_ from the parent's transform; returns the flags to pass on.
  std::uint32_t processParentFlags(const AffineTransform& parentTransform, std::uint32_t parentFlags);
  void markTransformDirty() { transformDirty_ = true; }

 private:
  void insertChild(NodePtr child, int z);
  void detachChild(std::size_t index, bool cleanup);
  void releaseBindings();

  Node* parent_ = nullptr;
  std::vector<NodePtr> children_;
  std::string name_;
  int tag_ = kInvalidTag;
  int localZ_ = 0;
  float globalZ_ = 0.f;
  std::uint64_t arrival_ = 0;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1.f, scaleY_ = 1.f;
  float rotation_ = 0.f;
  float skewX_ = 0.f, skewY_ = 0.f;
  bool visible_ = true;

  std::uint8_t opacity_ = 255;
  Color3B color_ = Color3B::WHITE;
  bool cascadeOpacity_ = true;
  bool cascadeColor_ = true;

  bool running_ = false;
  bool transitionFinished_ = false;
  bool paused_ = false;

  mutable AffineTransform local_;
  mutable bool transformDirty_ = true;
  AffineTransform world_;

  std::unique_ptr<std::unordered_map<std::string, std::any>> properties_;

  static inline std::uint64_t colorEpoch_ = 1;
};

}  // namespace engine
