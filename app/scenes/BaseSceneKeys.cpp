#include <algorithm>

#include "app/app/Services.h"
#include "app/mgr/TvMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/BaseScene.h"
#include "engine/base/Clock.h"
#include "engine/input/EventDispatcher.h"
#include "engine/settings/Settings.h"

namespace {

constexpr float kWindowsLongPressDelay = 0.1f;
constexpr float kWindowsRepeatInterval = 0.3f;
constexpr int kLongPressCount = 3;

bool isDirection(const std::string& key) { return key == "LEFT" || key == "RIGHT" || key == "UP" || key == "DOWN"; }

bool onWindows() { return appSettings().platform() == "windows"; }
bool onAndroid() { return appSettings().platform() == "android"; }

template <typename T>
const T* property(const engine::Node& node, const char* key) {
  const std::any* value = node.getProperty(key);
  return value ? std::any_cast<T>(value) : nullptr;
}

// The node's direction long press, when it applies to this key.
const TvMgr::DirectionHandler* directionLongPress(const engine::Node& node, const std::string& key) {
  const auto* handler = property<TvMgr::DirectionHandler>(node, TvMgr::prop::longPressDirecKeyHandler);
  if (!handler || !*handler) return nullptr;
  if (const auto* keys = property<std::vector<std::string>>(node, TvMgr::prop::longPressDirecKeys)) {
    if (std::find(keys->begin(), keys->end(), key) == keys->end()) return nullptr;
  }
  return handler;
}

const std::function<void()>* enterLongPress(const engine::Node& node) {
  const auto* handler = property<std::function<void()>>(node, TvMgr::prop::longPressEnterHandler);
  return handler && *handler ? handler : nullptr;
}

bool isTextInput(const engine::Node& node) {
  return node.className() == "TextField" || node.className() == "EditBox";
}

}  // namespace

std::string BaseScene::keyNameFor(engine::KeyCode code) {
  using engine::KeyCode;
  switch (code) {
    case KeyCode::DpadLeft: case KeyCode::KeypadLeft: case KeyCode::Left: return "LEFT";
    case KeyCode::DpadRight: case KeyCode::KeypadRight: case KeyCode::Right: return "RIGHT";
    case KeyCode::DpadUp: case KeyCode::KeypadUp: case KeyCode::Up: return "UP";
    case KeyCode::DpadDown: case KeyCode::KeypadDown: case KeyCode::Down: return "DOWN";
    case KeyCode::KeypadHome: case KeyCode::Home: return "HOME";
    case KeyCode::Backspace: case KeyCode::Back: case KeyCode::Escape: return "BACK";
    default: return "ENTER";
  }
}

void BaseScene::addKeybordEventListener() {
  if (keyBoardListener_) return;
  keyBoardListener_ = engine::make<engine::KeyboardListener>();
  keyBoardListener_->onPressed = [this](engine::KeyCode code) { onKeyDown(keyNameFor(code)); };
  keyBoardListener_->onReleased = [this](engine::KeyCode code) { onKeyUp(keyNameFor(code)); };
  engine::EventDispatcher::instance().addKeyboardListener(keyBoardListener_, this);
}

void BaseScene::onAndroidBack() {
  if (UiMgr::isOpenedLayer()) {
    if (auto top = UiMgr::getTopLayerName()) UiMgr::closeLayer(*top);
  } else {
    backHandlerWithNoLayer();
  }
}

void BaseScene::onKeyDown(const std::string& key) {
  if (key == "BACK") onAndroidBack();

  auto& times = TvMgr::keyTimes(key);
  times.downTime = engine::clock::frameSeconds();
  times.upTime.reset();
  ++times.downTimeCnt;
  const int count = times.downTimeCnt;

  auto node = TvMgr::curFocusNode();
  if (!node) return;
  if (isDirection(key)) {
    if (directionLongPress(*node, key)) {
      if (onWindows()) {
        scheduleOnce([this, key] { doLongPressHandler(key); }, kWindowsLongPressDelay, "tvLongPress" + key);
      } else if (count == kLongPressCount) {
        doLongPressHandler(key);
      }
    } else if (count == 1 || count % 4 == 0) {
      showNextFocus(key);
    }
    if (key == "UP") {
      if (const auto* up = property<std::function<void(engine::Node*)>>(*node, TvMgr::prop::upHandler)) {
        if (*up) (*up)(node.get());
      }
    }
  } else if (key == "ENTER") {
    TvMgr::setDownFocusNode(node);
    if (enterLongPress(*node)) {
      if (onWindows()) {
        scheduleOnce([this] { doLongPressHandler("ENTER"); }, kWindowsLongPressDelay, "tvLongPressENTER");
      } else if (count == kLongPressCount) {
        doLongPressHandler("ENTER");
      }
    } else if (count == 1) {
      doFocusNodeClickHandler();
    }
  }
}

void BaseScene::onKeyUp(const std::string& key) {
  auto& times = TvMgr::keyTimes(key);
  if (onAndroid() && times.downTimeCnt < kLongPressCount) {
    if (auto node = TvMgr::curFocusNode()) {
      if (isDirection(key) && directionLongPress(*node, key)) {
        showNextFocus(key);
      } else if (key == "ENTER" && enterLongPress(*node) && node == TvMgr::downFocusNode()) {
        doFocusNodeClickHandler();
      }
    }
  }
  times.upTime = engine::clock::frameSeconds();
  times.downTimeCnt = 0;
}

void BaseScene::doLongPressHandler(const std::string& key) {
  const bool released = TvMgr::keyTimes(key).upTime.has_value();
  if (released) {
    if (key == "ENTER") {
      doFocusNodeClickHandler();
    } else {
      showNextFocus(key);
    }
    return;
  }
  auto node = TvMgr::curFocusNode();
  if (!node) return;
  if (key == "ENTER") {
    if (const auto* handler = enterLongPress(*node)) (*handler)();
  } else if (const auto* handler = directionLongPress(*node, key)) {
    (*handler)(key);
  }
}

engine::NodePtr BaseScene::getNextFocusNode(const std::string&) { return nullptr; }

void BaseScene::showNextFocus(const std::string& key) {
  auto target = getNextFocusNode(key);
  if (!target) target = TvMgr::getNextFocusNodeByDirection(key);
  if (!target) return;
  if (isTextInput(*target)) target->setProperty(TvMgr::prop::longPressEnterHandler, std::function<void()>([] {}));
  TvMgr::showTvFocusSign(target);
  if (onWindows()) startWindowsRepeat(key);
}

void BaseScene::startWindowsRepeat(const std::string& key) {
  scheduleOnce(
      [this, key] {
        const auto& times = TvMgr::keyTimes(key);
        if (times.downTime && !times.upTime) showNextFocus(key);
      },
      kWindowsRepeatInterval, "tvRepeat" + key);
}

void BaseScene::doFocusNodeClickHandler() {
  auto node = TvMgr::curFocusNode();
  if (!node) return;
  const auto* handler = property<TvMgr::ClickHandler>(*node, TvMgr::prop::clickHandler);
  if (!handler || !*handler) return;
  const auto* params = property<Args>(*node, TvMgr::prop::clickHandlerParams);
  (*handler)(params ? *params : Args{});
}
