#pragma once
// Scenes and popups by name, the registry of open popups, the shared button
// functions and the screen fitting of layouts.
//
// There is no scene stack: every scene change builds the named scene anew
// and drops the old one with its popups. Popups get a layer index that rises
// from 1 after each scene change; the back key closes the highest.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app/SceneRegistry.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
struct ScreenFit;
}
namespace engine::ui {
class Button;
class ListView;
class Widget;
}  // namespace engine::ui

class BaseLayer;
class LayoutFields;

namespace UiMgr {

// Forgets the scene names and the popup registry (as at start-up).
void reset();

// Shows the scene of that name, built now with `args`; the engine swaps it
// in at its next frame. An unknown name is an error raised before anything
// is cleared.
void showScene(const std::string& sceneName, const Args& args = {});
// Opens the popup of that name on the running scene and returns it. An
// unknown name is an error raised before anything changes.
std::shared_ptr<BaseLayer> popLayer(const std::string& viewName, const Args& args = {});
// Closes the popup registered under the name, if any.
void closeLayer(const std::string& viewName);
bool isOpenedLayer();
// The names of the open popups (in name order).
std::vector<std::string> openLayerNames();
std::optional<std::string> getTopLayerName();
std::shared_ptr<BaseLayer> getLayerByName(const std::string& viewName);
// popLayer("DialogLayer", {msg, confirm, cancel, close}).
std::shared_ptr<BaseLayer> showDialog(const std::string& msg = {}, Callback confirmCallback = {},
                                      Callback cancleCallback = {}, Callback closeCallback = {});

const std::string& curSceneName();
std::optional<std::string> lastSceneName();
bool isShowedScene();
// The index the next popup gets.
int layerIndex();

// --- buttons --------------------------------------------------------------
using ClickCallback = std::function<void(engine::ui::Widget* sender)>;
inline constexpr const char* kClickSound = "sound/clickBtn.ogg";

// Click sound when the touch goes down, the callback when it ends on the
// button, press zoom (0.1) unless beZoomScale is false. Also sets the
// button's ENTER handler for the remote control. A null button is ignored.
void addTouchEventListener(engine::ui::Widget* btnNode, ClickCallback clickCallback, bool beZoomScale = true);
// The squash-and-stretch bounce (0.21 s, or 0.7 s cycles for ever).
void playBtnClickEffect(engine::Node* sender, std::function<void()> callback = {}, bool isForever = false);
// An invisible tap zone of (width, height) centred at (x, y) in the parent;
// with showArea a translucent green fill shows it.
std::shared_ptr<engine::ui::Button> createNullBotton(engine::Node* parent, float width, float height, float x = 0.f,
                                                     float y = 0.f, bool showArea = false);
engine::Vec2 convertSpace(const engine::Node* parent, engine::Vec2 pos, const engine::Node* parent2);
// Scroll position in percent; 0 for a list that cannot scroll.
float getListViewPercent(const engine::ui::ListView* listView, float offset = 0.f);

// --- screen fitting ---------------------------------------------------------
enum AlignPosition {
  kAlignCenter = 1,
  kAlignLeftTop,
  kAlignCenterTop,
  kAlignRightTop,
  kAlignCenterLeft,
  kAlignCenterRight,
  kAlignBottomLeft,
  kAlignBottomRight,
  kAlignBottomCenter,
};

// Places the alignment panels among the owner's fields.
void doFit(const LayoutFields& owner);
// After the screen was fitted anew: the running scene and its open popups
// place their layouts and alignment panels again.
void refitScreens();
// Takes a new fitting of the frame (at start-up and after each resize): the
// visible size, then refitScreens.
void adoptScreenFit(const engine::ScreenFit& fit);
void align(engine::Node* node, int alignPosition, float offsetx = 0.f, float offsety = 0.f);
void unequalRatioFilling(engine::Node* parent);
float getScaleH();
float getOffsetY();
float getOffsetX();
void fitListView(engine::ui::ListView* listView);

}  // namespace UiMgr
