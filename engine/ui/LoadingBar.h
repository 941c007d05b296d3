#pragma once
// A progress bar: its picture shown from one edge up to the percentage.
// The content size follows the picture until a size is set.
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
}

namespace engine::ui {

class CroppedSprite;
class LoadingBar;
using LoadingBarPtr = std::shared_ptr<LoadingBar>;

class LoadingBar : public Widget {
 public:
  // The edge the bar grows from.
  enum class Direction { Left, Right };

  LoadingBar();
  static LoadingBarPtr create(const std::string& name = {}, ImageSource source = ImageSource::File,
                              float percent = 0.f);
  std::string_view className() const override { return "LoadingBar"; }

  // False when the picture is missing (the old one stays).
  bool loadTexture(const std::string& name, ImageSource source = ImageSource::File);
  const std::string& getImage() const { return image_; }

  // Limited to 0..100.
  void setPercent(float percent);
  float getPercent() const { return percent_; }
  void setDirection(Direction direction);
  Direction getDirection() const { return direction_; }

  // Nine-slice: the bar is the picture nine-sliced to the shown width.
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return scale9_; }
  void setCapInsets(Rect insets);

  // The rectangle of the content shown now (node space).
  Rect getShownRect() const;

  void ignoreContentAdaptWithSize(bool ignore) override;

 protected:
  WidgetPtr createCloneInstance() const override;
  void copySpecialProperties(const Widget& model) override;
  void onSizeChanged() override;

 private:
  void rebuild();
  void layOut();

  std::string image_;
  ImageSource source_ = ImageSource::File;
  float percent_ = 0.f;
  Direction direction_ = Direction::Left;
  bool scale9_ = false;
  Rect insets_;
  Size pictureSize_;
  std::shared_ptr<CroppedSprite> plain_;
  std::shared_ptr<Scale9Sprite> sliced_;
};

}  // namespace engine::ui
