#pragma once
// A panel: a widget that groups others, with an optional background (solid
// colour or gradient, and / or a picture), clipping and, when touch is
// enabled, a swallowing touch area (a full-screen mask blocks what lies
// below it; with swallowing off it lets touches through).
//
// Anchor (0, 0) and touch disabled by default.
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class LayerColor;
class LayerGradient;
class Scale9Sprite;
}  // namespace engine

namespace engine::ui {

class Layout;
using LayoutPtr = std::shared_ptr<Layout>;

class Layout : public Widget {
 public:
  enum class BackgroundType { None, Solid, Gradient };

  Layout();
  static LayoutPtr create();
  std::string_view className() const override { return "Layout"; }

  void setBackgroundColorType(BackgroundType type);
  BackgroundType getBackgroundColorType() const { return bgType_; }
  void setBackgroundColor(Color3B color);
  void setBackgroundColor(Color3B start, Color3B end);
  Color3B getBackgroundColor() const { return bgColor_; }
  Color3B getBackgroundStartColor() const { return bgStart_; }
  Color3B getBackgroundEndColor() const { return bgEnd_; }
  // Direction of the gradient, from start to end (default: top to bottom).
  void setBackgroundColorVector(Vec2 direction);
  void setBackgroundColorOpacity(std::uint8_t opacity);
  std::uint8_t getBackgroundColorOpacity() const { return bgOpacity_; }

  // Picture stretched over the panel (nine-slice when enabled). An empty
  // name removes it. False when the picture is missing.
  bool setBackgroundImage(const std::string& name, ImageSource source = ImageSource::File);
  const std::string& getBackgroundImage() const { return bgImage_; }
  void setBackgroundImageScale9Enabled(bool enabled);
  bool isBackgroundImageScale9Enabled() const { return bgScale9_; }
  // Centre rectangle in picture pixels (y down).
  void setBackgroundImageCapInsets(Rect insets);
  const Rect& getBackgroundImageCapInsets() const { return bgInsets_; }

  void setClippingEnabled(bool enabled) { clipping_ = enabled; }
  bool isClippingEnabled() const override { return clipping_; }

  // The layout pass: every child widget with a position by fractions goes
  // to its place in the panel's present size. Runs whenever the size changes.
  void doLayout();

  // The background nodes (null when absent), for inspection.
  Node* getBackgroundColorNode() const;
  Node* getBackgroundImageNode() const;

 protected:
  WidgetPtr createCloneInstance() const override;
  void copySpecialProperties(const Widget& model) override;
  void onSizeChanged() override;

 private:
  void rebuildColorNode();
  void layOutBackground();

  BackgroundType bgType_ = BackgroundType::None;
  Color3B bgColor_ = Color3B::WHITE;
  Color3B bgStart_ = Color3B::WHITE;
  Color3B bgEnd_ = Color3B::WHITE;
  Vec2 bgVector_{0.f, -1.f};
  std::uint8_t bgOpacity_ = 255;
  std::shared_ptr<LayerColor> colorNode_;
  std::string bgImage_;
  ImageSource bgSource_ = ImageSource::File;
  bool bgScale9_ = false;
  Rect bgInsets_;
  std::shared_ptr<Scale9Sprite> imageNode_;
  bool clipping_ = false;
};

}  // namespace engine::ui
