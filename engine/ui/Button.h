#pragma once
// A push button: normal, pressed and disabled pictures (files or sheet
// frames, optionally nine-slice), a title, and a press zoom.
//
// The content size follows the normal picture until a size is set; a button
// without any picture takes the size it is given (an invisible tap zone).
// With the press zoom on, the pictures and the title grow by (1 + zoom
// scale) about the centre while the button is pressed and return to their
// size on release; the touch area does not change.
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine

namespace engine::ui {

class Button;
using ButtonPtr = std::shared_ptr<Button>;

class Button : public Widget {
 public:
  Button();
  static ButtonPtr create();
  static ButtonPtr create(const std::string& normal, const std::string& pressed = {},
                          const std::string& disabled = {}, ImageSource source = ImageSource::File);
  std::string_view className() const override { return "Button"; }

  // Each returns false when the picture is missing (the old one stays). An
  // empty name removes that picture.
  bool loadTextureNormal(const std::string& name, ImageSource source = ImageSource::File);
  bool loadTexturePressed(const std::string& name, ImageSource source = ImageSource::File);
  bool loadTextureDisabled(const std::string& name, ImageSource source = ImageSource::File);
  bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                    ImageSource source = ImageSource::File);
  const std::string& getNormalImage() const { return states_[kNormal].name; }
  const std::string& getPressedImage() const { return states_[kPressed].name; }
  const std::string& getDisabledImage() const { return states_[kDisabled].name; }

  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return scale9_; }
  // Centre rectangle in picture pixels (y down), for all three pictures.
  void setCapInsets(Rect insets);
  const Rect& getCapInsets() const { return insets_; }

  void setPressedActionEnabled(bool enabled);
  bool isPressedActionEnabled() const { return zoomOn_; }
  void setZoomScale(float scale) { zoomScale_ = scale; }
  float getZoomScale() const { return zoomScale_; }
  // The scale now applied to the pictures and title (1 unless zoomed).
  float getPressedZoom() const { return currentZoom_; }

  void setTitleText(const std::string& text);
  const std::string& getTitleText() const { return titleText_; }
  void setTitleFontName(const std::string& font);
  const std::string& getTitleFontName() const { return titleFont_; }
  void setTitleFontSize(float size);
  float getTitleFontSize() const { return titleSize_; }
  void setTitleColor(Color3B color);
  Color3B getTitleColor() const { return titleColor_; }
  // Null until a title is set.
  Label* getTitleRenderer() const { return title_.get(); }

  // The picture nodes (null when not loaded) and the one showing now.
  Scale9Sprite* getRendererNormal() const { return states_[kNormal].node.get(); }
  Scale9Sprite* getRendererPressed() const { return states_[kPressed].node.get(); }
  Scale9Sprite* getRendererDisabled() const { return states_[kDisabled].node.get(); }
  Scale9Sprite* getShownRenderer() const;

  void ignoreContentAdaptWithSize(bool ignore) override;

 protected:
  WidgetPtr createCloneInstance() const override;
  void copySpecialProperties(const Widget& model) override;
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;
  void onSizeChanged() override;

 private:
  enum State { kNormal, kPressed, kDisabled, kStateCount };
  struct Picture {
    std::string name;
    ImageSource source = ImageSource::File;
    std::shared_ptr<Scale9Sprite> node;
  };

  bool loadState(State state, const std::string& name, ImageSource source);
  void showState(State state);
  void applyZoom(float zoom);
  void adaptSizeToPicture();
  void layOut();
  void ensureTitle();

  Picture states_[kStateCount];
  State shown_ = kNormal;
  bool scale9_ = false;
  Rect insets_;
  bool zoomOn_ = false;
  float zoomScale_ = 0.1f;
  float currentZoom_ = 1.f;
  std::string titleText_;
  std::string titleFont_;
  float titleSize_ = 24.f;
  Color3B titleColor_ = Color3B::WHITE;
  std::shared_ptr<Label> title_;
};

}  // namespace engine::ui
