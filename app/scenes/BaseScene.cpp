#include "app/scenes/BaseScene.h"

#include <algorithm>

#include "app/app/FittedLayout.h"
#include "app/app/MyApp.h"
#include "app/mgr/SkeletonAnimMgr.h"
#include "app/mgr/UiMgr.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"
#include "src/config.h"

namespace {

constexpr const char* kMaskAnimation = "jz_donghua";

void placeMaskAnimation(engine::Node& display) {
  display.setPosition(640.f, 400.f - UiMgr::getOffsetY());
  display.setScale(UiMgr::getScaleH());
}

void addMaskAnimation(engine::Node& mask) {
  SkeletonAnimMgr::loadData("jz_donghua/jz_donghua_ske.json", "jz_donghua/jz_donghua_tex.json", kMaskAnimation);
  auto display = SkeletonAnimMgr::buildArmatureDisplay(kMaskAnimation, kMaskAnimation);
  if (!display) return;
  display->setName(kMaskAnimation);
  placeMaskAnimation(*display);
  mask.addChild(display);
  SkeletonAnimMgr::playAnimation(display, "start0", {}, 0);
}

}  // namespace

BaseScene::BaseScene() = default;

void BaseScene::loadCsbRes(const std::string& csbFile) {
  scheduler_ = &engine::Director::instance().getScheduler();
  csbNode_ = attachFittedLayout(*this, csbFile, fields_);
  layoutRoots_.push_back(csbNode_);
}

void BaseScene::refitScreen() {
  for (const auto& weak : layoutRoots_)
    if (auto root = weak.lock(); root && root->getParent() == this) centreFittedLayout(*root);
  UiMgr::doFit(fields_);
  if (auto mask = theApp().loadingMask.lock(); mask && mask->getParent() == this)
    if (engine::Node* display = mask->getChildByName(kMaskAnimation)) placeMaskAnimation(*display);
}

void BaseScene::showLoadingMask(float opacity, bool donghuaVisible, bool touchEnabled) {
  removeLoadingMask();
  auto mask = engine::ui::Layout::create();
  mask->setName("loadingMask");
  mask->setContentSize(config::designSize());
  mask->setAnchorPoint({0.5f, 0.5f});
  mask->setPosition(config::RES_SIZE_WIDTH / 2.f, config::RES_SIZE_HEIGHT / 2.f);
  mask->setBackgroundColorType(engine::ui::Layout::BackgroundType::Gradient);
  mask->setBackgroundColor(engine::Color3B::BLACK, engine::Color3B::BLACK);
  mask->setBackgroundColorOpacity(static_cast<std::uint8_t>(std::clamp(opacity, 0.f, 255.f)));
  mask->setTouchEnabled(touchEnabled);
  addChild(mask, kLoadingMaskZOrder);
  if (donghuaVisible) addMaskAnimation(*mask);
  theApp().loadingMask = mask;
}

void BaseScene::removeLoadingMask() { theApp().removeLoadingMask(); }
