/*
 * Builds a full-screen loading cover: a gradient background with a looping skeleton animation
 * centred on it. All the work is done in the constructor, from the files and names in the given
 * Animation; start, doFadeOut and playOutAnction have empty bodies.
 */
#include "app/component/LoadingOverlay.h"

#include <algorithm>

#include "app/mgr/SkeletonAnimMgr.h"
#include "src/config.h"

LoadingOverlay::LoadingOverlay(const Animation& animation) {
  const engine::Size visible = config::visibleSize();
  const engine::Vec2 centre{visible.width / 2.f, visible.height / 2.f};
  setContentSize(visible);

  background_ = engine::ui::Layout::create();
  background_->setName("background");
  // Takes the larger value on each axis, so the background covers the visible screen and is never
  // smaller than the resource size. With a resource width of 1000 and a visible width of 1200, it
  // is 1200 wide.
  background_->setContentSize({std::max(visible.width, config::RES_SIZE_WIDTH),
                               std::max(visible.height, config::RES_SIZE_HEIGHT)});
  background_->setAnchorPoint({0.5f, 0.5f});
  background_->setPosition(centre);
  background_->setBackgroundColorType(BackgroundType::Gradient);
  background_->setBackgroundColor(kTopColor, kBottomColor);
  background_->setBackgroundColorVector({0.f, -1.f});
  background_->setBackgroundColorOpacity(255);
  background_->setTouchEnabled(true);
  addChild(background_);

  // The data is loaded under dataName first, because buildArmatureDisplay looks it up by that
  // name.
  SkeletonAnimMgr::loadData(animation.skeletonFile, animation.atlasFile, animation.dataName);
  display_ = SkeletonAnimMgr::buildArmatureDisplay(animation.armature, animation.dataName);
  // Without a display the overlay is still usable as a plain background; display_ stays null, so
  // later code has to test it.
  if (!display_) return;
  display_->setName(animation.armature);
  display_->setPosition(centre);
  addChild(display_);
  SkeletonAnimMgr::playAnimation(display_, kLoop, {}, 0);
}

void LoadingOverlay::start(std::function<void()>, bool) {}

void LoadingOverlay::doFadeOut(std::function<void()>) {}

void LoadingOverlay::playOutAnction() {}
