#pragma once
// The start-up scene: the launch animation and jingles while the start report
// and the activity query go out; after 5 s the network check (without a
// network, a retry panel), the hot update when HOT_UPDATE is set (with a
// progress panel), the reload of the managers, the player restored from
// local storage, the token login when a token is held, then the home screen.
#include <string>

#include "app/app/SceneRegistry.h"
#include "app/scenes/BaseScene.h"
#include "engine/skeleton/ArmatureDisplay.h"

namespace engine::ui {
class Widget;
}

class LoadingScene : public BaseScene {
 public:
  static constexpr const char* kLayout = "loadingscene/LoadingScene";
  static constexpr const char* kHomeScene = "MainScene";
  static constexpr float kNetworkCheckDelay = 5.f;

  LoadingScene();
  // Takes no arguments.
  static std::shared_ptr<BaseScene> create(const Args& args);
  std::string_view className() const override { return "LoadingScene"; }

  void onEnterTransitionFinish() override;

  // The network check and what follows it.
  void agreedHandler();
  // Shows "launch", "noNetwork" or "progress" and hides the other two.
  void showPanel(const std::string& panelName);
  void onClickRetryBtn(engine::ui::Widget* sender);
  // Runs the hot update and shows its progress.
  void doUpdate();
  // Drops the managers' state and loads them anew.
  void reloadMoudle();
  // Restores the player and opens the home screen.
  void initData();
  // Clears app.updater, then reloadMoudle and initData; runs once.
  void startup();
  void backHandlerWithNoLayer() override;

  const std::string& curPanelName() const { return curPanelName_; }
  const engine::skeleton::ArmatureDisplayPtr& qidongye() const { return qidongye_; }
  const engine::skeleton::ArmatureDisplayPtr& jz_donghua() const { return jz_donghua_; }

  // The progress in whole percent, 0 to 100; 0 for a total of 0.
  static int progressPercent(long long total, long long received);

 private:
  void playLaunchAnimation();
  void onUpdateResult(int code, long long param1, long long param2);
  void showProgress(long long total, long long received);
  void goOn();

  std::string curPanelName_;
  engine::skeleton::ArmatureDisplayPtr qidongye_;
  engine::skeleton::ArmatureDisplayPtr jz_donghua_;
  bool startedUp_ = false;
};
