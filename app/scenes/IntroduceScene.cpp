/*
 * Plays the introduction video in a player laid over the scene's layout. The constructor loads the
 * layout, wires the exit button and puts up the loading mask; the player is built only when the
 * entry transition has finished. From then on its events drive the scene: each one takes the mask
 * away, and Completed also schedules the return to the home screen.
 */
#include "app/scenes/IntroduceScene.h"

#include "app/app/Services.h"
#include "app/mgr/NativeMgr.h"
#include "app/mgr/UiMgr.h"
#include "engine/settings/Settings.h"
#include "engine/ui/VideoPlayer.h"
#include "engine/ui/Widget.h"
#include "src/config.h"

IntroduceScene::IntroduceScene() {
  loadCsbRes(kLayout);
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("Button_exit"),
                               [](engine::ui::Widget*) { UiMgr::showScene(kHomeScene); });
  // Turns over the screen while the exit button stays usable.
  showLoadingMask(0.f, true, false);
}

std::shared_ptr<BaseScene> IntroduceScene::create(const Args&) { return std::make_shared<IntroduceScene>(); }

// Fits the width first and falls back to the height. A visible 1280 x 800 gives 1140 x 641.25;
// 1280 x 600 would need the same 641.25, so it becomes 600 high and about 1066.7 wide.
engine::Size IntroduceScene::playerSize(engine::Size visible) {
  float width = visible.width - kSideMargin;
  float height = width * kVideoHeight / kVideoWidth;
  if (height > visible.height) {
    height = visible.height;
    width = visible.height * kVideoWidth / kVideoHeight;
  }
  return {width, height};
}

void IntroduceScene::onEnterTransitionFinish() {
  BaseScene::onEnterTransitionFinish();
  // player_ stays null here, so player() returns null on Windows.
  if (NativeMgr::platform() == "windows") return;
  const engine::Size visible{config::CONFIG_SCREEN_WIDTH, config::CONFIG_SCREEN_HEIGHT};
  player_ = engine::ui::createVideoPlayer();
  player_->setContentSize(playerSize(visible));
  player_->setAnchorPoint({0.5f, 0.5f});
  // At the layout's centre (the visible screen's), under the exit button.
  player_->setPosition(config::RES_SIZE_WIDTH / 2.f, config::RES_SIZE_HEIGHT / 2.f);
  player_->setKeepAspectRatioEnabled(true);
  player_->setFullScreenEnabled(false);
  player_->setVisible(true);
  // The listener is attached before the URL is set and play is called, so early events reach it
  // too.
  player_->addEventListener([this](engine::ui::VideoPlayer*, engine::ui::VideoEvent event) {
    removeLoadingMask();
    if (event == engine::ui::VideoEvent::Completed) {
      scheduleOnce([] { UiMgr::showScene(kHomeScene); }, kReturnDelay, "returnHome");
    }
  });
  field("Panel_alignLeftTop")->setLocalZOrder(2);
  csbNode()->addChild(player_, 1);
  player_->setURL(appSettings().text(engine::settings::keys::videoUrl));
  player_->play();
}
