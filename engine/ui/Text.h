/*
 * Declares a widget that owns one label and stores its own copy of the text settings, which the
 * getters return and cloning reads. Changes of size or of size mode both lead to refresh(), so the
 * label and the widget stay aligned.
 */
#pragma once
// A TrueType text widget. Its content size follows the text until a size
// is set; then the text wraps inside that area and is aligned in it.
#include <string>

#include "engine/render/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Text;
using TextPtr = std::shared_ptr<Text>;

class Text : public Widget {
 public:
  Text();
  static TextPtr create(const std::string& text = {}, const std::string& font = {}, float fontSize = 24.f);
  std::string_view className() const override { return "Text"; }

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontName(const std::string& font);
  const std::string& getFontName() const { return font_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setTextColor(Color4B color);
  Color4B getTextColor() const { return textColor_; }
  void setTextHorizontalAlignment(TextHAlignment alignment);
  void setTextVerticalAlignment(TextVAlignment alignment);
  TextHAlignment getTextHorizontalAlignment() const { return hAlign_; }
  TextVAlignment getTextVerticalAlignment() const { return vAlign_; }
  void enableOutline(Color4B color, int width = 1);

  // Borrowed pointer, owned by the widget. Changes made straight through it bypass the stored
  // fields, so the getters and clones do not see them.
  Label* getRenderer() const { return label_.get(); }
  void ignoreContentAdaptWithSize(bool ignore) override;

 protected:
  WidgetPtr createCloneInstance() const override;
  void copySpecialProperties(const Widget& model) override;
  void onSizeChanged() override;

 private:
  void refresh();

  std::string text_;
  std::string font_;
  float fontSize_ = 24.f;
  Color4B textColor_{255, 255, 255, 255};
  TextHAlignment hAlign_ = TextHAlignment::Left;
  TextVAlignment vAlign_ = TextVAlignment::Top;
  Color4B outlineColor_;
  // Zero means no outline was enabled, and cloning then skips the outline.
  int outlineWidth_ = 0;
  std::shared_ptr<Label> label_;
};

}  // namespace engine::ui
