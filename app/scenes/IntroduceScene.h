#pragma once
// The introduction video (Android): the video of the setting videoUrl in a
// player centred on the visible screen, 140 design pixels narrower than it
// and 16:9 (or the screen's height, when that is less), under a transparent
// turning loading animation that the player's first event removes. The exit
// button goes home at once; 2 s after the video has ended the home screen
// follows by itself. No player on Windows.
#include <memory>

#include "app/app/SceneRegistry.h"
#include "app/scenes/BaseScene.h"
#include "engine/base/Geometry.h"

namespace engine::ui {
class VideoPlayer;
}

class IntroduceScene : public BaseScene {
 public:
  static constexpr const char* kLayout = "mainscene/IntroduceScene";
  static constexpr const char* kHomeScene = "MainScene";
  static constexpr float kVideoWidth = 1024.f;
  static constexpr float kVideoHeight = 576.f;
  static constexpr float kSideMargin = 140.f;
  static constexpr float kReturnDelay = 2.f;

  IntroduceScene();
  static std::shared_ptr<BaseScene> create(const Args& args);
  std::string_view className() const override { return "IntroduceScene"; }

  void onEnterTransitionFinish() override;

  // The player's size for a visible size in design units.
  static engine::Size playerSize(engine::Size visible);
  engine::ui::VideoPlayer* player() const { return player_.get(); }

 private:
  std::shared_ptr<engine::ui::VideoPlayer> player_;
};
