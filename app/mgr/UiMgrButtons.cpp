#include "app/mgr/AudioMgr.h"
#include "app/mgr/TvMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/utils/GameUtils.h"
#include "engine/render/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

namespace UiMgr {

void addTouchEventListener(engine::ui::Widget* btnNode, ClickCallback clickCallback, bool beZoomScale) {
  if (!btnNode) return;
  using engine::ui::TouchEventType;
  auto clickHandler = [clickCallback](engine::ui::Widget* sender, TouchEventType type) {
    switch (type) {
      case TouchEventType::Began:
        AudioMgr::playEffect(kClickSound);
        break;
      case TouchEventType::Ended:
        if (clickCallback) clickCallback(sender);
        break;
      case TouchEventType::Moved:
      case TouchEventType::Canceled:
        break;
    }
  };
  // ENTER on the focused button: the release action, with the button as sender.
  btnNode->setProperty(TvMgr::prop::clickHandler, TvMgr::ClickHandler([clickHandler](const Args& params) {
                         auto sender = argAt<std::weak_ptr<engine::Node>>(params, 0).lock();
                         clickHandler(dynamic_cast<engine::ui::Widget*>(sender.get()), TouchEventType::Ended);
                       }));
  btnNode->setProperty(TvMgr::prop::clickHandlerParams, Args{std::weak_ptr<engine::Node>(btnNode->weak_from_this())});
  btnNode->addTouchEventListener(clickHandler);
  if (beZoomScale) {
    if (auto* button = dynamic_cast<engine::ui::Button*>(btnNode)) {
      button->setPressedActionEnabled(true);
      button->setZoomScale(0.1f);
    }
  }
}

void playBtnClickEffect(engine::Node* sender, std::function<void()> callback, bool isForever) {
  GameUtils::playBtnClickEffect(sender, std::move(callback), isForever);
}

std::shared_ptr<engine::ui::Button> createNullBotton(engine::Node* parent, float width, float height, float x, float y,
                                                     bool showArea) {
  auto button = engine::ui::Button::create();
  button->ignoreContentAdaptWithSize(false);
  button->setContentSize({width, height});
  button->setAnchorPoint({0.5f, 0.5f});
  button->setPosition(x, y);
  if (showArea) {
    button->addChild(engine::LayerColor::create(engine::Color4B{0, 128, 0, 128}, {width, height}));
  }
  if (parent) parent->addChild(button);
  return button;
}

engine::Vec2 convertSpace(const engine::Node* parent, engine::Vec2 pos, const engine::Node* parent2) {
  return parent2->convertToNodeSpace(parent->convertToWorldSpace(pos));
}

float getListViewPercent(const engine::ui::ListView* listView, float offset) {
  return GameUtils::getListViewPercent(listView, offset);
}

}  // namespace UiMgr
