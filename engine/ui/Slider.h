#pragma once
// A horizontal slider: a bar picture, a progress picture shown up to the
// percentage, and a ball (normal, pressed and disabled pictures) at the
// percentage. Touching the bar or the ball moves the ball to the finger.
#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
}

namespace engine::ui {

class CroppedSprite;
class Slider;
using SliderPtr = std::shared_ptr<Slider>;

enum class SliderEventType { PercentChanged, SlideBallDown, SlideBallUp, SlideBallCancel };

class Slider : public Widget {
 public:
  using SliderCallback = std::function<void(Slider* sender, SliderEventType type)>;

  Slider();
  static SliderPtr create();
  std::string_view className() const override { return "Slider"; }

  // Each returns false when the picture is missing.
  bool loadBarTexture(const std::string& name, ImageSource source = ImageSource::File);
  bool loadProgressBarTexture(const std::string& name, ImageSource source = ImageSource::File);
  bool loadSlidBallTextures(const std::string& normal, const std::string& pressed = {},
                            const std::string& disabled = {}, ImageSource source = ImageSource::File);

  // Limited to 0..100; no event.
  void setPercent(float percent);
  float getPercent() const { return percent_; }

  // Replaces the previous listener.
  void addEventListener(SliderCallback callback) { sliderCallback_ = std::move(callback); }

  bool hitTest(Vec2 worldPoint) const override;
  // Centre of the ball (node space).
  Vec2 getBallPosition() const;

 protected:
  WidgetPtr createCloneInstance() const override;
  void copySpecialProperties(const Widget& model) override;
  void onSizeChanged() override;
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;
  bool onTouchBegan(const Touch& touch) override;
  void onTouchMoved(const Touch& touch) override;
  void onTouchEnded(const Touch& touch) override;
  void onTouchCancelled(const Touch& touch) override;

 private:
  struct Picture {
    std::string name;
    ImageSource source = ImageSource::File;
  };
  void layOut();
  void showBall(int state);
  void slideTo(Vec2 worldPoint);
  void send(SliderEventType type);

  float percent_ = 0.f;
  Picture bar_, progress_, balls_[3];
  std::shared_ptr<Scale9Sprite> barNode_;
  std::shared_ptr<CroppedSprite> progressNode_;
  std::shared_ptr<Scale9Sprite> ballNodes_[3];
  SliderCallback sliderCallback_;
};

}  // namespace engine::ui
