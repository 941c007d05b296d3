#pragma once
// A picture widget (a file or a sheet frame), optionally nine-slice. The
// content size follows the picture until a size is set; then the picture is
// stretched (or nine-sliced) over it.
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
}

namespace engine::ui {

class ImageView;
using ImageViewPtr = std::shared_ptr<ImageView>;

class ImageView : public Widget {
 public:
  ImageView();
  static ImageViewPtr create();
  static ImageViewPtr create(const std::string& name, ImageSource source = ImageSource::File);
  std::string_view className() const override { return "ImageView"; }

  // False when the picture is missing (the old one stays).
  bool loadTexture(const std::string& name, ImageSource source = ImageSource::File);
  const std::string& getImage() const { return image_; }
  ImageSource getImageSource() const { return source_; }

  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return scale9_; }
  void setCapInsets(Rect insets);
  const Rect& getCapInsets() const { return insets_; }

  Scale9Sprite* getRenderer() const { return renderer_.get(); }
  void ignoreContentAdaptWithSize(bool ignore) override;

 protected:
  WidgetPtr createCloneInstance() const override;
  void copySpecialProperties(const Widget& model) override;
  void onSizeChanged() override;

 private:
  void adaptSizeToPicture();
  void layOut();

  std::string image_;
  ImageSource source_ = ImageSource::File;
  bool scale9_ = false;
  Rect insets_;
  std::shared_ptr<Scale9Sprite> renderer_;
};

}  // namespace engine::ui
