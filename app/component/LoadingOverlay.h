#pragma once
// A full-screen overlay for a scene to lay over itself while it loads or
// waits: an opaque light gradient panel that takes every tap, with a looping
// skeletal animation in the middle. The caller adds it to its scene and
// removes it when the wait is over; Transit and Waiting differ only in the
// animation.
//
// The panel covers the visible screen: at least the visible size (1280 x 800
// at the least), centred on the visible screen, as is the animation.
#include <functional>
#include <memory>
#include <string>

#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/ui/Layout.h"

class LoadingOverlay : public engine::ui::Layout {
 public:
  static constexpr engine::Color3B kTopColor{255, 255, 255};
  static constexpr engine::Color3B kBottomColor{207, 229, 250};
  static constexpr const char* kLoop = "start0";

  struct Animation {
    std::string skeletonFile;  // in the animation folder
    std::string atlasFile;
    std::string dataName;
    std::string armature;
  };

  explicit LoadingOverlay(const Animation& animation);
  std::string_view className() const override { return "LoadingOverlay"; }

  // Hooks of a caller's show and hide sequence: they do nothing and call
  // nothing, not even the callbacks given; the caller removes the overlay.
  void start(std::function<void()> closeCallback, bool playSound);
  void doFadeOut(std::function<void()> callback);
  void playOutAnction();

  engine::ui::Layout* background() const { return background_.get(); }

 protected:
  // Null when the animation data could not be loaded (reported).
  const engine::skeleton::ArmatureDisplayPtr& display() const { return display_; }

 private:
  std::shared_ptr<engine::ui::Layout> background_;
  engine::skeleton::ArmatureDisplayPtr display_;
};
