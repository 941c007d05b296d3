#pragma once
// Base of every widget: touch handling, hit testing, enabled / bright /
// highlighted states, cloning, and "decor" nodes (the pictures and labels a
// widget draws itself, kept out of its child list).
//
// Touches: with touch enabled, a touch that begins inside the widget (in its
// node space, whatever the scale, rotation and ancestors' transforms) and
// inside every clipping ancestor (a clipping panel, a scroll view) is
// claimed. The widget is highlighted while the finger stays inside. Release
// inside sends Ended and then the click; release outside, or a touch taken
// over by a scrolling ancestor, sends Canceled. A swallowing widget (the
// default) keeps the touch from what lies below it.
//
// Touch events are also offered to the parent widgets (interceptTouchEvent),
// so a scroll view can scroll when a drag starts on one of its buttons.
//
// Decor nodes draw below the children, in the order added. They follow the
// widget's displayed colour and opacity (their own base values multiplied by
// the widget's) and its life cycle, but are not children: getChildren(),
// names and cloning never see them.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

namespace engine::ui {

class Widget;
using WidgetPtr = std::shared_ptr<Widget>;

enum class TouchEventType { Began, Moved, Ended, Canceled };

// Where a picture comes from: a file through the search paths, or a frame of
// a loaded sprite sheet.
enum class ImageSource { File, Frame };

class Widget : public Node {
 public:
  using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
  using ClickCallback = std::function<void(Widget* sender)>;

  Widget();
  static WidgetPtr create();
  std::string_view className() const override { return "Widget"; }

  // --- touch ----------------------------------------------------------------
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return swallow_; }
  // Replaces the previous callback (an empty function removes it).
  void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
  void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }
  // Offer touch events to the parent widgets (default on).
  void setPropagateTouchEvents(bool on) { propagate_ = on; }
  bool isPropagateTouchEvents() const { return propagate_; }

  // World point inside the content rectangle (node space, edges included).
  virtual bool hitTest(Vec2 worldPoint) const;
  // False when a clipping ancestor clips the world point away.
  bool isClippingParentContainsPoint(Vec2 worldPoint) const;
  // True while a touch claimed by this widget is down.
  bool isTouching() const { return touchId_ >= 0; }
  Vec2 getTouchBeganPosition() const { return touchBegan_; }
  Vec2 getTouchMovePosition() const { return touchMoved_; }
  Vec2 getTouchEndPosition() const { return touchEnded_; }

  // Called by a child widget with its touch events (see the header comment).
  // The default passes them further up.
  virtual void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch);

  // --- states ---------------------------------------------------------------
  // A disabled widget takes no touches and shows its disabled look.
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // Not bright: the disabled look.
  void setBright(bool bright);
  bool isBright() const { return bright_; }
  void setHighlighted(bool highlighted);
  bool isHighlighted() const { return highlighted_; }

  // Content size from the picture (true) or as set (false). Setting a
  // content size turns adapting off.
  virtual void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
  void setContentSize(Size size) override;

  // --- position by fractions of the parent's size ----------------------------
  // Placed at percent.x x width and percent.y x height of the parent's
  // content size now and, in a panel, again whenever the panel's size
  // changes (Layout::doLayout). setPosition alone does not clear it.
  void setPositionPercent(Vec2 percent);
  const std::optional<Vec2>& getPositionPercent() const { return positionPercent_; }
  void clearPositionPercent() { positionPercent_.reset(); }
  // Places the widget by its fractions in its parent (none: nothing).
  void applyPositionPercent();

  // --- clipping (panels and scroll views) -------------------------------------
  // A clipping widget shows its decor and children only inside its content
  // rectangle (drawn with a scissor over that rectangle's world bounds) and
  // takes touches for its descendants only there.
  virtual bool isClippingEnabled() const { return false; }

  // --- cloning --------------------------------------------------------------
  // A copy of this widget with its node properties, widget properties,
  // callbacks and widget children (other child nodes are not copied).
  WidgetPtr clone() const;

  // --- drawing and life cycle -------------------------------------------------
  void visit(Renderer* renderer, const AffineTransform& parentTransform,
             std::uint32_t parentFlags) override;
  void onEnter() override;
  void onEnterTransitionFinish() override;
  void onExitTransitionStart() override;
  void onExit() override;
  void cleanup() override;

  // Decor nodes, in drawing order.
  const std::vector<NodePtr>& getDecor() const { return decor_; }

 protected:
  // Subclasses: a fresh instance of their own type...
  virtual WidgetPtr createCloneInstance() const;
  // ...and copy their own properties from `model` (call the base first).
  virtual void copySpecialProperties(const Widget& model);
  // Children to clone; a scroll view answers with its inner content.
  virtual void cloneChildrenInto(Widget& copy) const;

  virtual void onPressStateChangedToNormal() {}
  virtual void onPressStateChangedToPressed() {}
  virtual void onPressStateChangedToDisabled() {}
  // After the content size changed.
  virtual void onSizeChanged() {}

  // Touch handlers (subclasses extend them and call the base).
  virtual bool onTouchBegan(const Touch& touch);
  virtual void onTouchMoved(const Touch& touch);
  virtual void onTouchEnded(const Touch& touch);
  virtual void onTouchCancelled(const Touch& touch);

  void propagateTouchEvent(TouchEventType type, Widget* sender, const Touch& touch);
  void fireTouchEvent(TouchEventType type);

  // Decor management: `baseColor` and `baseOpacity` are the node's own look
  // before the widget's displayed colour and opacity apply.
  void addDecor(NodePtr node, Color3B baseColor = Color3B::WHITE, std::uint8_t baseOpacity = 255);
  void removeDecor(const Node* node);
  void setDecorTint(const Node* node, Color3B baseColor, std::uint8_t baseOpacity);
  // The enabled state of the widget and its ancestor widgets.
  bool isAncestorsEnabled() const;

  // Content size change that keeps adapting to the picture.
  void setContentSizeFromPicture(Size size);

 private:
  void updateListener();
  void syncDecorTint();
  Widget* parentWidget() const;

  struct DecorTint {
    Color3B color;
    std::uint8_t opacity;
  };

  std::optional<Vec2> positionPercent_;
  bool touchEnabled_ = false;
  bool swallow_ = true;
  bool propagate_ = true;
  bool enabled_ = true;
  bool bright_ = true;
  bool highlighted_ = false;
  bool ignoreSize_ = false;
  bool hitted_ = false;
  int touchId_ = -1;
  Vec2 touchBegan_, touchMoved_, touchEnded_;
  TouchCallback touchCallback_;
  ClickCallback clickCallback_;
  TouchListenerPtr listener_;
  std::vector<NodePtr> decor_;
  std::vector<DecorTint> decorTint_;
};

}  // namespace engine::ui
