/*
 * Runs a popup from its mask to its removal. loadCsbRes() attaches the layout invisibly and
 * schedules pop(), which grows it into view; doClose() shrinks it while the mask fades, and the
 * end of the fade calls onCloseHandler(). A popup that loaded no layout has a null csbNode_ and
 * still closes, because the mask drives the ending.
 */
#include "app/views/BaseLayer.h"

#include "app/app/FittedLayout.h"
#include "app/mgr/UiMgr.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "src/config.h"

BaseLayer::BaseLayer() {
  maskLayer_ = engine::ui::Layout::create();
  maskLayer_->setContentSize(config::visibleSize());
  maskLayer_->setBackgroundColorType(engine::ui::Layout::BackgroundType::Solid);
  maskLayer_->setBackgroundColor(engine::Color3B::BLACK);
  maskLayer_->setOpacity(kMaskOpacity);
  maskLayer_->setTouchEnabled(true);
  addChild(maskLayer_);
}

void BaseLayer::loadCsbRes(const std::string& csbFile) {
  scheduler_ = &engine::Director::instance().getScheduler();
  csbNode_ = attachFittedLayout(*this, csbFile, fields_);
  csbNode_->setOpacity(0);
  scheduleOnce([this] { pop(); }, kPopDelay, "BaseLayer.pop");
}

void BaseLayer::refitScreen() {
  maskLayer_->setContentSize(config::visibleSize());
  if (!csbNode_) return;
  centreFittedLayout(*csbNode_);
  UiMgr::doFit(fields_);
}

void BaseLayer::pop(float fitScaleX, float fitScaleY) {
  if (!csbNode_) return;
  // Starts at half the target size, so a fit scale of 1 grows from 0.5 to 1.
  csbNode_->setScale(fitScaleX / 2.f, fitScaleY / 2.f);
  csbNode_->setOpacity(255);
  csbNode_->runAction(
      engine::make<engine::EaseBackOut>(engine::make<engine::ScaleTo>(kAnimationTime, fitScaleX, fitScaleY)));
}

void BaseLayer::doClose() {
  if (closing_) return;
  closing_ = true;
  // A close within the first 0.1 s would otherwise be followed by pop(), bringing the layout back
  // into view.
  unschedule("BaseLayer.pop");
  if (csbNode_) {
    csbNode_->stopAllActions();
    csbNode_->runAction(engine::make<engine::EaseBackIn>(engine::make<engine::ScaleTo>(kAnimationTime, 0.f)));
  }
  // The mask belongs to the popup and holds this action, so a strong pointer would keep the popup
  // alive through its own child.
  std::weak_ptr<engine::Node> weak = weak_from_this();
  maskLayer_->runAction(engine::make<engine::Sequence>(
      engine::make<engine::FadeOut>(kAnimationTime), engine::make<engine::CallFunc>([weak] {
        // Held for the call: the removal drops the scene's reference.
        if (auto self = std::static_pointer_cast<BaseLayer>(weak.lock())) self->onCloseHandler();
      })));
}

void BaseLayer::onCloseHandler() { removeFromParent(true); }

void BaseLayer::closeSelf() {
  if (closing_) return;
  // The name may belong to a newer popup by now, and closing by name would then hit that one.
  if (!layerName.empty() && UiMgr::getLayerByName(layerName).get() == this) {
    UiMgr::closeLayer(layerName);
  } else if (getParent()) {
    doClose();
  }
}
