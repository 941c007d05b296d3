#pragma once
// Remote-control focus: the focused node, the focus frame drawn on it, the
// focus saved around scene changes and popups, and the per-key press
// bookkeeping the scene base's key handlers use.
//
// A screen makes a node a focus target by setting node properties under the
// names in TvMgr::prop, with the value types given there.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app/SceneRegistry.h"
#include "engine/scene/Node.h"

namespace TvMgr {

namespace prop {
// std::map<std::string, std::weak_ptr<engine::Node>>: "LEFT", "RIGHT", "UP",
// "DOWN" to the neighbour in that direction.
inline constexpr const char* aroundFocus = "aroundFocus";
// std::weak_ptr<engine::Node>: shown while focused, in place of the frame.
inline constexpr const char* selectSign = "selectSign";
// std::string: button textures for the focused and the normal look.
inline constexpr const char* slectStyle = "slectStyle";
inline constexpr const char* normalStyle = "normalStyle";
// FocusRect: frame centre and size in the node's space.
inline constexpr const char* tvFocusRect = "tvFocusRect";
// float: scale while focused (1.1) and after losing the focus (1).
inline constexpr const char* tvMaxScale = "tvMaxScale";
inline constexpr const char* tvMinScale = "tvMinScale";
// bool: false keeps the node from growing when focused.
inline constexpr const char* needScale = "needScale";
// std::function<void(const std::string& key)> and std::vector<std::string>
// (default: all four directions).
inline constexpr const char* longPressDirecKeyHandler = "longPressDirecKeyHandler";
inline constexpr const char* longPressDirecKeys = "longPressDirecKeys";
// std::function<void()>.
inline constexpr const char* longPressEnterHandler = "longPressEnterHandler";
// std::function<void(engine::Node*)>: every UP press while focused.
inline constexpr const char* upHandler = "upHandler";
// std::function<void(const Args&)> and Args: what ENTER calls (set by
// UiMgr::addTouchEventListener).
inline constexpr const char* clickHandler = "clickHandler";
inline constexpr const char* clickHandlerParams = "clickHandlerParams";
}  // namespace prop

struct FocusRect {
  std::optional<engine::Vec2> centre;  // default: the middle of the node
  engine::Size size;
};

using AroundFocus = std::map<std::string, std::weak_ptr<engine::Node>>;
using DirectionHandler = std::function<void(const std::string& key)>;
using ClickHandler = std::function<void(const Args& params)>;

// Press bookkeeping of one key name (game-clock seconds).
struct KeyTimes {
  std::optional<double> downTime;
  std::optional<double> upTime;  // cleared by a press
  int downTimeCnt = 0;           // press events since the last release
};

// Fresh state and a fresh focus frame ("common/TVSelected.png", 100 x 100).
void reset();

void showTvFocusSign(const engine::NodePtr& node);
void hideTvFocusSign();
engine::NodePtr getNextFocusNodeByDirection(const std::string& direction);
// Forgets the focused and the pressed node and the press counts of the
// direction keys and ENTER; the frame and the saved focus stay.
void cleaAll();

engine::NodePtr curFocusNode();
engine::Node* curFocusEffect();
engine::NodePtr downFocusNode();
void setDownFocusNode(const engine::NodePtr& node);

// Focus saved by popLayer (the scene's, or the last popup's).
engine::NodePtr curSceneFocusNode();
void setCurSceneFocusNode(const engine::NodePtr& node);
engine::NodePtr lastLayerFocusNode();
void setLastLayerFocusNode(const engine::NodePtr& node);

// The focus a scene had when it was left; a null node records nothing.
void updateSceneLastNode(const std::string& sceneName, const engine::NodePtr& node);
std::optional<std::string> getSceneLastNodeName(const std::string& sceneName);
engine::NodePtr getSceneLastNode(const std::string& sceneName);

void recordUiFocusNode(const std::string& name, const engine::NodePtr& node);
engine::NodePtr getUiFocusNode(const std::string& name);
void setFocusEffectVisible(bool visible);

KeyTimes& keyTimes(const std::string& key);

}  // namespace TvMgr
