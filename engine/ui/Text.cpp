/*
 * Holds text settings beside one label and keeps the label's box and the widget's size in step.
 * Setters store a value, pass it to the label and, where it can change the measured size, end in
 * refresh(). That method lets the label set the widget's size in ignore mode, and otherwise gives
 * the widget's size to the label as its wrapping area.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

Text::Text() {
  ignoreContentAdaptWithSize(true);
  label_ = Label::createWithTTF("", "", fontSize_);
  label_->setAnchorPoint({0.5f, 0.5f});
  addDecor(label_);
}

TextPtr Text::create(const std::string& text, const std::string& font, float fontSize) {
  auto widget = make<Text>();
  widget->font_ = font;
  widget->fontSize_ = fontSize;
  widget->label_->setFont(font);
  widget->label_->setFontSize(fontSize);
  widget->setString(text);
  return widget;
}

void Text::setString(const std::string& text) {
  text_ = text;
  label_->setString(text);
  refresh();
}

void Text::setFontName(const std::string& font) {
  font_ = font;
  label_->setFont(font);
  refresh();
}

void Text::setFontSize(float size) {
  fontSize_ = size;
  label_->setFontSize(size);
  refresh();
}

void Text::setTextColor(Color4B color) {
  textColor_ = color;
  label_->setTextColor(color);
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
  hAlign_ = alignment;
  label_->setAlignment(hAlign_, vAlign_);
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
  vAlign_ = alignment;
  label_->setAlignment(hAlign_, vAlign_);
}

void Text::enableOutline(Color4B color, int width) {
  outlineColor_ = color;
  outlineWidth_ = width;
  label_->enableOutline(color, width);
  refresh();
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
  Widget::ignoreContentAdaptWithSize(ignore);
  // The constructor calls this before creating label_, so without the check refresh() would
  // dereference a null pointer.
  if (label_) refresh();
}

void Text::onSizeChanged() {
  if (!isIgnoreContentAdaptWithSize()) refresh();
}

void Text::refresh() {
  if (isIgnoreContentAdaptWithSize()) {
    // Zero dimensions lift the wrapping area, so the size read next is the text's own.
    label_->setDimensions(0.f, 0.f);
    setContentSizeFromPicture(label_->getContentSize());
  } else {
    const Size& size = getContentSize();
    // A 200 by 50 widget gives the label a 200 by 50 area and centres it at (100, 25).
    label_->setDimensions(size.width, size.height);
  }
  const Size& size = getContentSize();
  label_->setPosition(size.width * 0.5f, size.height * 0.5f);
}

WidgetPtr Text::createCloneInstance() const { return make<Text>(); }

void Text::copySpecialProperties(const Widget& model) {
  Widget::copySpecialProperties(model);
  const auto* text = dynamic_cast<const Text*>(&model);
  if (!text) return;
  setFontName(text->font_);
  setFontSize(text->fontSize_);
  setTextColor(text->textColor_);
  // Stored directly because the next call passes both alignments to the label.
  hAlign_ = text->hAlign_;
  setTextVerticalAlignment(text->vAlign_);
  if (text->outlineWidth_ > 0) enableOutline(text->outlineColor_, text->outlineWidth_);
  setString(text->text_);
}

}  // namespace engine::ui
