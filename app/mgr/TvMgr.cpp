/*
 * Moves the remote-control focus from node to node and draws it. showTvFocusSign is the centre: it
 * gives the previous node its normal look, marks the new one with its own sign, a button texture
 * or the shared frame, and records it as current. getNextFocusNodeByDirection only looks up a
 * neighbour, so the caller has to pass it to showTvFocusSign to move the focus. Nodes are held by
 * weak pointers, so the getters return null once a node is gone. The frame is the exception: one
 * owned sprite that is moved between parents.
 */
#include "app/mgr/TvMgr.h"

#include "engine/render/Scale9Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"

namespace TvMgr {
namespace {

constexpr int kFrameZOrder = 9999;
constexpr float kFramePadding = 15.f;
constexpr float kPulseGrowth = 12.f;

// The name outlives the node: once the node is destroyed, getSceneLastNodeName still answers while
// getSceneLastNode returns null.
struct SceneFocus {
  std::string nodeName;
  std::weak_ptr<engine::Node> node;
};

struct State {
  engine::Scale9SpritePtr frame;
  std::weak_ptr<engine::Node> curFocusNode;
  bool frameAttached = false;
  std::weak_ptr<engine::Node> downFocusNode;
  std::weak_ptr<engine::Node> curSceneFocusNode;
  std::weak_ptr<engine::Node> lastLayerFocusNode;
  std::map<std::string, SceneFocus> scenesLastNode;
  std::map<std::string, std::weak_ptr<engine::Node>> uiFocusNodes;
  std::map<std::string, KeyTimes> keys;
};

// Never destroyed: it holds a node, which must not outlive the engine's
// own singletons at exit.
State& state() {
  static State* s = new State;
  return *s;
}

engine::Scale9SpritePtr makeFrame() {
  auto frame = engine::Scale9Sprite::create("common/TVSelected.png");
  frame->setAnchorPoint({0.5f, 0.5f});
  frame->setContentSize({100.f, 100.f});
  return frame;
}

// Created on first use, so the focus functions also work before reset has been called.
engine::Scale9Sprite& frame() {
  auto& s = state();
  if (!s.frame) s.frame = makeFrame();
  return *s.frame;
}

// The stored type must match T exactly. A string literal stored where std::string is expected
// gives null here, as if the property were not set, and no exception.
template <typename T>
const T* property(const engine::Node& node, const char* key) {
  const std::any* value = node.getProperty(key);
  return value ? std::any_cast<T>(value) : nullptr;
}

// A style on a node that is not a button has no effect.
void loadButtonStyle(engine::Node& node, const std::string& texture) {
  if (auto* button = dynamic_cast<engine::ui::Button*>(&node)) {
    button->loadTextures(texture, texture, texture);
  }
}

// Each step stands alone, so a node with both a sign and a style gets both undone. The scale goes
// back even if the node never grew.
void showNormalLook(engine::Node& node) {
  if (const auto* sign = property<std::weak_ptr<engine::Node>>(node, prop::selectSign)) {
    if (auto signNode = sign->lock()) signNode->setVisible(false);
  }
  if (const auto* style = property<std::string>(node, prop::normalStyle)) loadButtonStyle(node, *style);
  node.runAction(engine::make<engine::ScaleTo>(0.2f, node.getPropertyOr<float>(prop::tvMinScale, 1.f)));
}

void attachFrame(engine::Node& node) {
  auto& f = frame();
  const engine::Size content = node.getContentSize();
  engine::Vec2 centre{content.width / 2.f, content.height / 2.f};
  engine::Size size{content.width + kFramePadding, content.height + kFramePadding};
  // Without a FocusRect, a 200 x 80 node gets a 215 x 95 frame centred at (100, 40). A FocusRect's
  // size is taken as it is, with no padding added.
  if (const auto* rect = property<FocusRect>(node, prop::tvFocusRect)) {
    if (rect->centre) centre = *rect->centre;
    size = rect->size;
  }
  // The old pulse has to end first, or two endless scale actions would run on the frame at once.
  f.stopAllActions();
  // A node can have only one parent, so the frame leaves the old one before addChild. The pointer
  // in State keeps it alive in between.
  f.removeFromParent(false);
  f.setVisible(true);
  f.setScale(1.f);
  f.setContentSize(size);
  f.setPosition(centre);
  f.setOpacity(255);
  node.addChild(state().frame, kFrameZOrder);
  state().frameAttached = true;
  // Keeps the division below valid for a frame of no width.
  const float width = size.width > 0.f ? size.width : 1.f;
  // The pulse widens the frame by 12 units whatever its size: at width 215 the scale goes to 227 /
  // 215, about 1.056, and back to 1.
  f.runAction(engine::make<engine::RepeatForever>(engine::make<engine::Sequence>(
      engine::make<engine::ScaleTo>(0.4f, (width + kPulseGrowth) / width),
      engine::make<engine::ScaleTo>(0.4f, 1.f))));
}

// The first look that applies wins: sign, then button texture, then frame. A sign whose node has
// been destroyed falls through to the next.
void showFocusedLook(engine::Node& node) {
  if (const auto* sign = property<std::weak_ptr<engine::Node>>(node, prop::selectSign)) {
    if (auto signNode = sign->lock()) {
      signNode->setVisible(true);
      return;
    }
  }
  if (const auto* style = property<std::string>(node, prop::slectStyle)) {
    // The frame is only hidden and keeps its parent; attachFrame makes it visible again.
    frame().setVisible(false);
    loadButtonStyle(node, *style);
    return;
  }
  attachFrame(node);
}

}  // namespace

void reset() {
  auto& s = state();
  // Taken off its parent first, because the parent holds its own reference and would go on showing
  // the old frame.
  if (s.frame) {
    s.frame->stopAllActions();
    s.frame->removeFromParent(false);
  }
  s = State{};
  s.frame = makeFrame();
}

void showTvFocusSign(const engine::NodePtr& node) {
  // A null node leaves the current focus and its look as they were, so callers may pass a saved
  // node that no longer exists.
  if (!node) return;
  auto& s = state();
  auto previous = s.curFocusNode.lock();
  // Focusing the same node again skips the normal look, and so does a previous node that has been
  // taken off its parent.
  if (previous && previous != node && previous->getParent()) showNormalLook(*previous);
  showFocusedLook(*node);
  s.curFocusNode = node;
  if (node->getPropertyOr<bool>(prop::needScale, true)) {
    node->runAction(engine::make<engine::ScaleTo>(0.2f, node->getPropertyOr<float>(prop::tvMaxScale, 1.1f)));
  }
}

// Only the frame goes; the focused node stays current and keeps its scale.
void hideTvFocusSign() {
  auto& f = frame();
  f.stopAllActions();
  f.removeFromParent(false);
  state().frameAttached = false;
}

// Null stands for no focus, no neighbours set, none in this direction, or a neighbour that has
// been destroyed.
engine::NodePtr getNextFocusNodeByDirection(const std::string& direction) {
  auto node = state().curFocusNode.lock();
  if (!node) return nullptr;
  const auto* around = property<AroundFocus>(*node, prop::aroundFocus);
  if (!around) return nullptr;
  const auto it = around->find(direction);
  return it == around->end() ? nullptr : it->second.lock();
}

void cleaAll() {
  auto& s = state();
  s.curFocusNode.reset();
  s.downFocusNode.reset();
  // Only the counts are cleared; the press and release times of these keys stay.
  for (const char* key : {"LEFT", "RIGHT", "UP", "DOWN", "ENTER"}) s.keys[key].downTimeCnt = 0;
}

engine::NodePtr curFocusNode() { return state().curFocusNode.lock(); }

engine::Node* curFocusEffect() {
  auto& s = state();
  // The parent is checked as well as the flag, since the frame can lose its parent without
  // hideTvFocusSign being called.
  if (!s.frameAttached || !s.frame || !s.frame->getParent()) return nullptr;
  return s.frame.get();
}

engine::NodePtr downFocusNode() { return state().downFocusNode.lock(); }
void setDownFocusNode(const engine::NodePtr& node) { state().downFocusNode = node; }
engine::NodePtr curSceneFocusNode() { return state().curSceneFocusNode.lock(); }
void setCurSceneFocusNode(const engine::NodePtr& node) { state().curSceneFocusNode = node; }
engine::NodePtr lastLayerFocusNode() { return state().lastLayerFocusNode.lock(); }
void setLastLayerFocusNode(const engine::NodePtr& node) { state().lastLayerFocusNode = node; }

void updateSceneLastNode(const std::string& sceneName, const engine::NodePtr& node) {
  if (node) state().scenesLastNode[sceneName] = SceneFocus{node->getName(), node};
}

std::optional<std::string> getSceneLastNodeName(const std::string& sceneName) {
  const auto& map = state().scenesLastNode;
  const auto it = map.find(sceneName);
  if (it == map.end()) return std::nullopt;
  return it->second.nodeName;
}

engine::NodePtr getSceneLastNode(const std::string& sceneName) {
  const auto& map = state().scenesLastNode;
  const auto it = map.find(sceneName);
  return it == map.end() ? nullptr : it->second.node.lock();
}

// Unlike updateSceneLastNode, a null node is recorded here and replaces the earlier one.
void recordUiFocusNode(const std::string& name, const engine::NodePtr& node) { state().uiFocusNodes[name] = node; }

engine::NodePtr getUiFocusNode(const std::string& name) {
  const auto& map = state().uiFocusNodes;
  const auto it = map.find(name);
  return it == map.end() ? nullptr : it->second.lock();
}

void setFocusEffectVisible(bool visible) { frame().setVisible(visible); }

// An unknown key gets a fresh entry. The reference stays valid while other keys are added, as
// std::map does not move its elements, but not past a reset.
KeyTimes& keyTimes(const std::string& key) { return state().keys[key]; }

}  // namespace TvMgr
